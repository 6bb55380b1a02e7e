// The game's headless pictures against the reference screenshots beside this file: the home screen,
// the demo scene and the UI demo after 600 frames. The way quads reach SDL may move an edge by a
// pixel or round a colour differently, so a picture matches when every pixel has one within two
// pixels of it in the other picture, within 32 levels, but for a sliver of the picture's border
// (an edge at the border has nowhere to move).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/PngCodec.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

constexpr int kReach = 2, kLevels = 32;
constexpr double kMaxUnmatchedShare = 0.0002;  // of the pixels
constexpr double kMaxMeanDifference = 2.0;     // levels a channel

std::shared_ptr<Texture> Load(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.empty() ? nullptr : PngCodec::Decode(bytes.data(), bytes.size());
}

int Difference(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

/// Pixels of a with no pixel of b within reach and the level tolerance.
int Unmatched(const Texture& a, const Texture& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Color32 c = a.GetPixel32(x, y);
            bool found = false;
            for (int dy = -kReach; dy <= kReach && !found; ++dy)
                for (int dx = -kReach; dx <= kReach && !found; ++dx) {
                    int bx = x + dx, by = y + dy;
                    found = bx >= 0 && by >= 0 && bx < b.width() && by < b.height() &&
                            Difference(c, b.GetPixel32(bx, by)) <= kLevels;
                }
            if (!found) ++n;
        }
    return n;
}

double MeanDifference(const Texture& a, const Texture& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Color32 p = a.GetPixel32(x, y), q = b.GetPixel32(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return sum / (3.0 * a.width() * a.height());
}

class ScreenshotTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ScreenshotTest, HeadlessPictureMatchesTheReference) {
    const std::string mode = GetParam();
    const fs::path game = RAGDOLL_BIN;
    const fs::path reference = fs::path(RAGDOLL_SCREENSHOTS) / (mode + ".png");
    ASSERT_TRUE(fs::exists(reference)) << reference;

    const fs::path dir = fs::temp_directory_path() / ("ragdoll-shot-" + std::to_string(::getpid()) + "-" + mode);
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path shot = dir / "shot.png";
    std::string command = "RAGDOLL_DATA='" + (dir / "data").string() + "' '" + game.string() +
                          "' --headless --frames 600 --screenshot '" + shot.string() + "'";
    if (mode != "home") command += " --" + mode;
    command += " > '" + (dir / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    auto now = Load(shot), then = Load(reference);
    ASSERT_TRUE(now && then);
    ASSERT_EQ(now->width(), then->width());
    ASSERT_EQ(now->height(), then->height());
    const int limit = static_cast<int>(kMaxUnmatchedShare * now->width() * now->height());
    EXPECT_LE(Unmatched(*now, *then), limit) << "pixels drawn that the reference lacks";
    EXPECT_LE(Unmatched(*then, *now), limit) << "pixels of the reference not drawn";
    EXPECT_LE(MeanDifference(*now, *then), kMaxMeanDifference);
    if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Game, ScreenshotTest, ::testing::Values("home", "demo", "ui-demo"), [](const auto& info) {
    std::string name = info.param;
    std::erase(name, '-');
    return name;
});

}  // namespace
