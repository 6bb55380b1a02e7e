/*
 * Decodes JPEG bytes into a Texture, and sends image bytes of unknown kind to the JPEG or PNG
 * decoder by signature. DecodeInto checks the input, has DecodeRaw fill a plain pixel buffer and
 * touches the texture only once that has succeeded; Decode does the same for a new texture. Fatal
 * libjpeg errors arrive in a callback that must not return, so OnError jumps back to the setjmp in
 * DecodeRaw, which cleans up and reports a result code.
 */
#include "platform/render/JpegCodec.h"

// jpeglib.h wants size_t and FILE declared first.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace Platform {

namespace {

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

struct ErrorManager {
    // Must stay the first member: libjpeg only knows this part, and OnError casts its pointer back
    // to the whole ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
    auto* e = reinterpret_cast<ErrorManager*>(info->err);
    // The text is formatted into the ErrorManager before the jump, so DecodeRaw can still copy it
    // out afterwards.
    info->err->format_message(info, e->message);
    std::longjmp(e->jump, 1);
}

void OnMessage(j_common_ptr, int) {}  // warnings of corrupt data are not printed

enum class RawResult { Ok, Error, TooLarge };

/// The libjpeg part: no object with a destructor lives between setjmp and a longjmp here.
/// pixels is sized by the caller-side callback once the header is known.
RawResult DecodeRaw(const unsigned char* data, size_t size, int maxSide, std::vector<Color32>* pixels, int* width,
                    int* height, char* message) {
    jpeg_decompress_struct info;
    ErrorManager err;
    // Fills in the default handlers, so the two replacements have to come after it. It also
    // precedes jpeg_create_decompress, which can already raise an error.
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = &OnError;
    err.base.emit_message = &OnMessage;
    err.message[0] = 0;
    // volatile: set after setjmp, so without it a longjmp may bring back the null and leak the row.
    unsigned char* volatile row = nullptr;
    // Zero on the first pass; OnError comes back here with 1. The row may still be null then,
    // which free accepts.
    if (setjmp(err.jump)) {
        std::strncpy(message, err.message, JMSG_LENGTH_MAX);
        std::free(row);
        jpeg_destroy_decompress(&info);
        return RawResult::Error;
    }
    jpeg_create_decompress(&info);
    // Bounds libjpeg's own working memory (progressive images buffer all coefficients).
    info.mem->max_memory_to_use = 256L << 20;
    // libjpeg reads straight from the caller's bytes, so they must stay in place until decoding
    // ends.
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Only the header has been read at this point, so an oversized image is turned down before its
    // pixel buffer is allocated.
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > static_cast<JDIMENSION>(maxSide) ||
        info.image_height > static_cast<JDIMENSION>(maxSide)) {
        jpeg_destroy_decompress(&info);
        return RawResult::TooLarge;
    }
    // Set after the header, which picks a default, and before decompression starts. Grey images
    // come out as three bytes a pixel too, as the row buffer expects.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
    *width = w;
    *height = h;
    pixels->assign(static_cast<size_t>(w) * static_cast<size_t>(h), Color32{0, 0, 0, 255});
    // One row of packed RGB: an image 100 pixels wide needs 300 bytes.
    row = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * 3));
    if (!row) {
        jpeg_destroy_decompress(&info);
        return RawResult::Error;
    }
    while (info.output_scanline < info.output_height) {
        // Taken before the read, which advances output_scanline. In an image 10 rows high,
        // scanline 0 lands in row 9 of pixels.
        int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {row};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
        // Our rows go bottom-up.
        Color32* out = pixels->data() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x) out[x] = Color32{row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255};
    }
    // Can still raise an error, so the row is freed after it; freed earlier, the error path would
    // free it a second time.
    jpeg_finish_decompress(&info);
    std::free(row);
    jpeg_destroy_decompress(&info);
    return RawResult::Ok;
}

}  // namespace

bool JpegCodec::IsJpeg(const void* data, size_t size) {
    static const uint8_t kJpeg[3] = {0xFF, 0xD8, 0xFF};
    return data && size >= 3 && std::memcmp(data, kJpeg, 3) == 0;
}

bool JpegCodec::DecodeInto(Texture& texture, const void* data, size_t size, std::string* error, PngLimits limits) {
    if (!data || size == 0) return Fail(error, "empty image");
    if (size > limits.maxBytes) return Fail(error, "image too large");
    if (!IsJpeg(data, size)) return Fail(error, "not a JPEG image");
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    char message[JMSG_LENGTH_MAX] = {0};
    switch (DecodeRaw(static_cast<const unsigned char*>(data), size, limits.maxSide, &pixels, &w, &h, message)) {
        case RawResult::TooLarge:
            return Fail(error, "image dimensions out of range");
        case RawResult::Error:
            return Fail(error, std::string("bad JPEG: ") + message);
        case RawResult::Ok:
            break;
    }
    // Every failure has returned by now, which is how a failed decode leaves the texture as it
    // was.
    texture.Reinitialize(w, h);
    texture.SetPixels32(0, 0, w, h, pixels);
    texture.Apply();
    return true;
}

std::shared_ptr<Texture> JpegCodec::Decode(const void* data, size_t size, std::string* error, PngLimits limits) {
    // The 1 by 1 size is only a start; DecodeInto gives the texture the image's size.
    auto t = std::make_shared<Texture>(1, 1);
    if (!DecodeInto(*t, data, size, error, limits)) return nullptr;
    t->filterMode = FilterMode::Point;
    return t;
}

std::shared_ptr<Texture> ImageCodec::Decode(const void* data, size_t size, std::string* error, PngLimits limits) {
    // Whatever lacks the JPEG signature goes to the PNG decoder, so the error text for unknown
    // data comes from there.
    return JpegCodec::IsJpeg(data, size) ? JpegCodec::Decode(data, size, error, limits)
                                         : PngCodec::Decode(data, size, error, limits);
}

bool ImageCodec::DecodeInto(Texture& texture, const void* data, size_t size, std::string* error, PngLimits limits) {
    return JpegCodec::IsJpeg(data, size) ? JpegCodec::DecodeInto(texture, data, size, error, limits)
                                         : PngCodec::DecodeInto(texture, data, size, error, limits);
}

}  // namespace Platform
