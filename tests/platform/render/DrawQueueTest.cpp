#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/MathUtil.h"
#include "platform/render/DrawQueue.h"
#include "tests/platform/render/RenderFixture.h"

using namespace Platform;

namespace {

const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

/// Draws straight onto the fixture's surface and reads it back, through either quad path.
class DrawQueueTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // 8 x 8, bottom-left red, bottom-right green, top-left blue, top-right white (y up).
        quadrants = std::make_shared<Texture>(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                quadrants->SetPixel32(x, y, y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite));
        quadrants->Apply();
    }
    void TearDown() override {
        DrawQueue::SetQuadPath(DrawQueue::QuadPath::Auto);
        RenderFixture::TearDown();
    }
    /// Pixel (x, y) of the surface, top-left origin as SDL counts.
    Color32 At(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    std::vector<Color32> Draw(DrawQueue::QuadPath path, const std::function<void(DrawQueue&)>& draw) {
        DrawQueue::SetQuadPath(path);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        {
            DrawQueue q(sdl);
            draw(q);
        }
        SDL_RenderFlush(sdl);
        std::vector<Color32> out;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) out.push_back(At(x, y));
        return out;
    }
    /// Pixels of a with nothing within a pixel in b of about their colour.
    static int Unmatched(const std::vector<Color32>& a, const std::vector<Color32>& b) {
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx) {
                        int bx = x + dx, by = y + dy;
                        found = bx >= 0 && by >= 0 && bx < kW && by < kH &&
                                Near(a[static_cast<size_t>(y * kW + x)], b[static_cast<size_t>(by * kW + bx)], 12);
                    }
                if (!found) ++n;
            }
        return n;
    }
    /// A quad of the texture region (u0, v0)-(u1, v1) (SDL's v, down) around centre, turned.
    static void Quad(DrawQueue& q, Texture* t, SDL_FPoint centre, float w, float h, float degrees,
                     SDL_FRect uv = {0, 0, 1, 1}, SDL_Color c = {255, 255, 255, 255}) {
        float cs = std::cos(ToRadians(degrees)), sn = std::sin(ToRadians(degrees));
        auto at = [&](float x, float y) { return SDL_FPoint{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs}; };
        const SDL_Vertex v[4] = {{at(-w / 2, -h / 2), c, {uv.x, uv.y}},
                                 {at(w / 2, -h / 2), c, {uv.x + uv.w, uv.y}},
                                 {at(w / 2, h / 2), c, {uv.x + uv.w, uv.y + uv.h}},
                                 {at(-w / 2, h / 2), c, {uv.x, uv.y + uv.h}}};
        q.Quad(t, v);
    }
    std::shared_ptr<Texture> quadrants;
};

