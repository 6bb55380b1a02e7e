/*
 * Encodes small two-colour JPEGs in memory with libjpeg and feeds them, whole or damaged, to the
 * decoders. Whole images go through ImageCodec::Decode, which has to recognise the format from the
 * bytes, and are checked by size and by a pixel from each half. Damaged, oversized or foreign
 * bytes go to JpegCodec::DecodeInto with a 3 x 3 texture whose width shows whether a refused
 * decode touched it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "platform/render/JpegCodec.h"

using namespace Platform;

namespace {

/// A test image: left half red, right half blue, written by libjpeg itself.
std::vector<uint8_t> MakeJpeg(int w, int h, bool progressive) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the output itself, so it must be released with free,
    // once its bytes are copied.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; quality and progression adjust
    // the defaults and come after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    for (int x = 0; x < w; ++x) {
        bool left = x < w / 2;
        row[x * 3] = left ? 220 : 20;
        row[x * 3 + 1] = 20;
        row[x * 3 + 2] = left ? 20 : 220;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW r[1] = {row.data()};
        jpeg_write_scanlines(&info, r, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

TEST(JpegCodec, BaselineAndProgressiveDecodeToTheirPixels) {
    for (bool progressive : {false, true}) {
        auto bytes = MakeJpeg(32, 16, progressive);
        std::string error;
        auto t = ImageCodec::Decode(bytes.data(), bytes.size(), &error);
        ASSERT_TRUE(t) << error;
        EXPECT_EQ(t->width(), 32);
        EXPECT_EQ(t->height(), 16);
        EXPECT_EQ(t->filterMode, FilterMode::Point);
        // Both samples lie 12 pixels from the colour edge at x = 16, where lossy compression
        // cannot blur the halves together.
        Color32 left = t->GetPixel32(4, 8), right = t->GetPixel32(28, 8);
        EXPECT_GT(left.r, 180) << progressive;
        EXPECT_LT(left.b, 60);
        EXPECT_GT(right.b, 180);
        EXPECT_EQ(left.a, 255);
    }
}

TEST(JpegCodec, BrokenOrOversizedImagesAreRefused) {
    auto good = MakeJpeg(16, 16, false);
    std::string error;
    Texture keep(3, 3);

    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 3));
    // A cut-off stream either fails or decodes to grey; it must never crash or overrun.
    if (!JpegCodec::DecodeInto(keep, truncated.data(), truncated.size(), &error)) {
        EXPECT_EQ(keep.width(), 3);
    }

    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 20);
    EXPECT_FALSE(JpegCodec::DecodeInto(keep, headerOnly.data(), headerOnly.size(), &error));
    EXPECT_EQ(keep.width(), 3);

    // The frame header claims 60000 x 60000: refused before anything is allocated.
    auto huge = good;
    // The bytes FF C0 open a baseline frame header: two length bytes and one precision byte
    // follow, so height starts at offset 5 and width at 7. 0xEA60 is 60000.
    for (size_t i = 0; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = 0xEA, huge[i + 6] = 0x60;  // height
            huge[i + 7] = 0xEA, huge[i + 8] = 0x60;  // width
            break;
        }
    EXPECT_FALSE(JpegCodec::DecodeInto(keep, huge.data(), huge.size(), &error));
    EXPECT_EQ(error, "image dimensions out of range");

    PngLimits small;
    small.maxBytes = 10;
    EXPECT_FALSE(JpegCodec::DecodeInto(keep, good.data(), good.size(), &error, small));
    EXPECT_FALSE(JpegCodec::DecodeInto(keep, "\x89PNG", 4, &error));
    EXPECT_EQ(keep.width(), 3);
}

}  // namespace
