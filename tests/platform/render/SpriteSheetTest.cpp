/*
 * Writes small image and JSON files into a temporary folder and checks what Resources::Load
 * returns for them. The fixture makes that folder the resource root before each test, so the names
 * given to Write and to Load are both relative to it, and puts the old root back afterwards. One
 * test cuts named sprites out of a sheet described by a JSON file beside the image, the other
 * expects an empty result from malformed files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/assets/Resources.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Sprite.h"

using namespace Platform;

namespace {

class SpriteSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot = Resources::Root();
        // The process id keeps test processes running at the same time out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("render_sheet_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Art");
        Resources::SetRoot(root);
    }
    void TearDown() override {
        Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& rel, const std::string& bytes) {
        // The stream is a temporary, so the file is closed when the statement ends and a following
        // Load sees all of it.
        std::ofstream(root / rel, std::ios::binary) << bytes;
    }
    std::filesystem::path oldRoot, root;
};

TEST_F(SpriteSheetTest, NamedSpritesOfASheetAndWholeImages) {
    Texture t(8, 4);
    // The one marked pixel lies in the right half, inside b: sheet x 6 less the rect's x 4 gives
    // the sprite's own pixel (2, 3).
    t.SetPixel32(6, 3, {1, 2, 3, 255});
    ASSERT_TRUE(PngCodec::WriteFile(t, (root / "Art/Sheet.png").string()));
    Write("Art/Sheet.sheet.json",
          R"({"sprites":[{"name":"a","rect":{"x":0,"y":0,"width":4,"height":4}},
                         {"name":"b","rect":{"x":4,"y":0,"width":4,"height":4},"pivot":{"x":0,"y":0},"pixelsPerUnit":4}]})");
    auto b = Resources::Load<Sprite>("Art/Sheet,b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->rect, (Rect{4, 0, 4, 4}));
    // Four pixels at 4 pixels per unit make one unit, and a pivot of (0, 0) puts the rect's corner
    // at the origin.
    EXPECT_EQ(b->localBounds(), (Rect{0, 0, 1, 1}));
    EXPECT_EQ(b->source, "Art/Sheet,b");
    EXPECT_EQ(b->CopyToTexture()->GetPixel32(2, 3), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(Resources::Load<Sprite>("Art/Sheet,a")->texture, b->texture);  // one texture for the sheet
    EXPECT_FALSE(Resources::Load<Sprite>("Art/Sheet,c"));

    auto whole = Resources::Load<Sprite>("Art/Sheet");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->rect, (Rect{0, 0, 8, 4}));
    EXPECT_EQ(whole->pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(whole->pixelsPerUnit, 100);
}

TEST_F(SpriteSheetTest, BrokenFilesGiveNoSprite) {
    Write("Art/Broken.png", "\x89PNG\r\n\x1a\n garbage");
    Write("Art/Shape.json", R"({"shape": "star"})");
    Write("Art/NotJson.json", "{");
    EXPECT_FALSE(Resources::Load<Texture>("Art/Broken"));
    EXPECT_FALSE(Resources::Load<Sprite>("Art/Broken"));
    EXPECT_FALSE(Resources::Load<Sprite>("Art/Shape"));
    EXPECT_FALSE(Resources::Load<Sprite>("Art/NotJson"));
    EXPECT_FALSE(Resources::Load<Sprite>("../Art/Sheet"));
}

}  // namespace