TEST_F(DrawQueueTest, CopiesDrawTheQuadsTheyStandFor) {
    struct Case {
        const char* name;
        float w, h, degrees;
        SDL_FRect uv;
        SDL_Color colour;
    };
    const Case cases[] = {
        {"upright, texel for pixel", 8, 8, 0, {0, 0, 1, 1}, {255, 255, 255, 255}},
        {"scaled up", 40, 24, 0, {0, 0, 1, 1}, {255, 255, 255, 255}},
        {"mirrored left to right", 40, 40, 0, {1, 0, -1, 1}, {255, 255, 255, 255}},
        {"mirrored top to bottom", 40, 40, 0, {0, 1, 1, -1}, {255, 255, 255, 255}},
        {"a quarter turn", 40, 24, 90, {0, 0, 1, 1}, {255, 255, 255, 255}},
        {"half a turn", 40, 24, 180, {0, 0, 1, 1}, {255, 255, 255, 255}},
        {"turned 30 degrees", 40, 40, 30, {0, 0, 1, 1}, {255, 255, 255, 255}},
        {"turned and mirrored", 40, 40, -60, {1, 0, -1, 1}, {255, 255, 255, 255}},
        {"one quadrant", 40, 40, 0, {0.5f, 0.5f, 0.5f, 0.5f}, {255, 255, 255, 255}},
        {"tinted", 40, 40, 0, {0, 0, 1, 1}, {128, 255, 64, 255}},
        {"translucent", 40, 40, 0, {0, 0, 1, 1}, {255, 255, 255, 128}},
    };
    const SDL_FPoint centre{100.5f, 50.5f};
    const SDL_Color grey{90, 90, 90, 255};
    for (const Case& c : cases) {
        auto shot = Draw(DrawQueue::QuadPath::Copy, [&](DrawQueue& q) {
            const SDL_Vertex backdrop[4] = {
                {{0, 0}, grey, {0, 0}}, {{kW, 0}, grey, {0, 0}}, {{kW, kH}, grey, {0, 0}}, {{0, kH}, grey, {0, 0}}};
            q.Quad(nullptr, backdrop);
            Quad(q, quadrants.get(), centre, c.w, c.h, c.degrees, c.uv, c.colour);
        });
        // What the quad shows at each pixel centre: the nearest texel, tinted, over the backdrop.
        std::vector<Color32> exact;
        const float cs = std::cos(ToRadians(c.degrees)), sn = std::sin(ToRadians(c.degrees));
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
                float s = (dx * cs + dy * sn) / c.w + 0.5f, t = (-dx * sn + dy * cs) / c.h + 0.5f;
                Color32 out{grey.r, grey.g, grey.b, 255};
                if (s >= 0 && s < 1 && t >= 0 && t < 1) {
                    int col = std::clamp(static_cast<int>((c.uv.x + s * c.uv.w) * 8), 0, 7);
                    int row = std::clamp(static_cast<int>((c.uv.y + t * c.uv.h) * 8), 0, 7);
                    Color32 texel = quadrants->GetPixel32(col, 7 - row);  // SDL's rows run down
                    auto mix = [&](uint8_t v, uint8_t m, uint8_t under) {
                        float top = v * m / 255.0f, a = c.colour.a / 255.0f;
                        return static_cast<uint8_t>(std::lround(top * a + under * (1 - a)));
                    };
                    out = {mix(texel.r, c.colour.r, grey.r), mix(texel.g, c.colour.g, grey.g),
                           mix(texel.b, c.colour.b, grey.b), 255};
                }
                exact.push_back(out);
            }
        // Edges may fall a pixel either way; SDL's turn rounds a corner pixel or two its own way.
        const int slack = std::fmod(c.degrees, 90.0f) == 0 ? 0 : 4;
        EXPECT_LE(Unmatched(shot, exact), slack) << c.name;
        EXPECT_LE(Unmatched(exact, shot), slack) << c.name;
    }
}

TEST_F(DrawQueueTest, UprightQuadsStandTheRightWayUp) {
    // The texture's top (blue, white) lands at the top of the target, its left (red, blue) at the left.
    auto shot = Draw(DrawQueue::QuadPath::Copy, [&](DrawQueue& q) {
        Quad(q, quadrants.get(), {100, 50}, 40, 40, 0, {0, 0, 1, 1});
    });
    EXPECT_EQ(shot[35 * kW + 85], kBlue);
    EXPECT_EQ(shot[35 * kW + 115], kWhite);
    EXPECT_EQ(shot[65 * kW + 85], kRed);
    EXPECT_EQ(shot[65 * kW + 115], kGreen);
}

TEST_F(DrawQueueTest, DrawOrderHoldsAcrossCopiesAndTriangles) {
    auto red = Solid("#ff0000", 4, 4), blue = Solid("#0000ff", 4, 4);
    auto shot = Draw(DrawQueue::QuadPath::Copy, [&](DrawQueue& q) {
        Quad(q, red->texture.get(), {60, 50}, 60, 60, 0, {0.25f, 0.25f, 0.5f, 0.5f});
        // A sheared quad cannot be a copy: it stays a triangle, between the two copies.
        const SDL_Color g{0, 255, 0, 255};
        const SDL_Vertex shear[4] = {
            {{40, 30}, g, {0, 0}}, {{100, 30}, g, {0, 0}}, {{120, 70}, g, {0, 0}}, {{60, 70}, g, {0, 0}}};
        q.Quad(nullptr, shear);
        Quad(q, blue->texture.get(), {110, 50}, 20, 20, 0, {0.25f, 0.25f, 0.5f, 0.5f});
        EXPECT_EQ(q.drawCalls(), 3);  // the red copy, the sheared run (flushed before the blue copy), the blue copy
    });
    EXPECT_TRUE(Near(shot[50 * kW + 35], kRed));
    EXPECT_TRUE(Near(shot[50 * kW + 80], kGreen));
    EXPECT_TRUE(Near(shot[50 * kW + 110], kBlue));
}

