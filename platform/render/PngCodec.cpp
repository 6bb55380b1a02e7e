/*
 * Converts between PNG bytes and Texture pixels through libpng's simplified png_image interface,
 * as RGBA with rows flipped to the texture's bottom-up order. Decode starts from a 1x1 texture and
 * hands it to DecodeInto, which fills a buffer of its own and touches the texture only once the
 * whole image has decoded. WriteFile saves what Encode returns and takes an empty result as
 * failure.
 */
#include "platform/render/PngCodec.h"

#include <png.h>

#include <cstring>
#include <fstream>

namespace Platform {

namespace {
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}
}  // namespace

bool PngCodec::DecodeInto(Texture& texture, const void* data, size_t size, std::string* error, PngLimits limits) {
    static const uint8_t kJpeg[3] = {0xFF, 0xD8, 0xFF};
    if (!data || size == 0) return Fail(error, "empty image");
    if (size > limits.maxBytes) return Fail(error, "image too large");
    if (size >= 3 && std::memcmp(data, kJpeg, 3) == 0) return Fail(error, "JPEG images cannot be decoded");
    // The signature test reads 8 bytes, so shorter input has to be turned away first.
    if (size < 8 || png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0) return Fail(error, "not a PNG image");

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return Fail(error, std::string("bad PNG: ") + image.message);
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(limits.maxSide) ||
        image.height > static_cast<png_uint_32>(limits.maxSide)) {
        // The begin call left decoder state in image. A finished read releases it, but this early
        // return has to free it itself.
        png_image_free(&image);
        return Fail(error, "image dimensions out of range");
    }
    image.format = PNG_FORMAT_RGBA;
    int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    // With the default cap of 4096 a side this is at most 4096 * 4096 * 4 bytes, or 64 MiB.
    std::vector<Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    // A negative row stride stores the top PNG row last: our rows go bottom-up.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), -w * 4, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        return Fail(error, "bad PNG: " + why);
    }
    texture.Reinitialize(w, h);
    texture.SetPixels32(0, 0, w, h, pixels);
    texture.Apply();
    return true;
}

std::shared_ptr<Texture> PngCodec::Decode(const void* data, size_t size, std::string* error, PngLimits limits) {
    auto t = std::make_shared<Texture>(1, 1);
    if (!DecodeInto(*t, data, size, error, limits)) return nullptr;
    t->filterMode = FilterMode::Point;
    return t;
}

std::vector<uint8_t> PngCodec::Encode(const Texture& texture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.width());
    image.height = static_cast<png_uint_32>(texture.height());
    image.format = PNG_FORMAT_RGBA;
    const auto& px = texture.raw32();
    // Negative so that the last row in memory, the top of the picture, is written first; a texture
    // 16 wide gives -64 bytes.
    png_int_32 stride = -texture.width() * 4;
    png_alloc_size_t size = 0;
    // With a null buffer this call only works out the size needed; the second call writes and sets
    // size to the bytes really used.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, px.data(), stride, nullptr)) return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, px.data(), stride, nullptr)) return {};
    out.resize(size);
    return out;
}

bool PngCodec::WriteFile(const Texture& texture, const std::string& file) {
    auto bytes = Encode(texture);
    if (bytes.empty()) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace Platform
