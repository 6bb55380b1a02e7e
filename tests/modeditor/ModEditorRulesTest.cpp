/*
 * Checks the mod editor's calculations without starting the game: number fields, picture sizes,
 * category options, the view's position and zoom, and the copying and cropping of pixels. Most
 * tests run a table of inputs and expected results through one static function of ModEditorRules
 * and print the input when a case fails. The picture tests build small textures with Filled, and
 * most of them measure the result with CountNonEmpty. Nothing is shared between the tests, so they
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "modeditor/ModEditorRules.h"
#include "platform/render/Texture.h"

using namespace Tumbleworks;
using Platform::Color32;
using Platform::Texture;
using VexaFramework::GameConfig;

namespace {

TEST(ModEditorRulesTest, NumberFieldsAreReadLimitedAndWrittenBack) {
    struct Case {
        // Takes the typed text and the field's previous text and returns the text the field shows
        // next.
        std::string (*rule)(std::string_view, std::string_view);
        const char* typed;
        const char* shown;
    };
    // An empty text gives a default, here 1 or 0.05, and a number out of range moves to the
    // nearest limit, so 15 bullets become 12. A comma is read as a decimal point. The limit
    // 2147483648 is one above the largest 32-bit int, which is the value that int takes when it is
    // held as a float.
    const Case cases[] = {
        {&ModEditorRules::EndEditBulletPerShot, "", "1"},
        {&ModEditorRules::EndEditBulletPerShot, "15", "12"},
        {&ModEditorRules::EndEditBulletPerShot, "0", "1"},
        {&ModEditorRules::EndEditBulletPerShot, "7", "7"},
        {&ModEditorRules::EndEditFireRate, "", "0.05"},
        {&ModEditorRules::EndEditFireRate, "0,5", "0.5"},
        {&ModEditorRules::EndEditFireRate, "250", "100"},
        {&ModEditorRules::EndEditDamage, "-5", "0"},
        {&ModEditorRules::EndEditDamage, "1e12", "2147483648"},
        // A text that cannot be read keeps the field's previous value.
        {&ModEditorRules::EndEditDamage, "abc", "previous"},
        {&ModEditorRules::EndEditFireRate, "1..2", "previous"},
        {&ModEditorRules::EndEditBulletPerShot, "2.5", "previous"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rule(c.typed, "previous"), c.shown) << "typed \"" << c.typed << "\"";
}

TEST(ModEditorRulesTest, LargePicturesShrinkWithTheirAspectAndNoSideBelowOne) {
    struct Case {
        int w, h;
        GameConfig::Vector2Int limit;
        bool fits;
        int outW, outH;
    };
    // Both sides are scaled by the same factor, the one that brings the longer side to the limit.
    // For 65 by 10 that is 64 / 65, and 9.85 rounds to 10. For 5 by 128 the factor is one half,
    // and 2.5 rounds to the even 2. For 200 by 1 the height of 0.32 would round to 0 and is raised
    // to 1.
    const Case cases[] = {
        {64, 64, GameConfig::MaxSizeItemMod, true, 64, 64},     {65, 10, GameConfig::MaxSizeItemMod, false, 64, 10},
        {100, 50, GameConfig::MaxSizeItemMod, false, 64, 32},   {5, 128, GameConfig::MaxSizeItemMod, false, 2, 64},
        {300, 300, GameConfig::MaxSizeItemMod, false, 64, 64},  {200, 1, GameConfig::MaxSizeItemMod, false, 64, 1},
        {256, 256, GameConfig::MaxSizeIconMod, true, 256, 256}, {512, 256, GameConfig::MaxSizeIconMod, false, 256, 128},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ModEditorRules::FitsLimit(c.w, c.h, c.limit), c.fits) << c.w << "x" << c.h;
        // The expected size of a picture that fits is its own size and is not checked, since only
        // larger pictures are shrunk here.
        if (c.fits) continue;
        auto size = ModEditorRules::ShrinkSize(c.w, c.h, c.limit);
        EXPECT_EQ(size.x, c.outW) << c.w << "x" << c.h;
        EXPECT_EQ(size.y, c.outH) << c.w << "x" << c.h;
    }
}

TEST(ModEditorRulesTest, CategoryOptionsMapBothWays) {
    const std::pair<int, CategoryItemType> table[] = {
        {0, CategoryItemType::Living},    {1, CategoryItemType::Stabbing}, {2, CategoryItemType::FireArm},
        {3, CategoryItemType::Explosive}, {4, CategoryItemType::Material}, {5, CategoryItemType::Chemical},
        {6, CategoryItemType::Vehicle},   {7, CategoryItemType::Mechanics}};
    for (auto [option, category] : table) {
        EXPECT_EQ(ModEditorRules::CategoryOfOption(option), category);
        EXPECT_EQ(ModEditorRules::OptionOfCategory(category), option);
    }
    // An older file's category that is not offered shows the first option.
    for (CategoryItemType c : {CategoryItemType::Power, CategoryItemType::Tool, CategoryItemType::Clothes})
        EXPECT_EQ(ModEditorRules::OptionOfCategory(c), 0);
    // One past the last option falls back to the first category.
    EXPECT_EQ(ModEditorRules::CategoryOfOption(8), CategoryItemType::Living);
}

TEST(ModEditorRulesTest, TheViewStaysInsideTheMapRectangle) {
    const Platform::Vector2 lo{-1.2f, -1.2f}, hi{1.2f, 1.2f};
    // At 0.35 on a 2:1 screen x stays within -0.5 .. 0.5 and y within -0.85 .. 0.85.
    auto p = ModEditorRules::ClampCamTarget({3, -3}, 0.35f, 2, lo, hi);
    // The view reaches its size up and down from the centre, and size times aspect to each side.
    // That leaves 1.2 - 0.35 * 2 = 0.5 for x and 1.2 - 0.35 = 0.85 for y.
    EXPECT_NEAR(p.x, 0.5f, 1e-5f);
    EXPECT_NEAR(p.y, -0.85f, 1e-5f);
    // A point already inside the range comes back unchanged.
    p = ModEditorRules::ClampCamTarget({-0.2f, 0.3f}, 0.35f, 2, lo, hi);
    EXPECT_NEAR(p.x, -0.2f, 1e-5f);
    EXPECT_NEAR(p.y, 0.3f, 1e-5f);
    // At size 1 the x range is empty: below 0.8 gives 0.8, anything else -0.8.
    EXPECT_NEAR(ModEditorRules::ClampCamTarget({0.5f, 0}, 1, 2, lo, hi).x, 0.8f, 1e-5f);
    // The lower bound is -1.2 + 2 = 0.8 and the upper one 1.2 - 2 = -0.8. A value of exactly 0.8
    // is not below the lower bound, so the upper one applies.
    EXPECT_NEAR(ModEditorRules::ClampCamTarget({0.8f, 0}, 1, 2, lo, hi).x, -0.8f, 1e-5f);
    EXPECT_NEAR(ModEditorRules::ClampCamTarget({2, 0}, 1, 2, lo, hi).x, -0.8f, 1e-5f);
}

TEST(ModEditorRulesTest, APinchZoomsWithinTheLimits) {
    // A third argument 0.3 above the second takes 0.2 off the size, and one 0.3 below adds 0.2.
    // The results are held between 0.1 and 1, so 0.9 + 0.2 ends at 1.
    EXPECT_NEAR(ModEditorRules::PinchSize(0.35f, 0.3f, 0.6f), 0.15f, 1e-5f);
    EXPECT_NEAR(ModEditorRules::PinchSize(0.35f, 0.3f, 1.5f), 0.1f, 1e-5f);
    EXPECT_NEAR(ModEditorRules::PinchSize(0.35f, 0.3f, 0), 0.55f, 1e-5f);
    EXPECT_NEAR(ModEditorRules::PinchSize(0.9f, 0.3f, 0), 1.0f, 1e-5f);
}

// Every pixel is written, so the counts below do not depend on what a new texture holds.
std::unique_ptr<Texture> Filled(int w, int h, Color32 c) {
    auto t = std::make_unique<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel32(x, y, c);
    return t;
}

// Counts the pixels with an alpha above 0 and gives their bounds, both ends included. With no such
// pixel it returns 0 and leaves the minima at 1000 and the maxima at -1. The start value of 1000
// lies beyond every coordinate of the 64 by 64 canvases measured here.
int CountNonEmpty(const Texture& t, int& minX, int& minY, int& maxX, int& maxY) {
    int n = 0;
    minX = minY = 1000;
    maxX = maxY = -1;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (t.GetPixel32(x, y).a > 0) {
                ++n;
                minX = std::min(minX, x), minY = std::min(minY, y), maxX = std::max(maxX, x), maxY = std::max(maxY, y);
            }
    return n;
}

TEST(ModEditorRulesTest, APictureIsCopiedWithItsPivotOnTheCanvasCentre) {
    auto owned = Filled(64, 64, {0, 0, 0, 0});
    Texture& canvas = *owned;
    // A 5 by 5 picture with a centred pivot (2.5 rounds to 2) takes columns and rows 30 to 34.
    ModEditorRules::CopyIntoCanvas(*Filled(5, 5, {255, 0, 0, 255}), {2.5f, 2.5f}, canvas);
    int x0, y0, x1, y1;
    // The pivot lands on pixel 32, so the first column and row are 32 - 2 = 30. All 25 pixels
    // arrive, none of them cut off.
    EXPECT_EQ(CountNonEmpty(canvas, x0, y0, x1, y1), 25);
    EXPECT_EQ(x0, 30);
    EXPECT_EQ(y0, 30);
    EXPECT_EQ(x1, 34);
    EXPECT_EQ(y1, 34);
    // A picture reaching more than 32 pixels below its pivot loses what falls off the canvas.
    auto legOwned = Filled(64, 64, {0, 0, 0, 0});
    Texture& leg = *legOwned;
    ModEditorRules::CopyIntoCanvas(*Filled(10, 42, {0, 255, 0, 255}), {5, 39}, leg);
    // Pivot row 39 goes to canvas row 32, which puts the picture's first row at -7. Seven of the
    // 42 rows fall off, and the other 35 fill rows 0 to 34.
    EXPECT_EQ(CountNonEmpty(leg, x0, y0, x1, y1), 10 * (32 + 3));
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(y1, 34);
}

TEST(ModEditorRulesTest, APartPictureOfAnotherSizeIsCentredOnAFreshCanvas) {
    auto canvas = ModEditorRules::CentredCanvas(*Filled(10, 4, {1, 2, 3, 255}));
    ASSERT_EQ(canvas->width(), 64);
    ASSERT_EQ(canvas->height(), 64);
    int x0, y0, x1, y1;
    EXPECT_EQ(CountNonEmpty(*canvas, x0, y0, x1, y1), 40);
    // The free space is halved on each side: (64 - 10) / 2 = 27 columns and (64 - 4) / 2 = 30
    // rows.
    EXPECT_EQ(x0, 27);
    EXPECT_EQ(y0, 30);
}

TEST(ModEditorRulesTest, TheIconIsCutToTheCountedPixels) {
    auto owned = Filled(64, 64, {0, 0, 0, 0});
    Texture& canvas = *owned;
    for (int x = 10; x < 13; ++x)
        for (int y = 20; y < 25; ++y) canvas.SetPixel32(x, y, {200, 10, 10, 255});
    auto icon = ModEditorRules::CropIcon(canvas);
    EXPECT_EQ(icon->width(), 3);
    EXPECT_EQ(icon->height(), 5);
    EXPECT_EQ(icon->GetPixel32(0, 0), (Color32{200, 10, 10, 255}));
    // A colour with alpha 0 still counts.
    canvas.SetPixel32(40, 50, {5, 0, 0, 0});
    icon = ModEditorRules::CropIcon(canvas);
    // The bounds now run from column 10 to 40 and from row 20 to 50, both ends included, which
    // makes 31 each way.
    EXPECT_EQ(icon->width(), 31);
    EXPECT_EQ(icon->height(), 31);
    // An empty canvas has no bounds: one transparent pixel.
    icon = ModEditorRules::CropIcon(*Filled(64, 64, {0, 0, 0, 0}));
    EXPECT_EQ(icon->width(), 1);
    EXPECT_EQ(icon->height(), 1);
    EXPECT_EQ(icon->GetPixel32(0, 0).a, 0);
}

TEST(ModEditorRulesTest, FieldNumbersAreRoundedToFiveDecimalsHalvesToEven) {
    EXPECT_EQ(ModEditorRules::FormatRounded(0.1f), "0.1");
    EXPECT_EQ(ModEditorRules::FormatRounded(-0.22f), "-0.22");
    EXPECT_EQ(ModEditorRules::FormatRounded(0.123456f), "0.12346");
    // A negative number that rounds to zero loses its minus sign.
    EXPECT_EQ(ModEditorRules::FormatRounded(-0.000001f), "0");
}

}  // namespace

namespace {

// The pixel under a point of a drawing area: the square's edges paint, beyond them nothing;
// local x 100 + 32 rounds half to even.
TEST(ModEditorRulesTest, APointOfTheAreaNamesOnePixel) {
    struct Case {
        float x, y;
        int column, row;  // -1: no pixel
    };
    // At 100 pixels to the unit, 0.005 gives 32.5 and rounds to 32, while 0.015 gives 33.5 and
    // rounds to 34. The edge at 0.32 gives 64, one past the last pixel, and is held to 63. At 0.33
    // the point lies outside the square and names no pixel.
    const Case cases[] = {
        {0.32f, 0, 63, 32},  {-0.32f, -0.32f, 0, 0}, {0.005f, 0, 32, 32},
        {0.015f, 0, 34, 32}, {0.33f, 0, -1, -1},     {0, -0.33f, -1, -1},
        {0, 0.32f, 32, 63},  {0.1f, -0.1f, 42, 22},  {0.3149f, 0.0049f, 63, 32},
    };
    for (const Case& c : cases) {
        auto p = ModEditorRules::PixelOfLocal({c.x, c.y}, 100);
        if (c.column < 0) {
            EXPECT_FALSE(p) << c.x << ", " << c.y;
            continue;
        }
        ASSERT_TRUE(p) << c.x << ", " << c.y;
        EXPECT_EQ(p->x, c.column) << c.x;
        EXPECT_EQ(p->y, c.row) << c.y;
    }
}

TEST(ModEditorRulesTest, OpacityAndPadPointsReadAsTheLabelAndThePixel) {
    // Halves go to the even number, so 37.5 reads 38 and 62.5 reads 62.
    EXPECT_EQ(ModEditorRules::OpacityText(37.5f), "38%");
    EXPECT_EQ(ModEditorRules::OpacityText(62.5f), "62%");
    EXPECT_EQ(ModEditorRules::OpacityText(100), "100%");
    EXPECT_EQ(ModEditorRules::OpacityText(0), "0%");
    struct Case {
        float ox, oy;
        int x, y;
    };
    // A 96 by 64 picture: the right and top edges read the last column and row.
    const Case cases[] = {
        {1, 1, 95, 63}, {-1, -1, 0, 0}, {0, 0, 48, 32}, {0.99f, -0.99f, 95, 0}, {-0.5f, 0.5f, 24, 48}};
    for (const Case& c : cases) {
        auto p = ModEditorRules::PadPixel({c.ox, c.oy}, 96, 64);
        EXPECT_EQ(p.x, c.x) << c.ox;
        EXPECT_EQ(p.y, c.y) << c.oy;
    }
}

}  // namespace
