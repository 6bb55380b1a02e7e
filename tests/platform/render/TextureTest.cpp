#include "platform/render/Texture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

const Color32 kClear{0, 0, 0, 0};

TEST(TextureTest, BilinearCopyColoursClearTexelsFromTheVisibleOnesAround) {
    // 5 x 3, bottom row first:  . . . . .
    //                           . G R . .
    //                           . h . . .   (G, R opaque; h a half-covered blue)
    Texture tex(5, 3);
    const Color32 green{0, 200, 0, 255}, red{200, 0, 0, 255}, halfBlue{0, 0, 100, 128};
    tex.SetPixel32(1, 1, green);
    tex.SetPixel32(2, 1, red);
    tex.SetPixel32(1, 0, halfBlue);
    struct Case {
        int x, y;
        Color32 sent;
    };
    const Case cases[] = {
        {1, 1, green},             // visible texels are sent as they are
        {1, 0, halfBlue},          // partly covered ones too
        {0, 2, {0, 200, 0, 0}},    // a corner with one visible neighbour, seen diagonally
        {3, 2, {200, 0, 0, 0}},    // beside one opaque texel
        {2, 2, {100, 100, 0, 0}},  // between two opaque ones: their mean
        {0, 0, {0, 133, 33, 0}},   // weighted by how much each shows
        {4, 0, kClear},            // nothing visible around: left black
        {-1, 0, kClear},           // outside the texture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(tex.GetPixelBled32(c.x, c.y), c.sent);
    }
    EXPECT_EQ(tex.GetPixel32(0, 2), kClear);  // the pixels themselves are untouched
}

}  // namespace