TEST_F(DrawQueueTest, TintedCopiesLookTheSameOnceTheirTintIsMadeAhead) {
    // The first frame a tinted texture is seen it is modulated by SDL; later frames copy a
    // tinted twin made once. Both must show the same colours.
    const SDL_Color tint{200, 100, 50, 160};
    auto frame = [&] {
        return Draw(DrawQueue::QuadPath::Copy, [&](DrawQueue& q) {
            Quad(q, quadrants.get(), {100, 50}, 40, 40, 0, {0, 0, 1, 1}, tint);
        });
    };
    auto modulated = frame();
    Step();
    auto twin = frame();
    for (size_t i = 0; i < twin.size(); ++i) ASSERT_TRUE(Near(twin[i], modulated[i], 2)) << i;
    // Changing the texture makes a new twin.
    quadrants->SetPixel32(0, 0, kWhite);
    quadrants->Apply();
    Step();
    frame();
    Step();
    auto changed = frame();
    EXPECT_TRUE(Near(changed[69 * kW + 80], Color32{200 * 160 / 255, 100 * 160 / 255, 50 * 160 / 255, 255}, 3));
}

// A texture without a clear texel is drawn without blending, but a translucent tint or a texel
// written later still blends, by copy and by triangles alike (the blend state is the texture's).
TEST_F(DrawQueueTest, OpaqueTexturesSkipBlendingOnlyWhileNothingShowsThrough) {
    auto grey = std::make_shared<Texture>(4, 4);
    grey->Fill({0.5f, 0.5f, 0.5f, 1});
    grey->Apply();
    struct Case {
        const char* name;
        DrawQueue::QuadPath path;
        uint8_t alpha;
        bool clearTexel;
        uint8_t expectedRed;  // over the red half of the background
    };
    const Case cases[] = {
        {"copy, full colour", DrawQueue::QuadPath::Copy, 255, false, 128},
        {"copy, half alpha", DrawQueue::QuadPath::Copy, 128, false, 191},
        {"triangles, full colour", DrawQueue::QuadPath::Geometry, 255, false, 128},
        {"triangles, half alpha", DrawQueue::QuadPath::Geometry, 128, false, 191},
        {"copy, a clear texel", DrawQueue::QuadPath::Copy, 255, true, 255},
        {"triangles, a clear texel", DrawQueue::QuadPath::Geometry, 255, true, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grey->SetPixel32(0, 0, c.clearTexel ? Color32{0, 0, 0, 0} : Color32{128, 128, 128, 255});
        grey->Apply();
        auto out = Draw(c.path, [&](DrawQueue& q) {
            Quad(q, nullptr, {100, 50}, 200, 100, 0, {0, 0, 1, 1}, {255, 0, 0, 255});
            q.Flush();
            Quad(q, grey.get(), {100, 50}, 200, 100, 0, {0, 0, 1, 1}, {255, 255, 255, c.alpha});
        });
        EXPECT_EQ(grey->opaque(), !c.clearTexel);
        // The texel of the clear corner covers the lower-left 50 x 25 pixels (v runs down in SDL's copy).
        const Color32 p =
            c.clearTexel ? out[static_cast<size_t>(95 * kW + 10)] : out[static_cast<size_t>(50 * kW + 100)];
        EXPECT_NEAR(p.r, c.expectedRed, 2);
    }
}

TEST_F(DrawQueueTest, BadTrianglesAreRefusedAlone) {
    auto shot = Draw(DrawQueue::QuadPath::Copy, [&](DrawQueue& q) {
        const SDL_Color r{255, 0, 0, 255};
        const SDL_Vertex v[3] = {{{0, 0}, r, {0, 0}}, {{200, 0}, r, {0, 0}}, {{0, 100}, r, {0, 0}}};
        const int outOfRange[3] = {0, 1, 3}, partial[2] = {0, 1}, good[3] = {0, 1, 2};
        EXPECT_FALSE(q.Triangles(nullptr, v, 3, outOfRange, 3));
        EXPECT_FALSE(q.Triangles(nullptr, v, 3, partial, 2));
        EXPECT_TRUE(q.Triangles(nullptr, v, 3, good, 3));
    });
    EXPECT_TRUE(Near(shot[10 * kW + 10], kRed));
}

}  // namespace
