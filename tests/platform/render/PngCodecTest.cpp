/*
 * Checks PngCodec by decoding bytes and comparing the pixels or the error text with what was
 * expected. Sample supplies valid bytes for the round trip, and the refusal test spoils them by
 * cutting them short or, through WithDimensions, by rewriting the header. The row order test takes
 * its bytes from libpng instead, because a flip made alike in Encode and Decode would cancel out
 * in a round trip.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/render/PngCodec.h"

using namespace Platform;

namespace {

// Red steps by 50 with x and green by 100 with y, so no two pixels are alike and a swapped axis or
// a flipped row shows up. Alpha runs from 255 down to 251.
std::vector<uint8_t> Sample() {
    Texture t(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            t.SetPixel32(
                x, y, {static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 100), 7, static_cast<uint8_t>(255 - x)});
    return PngCodec::Encode(t);
}

uint32_t Crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // 0 - (c & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // mixed in only for a set bit.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Overwrites four bytes in place, highest first: 4097 becomes 00 00 10 01. The vector is not
// grown, so at + 4 must not exceed its size.
void PutBe32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + static_cast<size_t>(i)] = static_cast<uint8_t>(x >> (24 - 8 * i));
}

/// A valid PNG whose header claims another size (the header checksum is redone).
std::vector<uint8_t> WithDimensions(uint32_t w, uint32_t h) {
    auto png = Sample();
    PutBe32(png, 16, w);
    PutBe32(png, 20, h);
    // Must come after both size writes, which the sum covers. With a stale sum the file could be
    // refused for its checksum, leaving the dimension limit untested.
    PutBe32(png, 29, Crc32(png.data() + 12, 17));  // "IHDR" and its 13 data bytes
    return png;
}

TEST(PngCodec, RoundTripKeepsPixelsAndOrientation) {
    auto bytes = Sample();
    ASSERT_GT(bytes.size(), 8u);
    std::string error;
    auto t = PngCodec::Decode(bytes.data(), bytes.size(), &error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->width(), 5);
    EXPECT_EQ(t->height(), 3);
    EXPECT_EQ(t->filterMode, FilterMode::Point);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(t->GetPixel32(x, y), (Color32{static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 100), 7,
                                                    static_cast<uint8_t>(255 - x)}));
}

TEST(PngCodec, TheFilesTopRowIsTheTexturesHighestRow) {
    // Two rows written top first by libpng itself: red on top, blue below.
    uint8_t rows[2][4] = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 1;
    image.height = 2;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> bytes(1024);
    png_alloc_size_t size = bytes.size();
    // size goes in as the buffer's capacity and comes back as the number of bytes written, so
    // Decode is given size and not bytes.size().
    ASSERT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, rows, 4, nullptr));
    auto t = PngCodec::Decode(bytes.data(), size);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetPixel32(0, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(t->GetPixel32(0, 0), (Color32{0, 0, 255, 255}));
}

TEST(PngCodec, FloatTextureEncodesClamped) {
    Texture t(2, 1, TextureFormat::RGBAFloat);
    t.SetPixel(0, 0, {2.5f, 0.5f, -1, 1});
    EXPECT_FLOAT_EQ(t.GetPixel(0, 0).r, 2.5f);  // the overlay keeps values above 1
    auto back = PngCodec::Decode(PngCodec::Encode(t).data(), PngCodec::Encode(t).size());
    ASSERT_TRUE(back);
    // 2.5 clamps to 255 and -1 to 0, while 0.5 lands on 127.5 and rounds up to 128.
    EXPECT_EQ(back->GetPixel32(0, 0), (Color32{255, 128, 0, 255}));
}

struct BadPng {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* errorPart;
};

TEST(PngCodec, BadImagesAreRefusedWithAReason) {
    auto good = Sample();
    // Cutting at byte 20 keeps the signature and the width but loses the height. Dropping the last
    // 20 bytes removes the 12-byte end chunk and 8 bytes before it.
    std::vector<BadPng> cases = {
        {"empty", {}, "empty"},
        {"not a PNG", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG"},
        {"JPEG", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0}, "JPEG"},
        {"truncated header", std::vector<uint8_t>(good.begin(), good.begin() + 20), "bad PNG"},
        {"truncated data", std::vector<uint8_t>(good.begin(), good.end() - 20), "bad PNG"},
        {"huge dimensions", WithDimensions(100000, 100000), "dimensions"},
        {"just over the side cap", WithDimensions(4097, 1), "dimensions"},
    };
    for (auto& c : cases) {
        std::string error;
        Texture keep(3, 3);
        EXPECT_FALSE(PngCodec::Decode(c.bytes.data(), c.bytes.size(), &error)) << c.name;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.name << ": " << error;
        EXPECT_FALSE(PngCodec::DecodeInto(keep, c.bytes.data(), c.bytes.size())) << c.name;
        EXPECT_EQ(keep.width(), 3) << c.name;
    }
    std::string error;
    // A limit one byte below the input's own length must already refuse it; the side limit of 4096
    // is far from the 5 x 3 image.
    EXPECT_FALSE(PngCodec::Decode(good.data(), good.size(), &error, PngLimits{good.size() - 1, 4096}));
    EXPECT_NE(error.find("too large"), std::string::npos);
}

}  // namespace
