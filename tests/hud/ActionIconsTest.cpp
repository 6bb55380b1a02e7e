#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "framework/GameDataMgr.h"
#include "framework/UltilsFuntion.h"
#include "platform/assets/Resources.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

using namespace VexaFramework;

namespace {

constexpr int kCells = 16;

/// Where the pictures go: RAGDOLL_TEST_OUTPUT, else "test-output" in the working folder.
std::filesystem::path OutputFolder() {
    const char* env = std::getenv("RAGDOLL_TEST_OUTPUT");
    return std::filesystem::path(env && *env ? env : "test-output") / "actions";
}

/// Which cells of a coarse grid over the sprite the drawing covers: the silhouette a player
/// tells the icons apart by.
std::vector<bool> Silhouette(const Platform::Sprite& sprite) {
    const Platform::Texture& t = *sprite.texture;
    std::vector<bool> cells(kCells * kCells);
    for (int cy = 0; cy < kCells; ++cy)
        for (int cx = 0; cx < kCells; ++cx) {
            int covered = 0, total = 0;
            for (int y = cy * t.height() / kCells; y < (cy + 1) * t.height() / kCells; ++y)
                for (int x = cx * t.width() / kCells; x < (cx + 1) * t.width() / kCells; ++x, ++total)
                    covered += t.GetPixel32(x, y).a > 128;
            cells[cy * kCells + cx] = covered * 3 > total;
        }
    return cells;
}

// Every action's icon loads, has a drawing, and no two icons share a silhouette; a sheet of all
// of them goes under test-output/actions/ to look at.
TEST(ActionIconsTest, EveryActionHasItsOwnIcon) {
    Platform::Resources::ClearCache();
    GameDataMgr data;
    ASSERT_TRUE(data.Load().ok);
    std::vector<std::pair<std::string, std::shared_ptr<Platform::Sprite>>> icons;
    for (int i = 0; i < EnumCount<ActionObjectType>(); ++i) {
        auto action = static_cast<ActionObjectType>(i);
        const auto& row = data.GetDataActionItem(action);
        ASSERT_FALSE(row.spritePath.empty()) << EnumName(action);
        auto sprite = UltilsFuntion::LoadSpriteFromPath(row.spritePath);
        ASSERT_TRUE(sprite && sprite->texture) << row.spritePath;
        icons.emplace_back(EnumName(action), sprite);
    }

    std::vector<std::vector<bool>> shapes;
    for (const auto& [name, sprite] : icons) {
        shapes.push_back(Silhouette(*sprite));
        int covered = 0;
        for (bool c : shapes.back()) covered += c;
        EXPECT_GT(covered, kCells * kCells / 10) << name << " draws almost nothing";
    }
    for (size_t a = 0; a < shapes.size(); ++a)
        for (size_t b = a + 1; b < shapes.size(); ++b) {
            int differ = 0;
            for (int c = 0; c < kCells * kCells; ++c) differ += shapes[a][c] != shapes[b][c];
            EXPECT_GT(differ, kCells * kCells / 12) << icons[a].first << " looks like " << icons[b].first;
        }

    // The sheet: each icon on a button's dark tile, in table order, six to a row.
    const int side = icons.front().second->texture->width(), pad = 8, columns = 6;
    const int rows = (static_cast<int>(icons.size()) + columns - 1) / columns;
    Platform::Texture sheet(columns * (side + pad) + pad, rows * (side + pad) + pad);
    sheet.Fill(Platform::Color{0.23f, 0.30f, 0.36f, 1});
    for (size_t i = 0; i < icons.size(); ++i) {
        const Platform::Texture& t = *icons[i].second->texture;
        int ox = pad + static_cast<int>(i % columns) * (side + pad);
        int oy = sheet.height() - (pad + static_cast<int>(i / columns) * (side + pad)) - side;
        for (int y = 0; y < std::min(side, t.height()); ++y)
            for (int x = 0; x < std::min(side, t.width()); ++x) {
                Platform::Color src = t.GetPixel(x, y), dst = sheet.GetPixel(ox + x, oy + y);
                float a = src.a;
                sheet.SetPixel(
                    ox + x, oy + y,
                    {src.r * a + dst.r * (1 - a), src.g * a + dst.g * (1 - a), src.b * a + dst.b * (1 - a), 1});
            }
    }
    std::filesystem::create_directories(OutputFolder());
    EXPECT_TRUE(Platform::PngCodec::WriteFile(sheet, (OutputFolder() / "icons.png").string()));
}

}  // namespace
