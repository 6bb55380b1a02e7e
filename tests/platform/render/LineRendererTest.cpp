/*
 * Checks line strips first as geometry and then as pixels. The LineRendererTest cases call
 * BuildStrip directly and compare vertices, indices and warnings without drawing a frame. The
 * EffectDrawTest cases render lines and particles together with sprites, through cameras and
 * render targets, and read single pixels back. Expected pixels follow from the view's scale, so
 * camera size, target size and the positions of the effects have to be changed together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "tests/platform/render/RenderFixture.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

using LineRendererTest = Testing::EngineFixture;

// Compares each axis on its own, with room for float rounding in the mitre and curve arithmetic.
void ExpectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST_F(LineRendererTest, ClosedOutlineIsAStripMitredAtEveryCornerAndClosedOnTheFirstPoint) {
    auto* line = GameObject::Create("Outline")->AddComponent<LineRenderer>();
    line->loop = true;
    line->SetWidth(0.2f);
    line->startColor = Color::Red();
    line->endColor = {0, 0, 1, 1};
    line->SetPositions({{0, 0}, {1, 0}, {1, 1}, {0, 1}});  // counter-clockwise: left of travel is inside

    std::vector<WorldVertex> v;
    std::vector<int> idx;
    line->BuildStrip(v, idx);
    ASSERT_EQ(v.size(), 10u);    // a pair per point and the closing pair
    ASSERT_EQ(idx.size(), 24u);  // two triangles for each of the four sides
    // Half the width is 0.1, and a mitred corner shifts by that much along both of its sides: (0,
    // 0) gives (0.1, 0.1) inside and (-0.1, -0.1) outside. Even vertices are left of travel, odd
    // ones right.
    const Vector2 inner[] = {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}};
    const Vector2 outer[] = {{-0.1f, -0.1f}, {1.1f, -0.1f}, {1.1f, 1.1f}, {-0.1f, 1.1f}};
    // The fifth pair wraps to corner 0 by i % 4, so the closing pair must sit exactly on the first
    // one.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(v[2 * i].position, inner[i % 4]);
        ExpectNear(v[2 * i + 1].position, outer[i % 4]);
    }
    EXPECT_EQ(v[0].color, Color::Red());
    // Pairs 0 and 4 share a position but not a colour, which is why the loop needs a closing pair
    // of its own instead of indices back to 0 and 1.
    EXPECT_EQ(v[8].color, (Color{0, 0, 1, 1})) << "the closing pair carries the end colour";
    for (int k : idx) EXPECT_TRUE(k >= 0 && k < 10);
    // The last side joins pair 3 (vertices 6 and 7) to pair 4 (8 and 9), as triangles 6-7-8 and
    // 7-9-8.
    EXPECT_EQ((std::vector<int>{idx[18], idx[19], idx[20], idx[21], idx[22], idx[23]}),
              (std::vector<int>{6, 7, 8, 7, 9, 8}));

    line->loop = false;  // an open polyline of the same points: three sides, square ends
    // Emptied so that the counts below describe the open line alone: four pairs, and three sides
    // of six indices.
    v.clear();
    idx.clear();
    line->BuildStrip(v, idx);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(idx.size(), 18u);
    // An open end has one neighbouring side and so no mitre. Travel is along +x, so the pair is
    // offset straight up and down by 0.1.
    ExpectNear(v[0].position, {0, 0.1f});
    ExpectNear(v[1].position, {0, -0.1f});
}

TEST_F(LineRendererTest, CurveLineSagsBetweenItsPointsWithThePointsWidth) {
    auto* rope = GameObject::Create("Rope")->AddComponent<LineRenderer>();
    rope->useWorldSpace = false;
    // A rope's slack: both control offsets pull a quarter of the way along and 0.75 down.
    CurvePoint a{{0, 0}, Vector2{0.5f, -0.75f}, {}, 0.01f}, b{{2, 0}, {}, Vector2{-0.5f, -0.75f}, 0.01f};
    // Eight segments give nine points, both ends included. SetCurve also has to switch the line to
    // world space, which is why the flag was cleared beforehand.
    rope->SetCurve({a, b}, 8);
    ASSERT_EQ(rope->positionCount(), 9);
    EXPECT_TRUE(rope->useWorldSpace);
    ExpectNear(rope->GetPosition(0), {0, 0});
    ExpectNear(rope->GetPosition(8), {2, 0});
    // At the middle of a cubic curve the two control points weigh 3/8 each, so y is 3/4 of -0.75,
    // or -0.5625, and x is 1 by symmetry.
    ExpectNear(rope->GetPosition(4), {1, -0.5625f});  // 3/4 of the control depth at the middle
    std::vector<WorldVertex> v;
    std::vector<int> idx;
    rope->BuildStrip(v, idx);
    ASSERT_EQ(v.size(), 18u);
    // Vertices 8 and 9 are the pair of point 4, the lowest point of the rope.
    EXPECT_NEAR(Vector2::Distance(v[8].position, v[9].position), 0.01f, 2e-4f);  // mitred at a slight bend
}

// Points that are not finite never reach the strip: each refused change is one warning and
// leaves the line as it was.
TEST_F(LineRendererTest, NonFinitePointsAreRefusedWithOneWarning) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    auto* line = GameObject::Create("Laser")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0}, {1, 0}, {2, 0}});
    LogCounter log;
    line->SetPosition(1, {nan, 0});
    // Here x and y are finite and z alone is not; the change is refused all the same.
    line->SetPosition(2, {0, 0, inf});
    // Two of the four points are bad, yet this adds a single warning. The list is refused as a
    // whole: keeping its good points would change the count or move point 1.
    line->SetPositions({{0, 0}, {nan, nan}, {inf, 1}, {3, 0}});
    line->SetCurve({{{0, 0}, {}, {}}, {{nan, 1}, {}, {}}});
    EXPECT_EQ(log.warnings(), 4u);
    ASSERT_EQ(line->positionCount(), 3);
    ExpectNear(line->GetPosition(1), {1, 0});
    ExpectNear(line->GetPosition(2), {2, 0});
    std::vector<WorldVertex> v;
    std::vector<int> idx;
    line->BuildStrip(v, idx);
    for (auto& vertex : v) EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y));
    line->SetPosition(1, {1, 1});  // finite changes go on as before
    ExpectNear(line->GetPosition(1), {1, 1});
    EXPECT_EQ(log.warnings(), 4u);
}

// Helpers for drawing one effect in a known colour. Both makers take the sorting layer, so a test
// can place the effect behind or in front of a sprite.
class EffectDrawTest : public RenderFixture {
protected:
    /// A red line 0.4 wide across the middle of a 2 x 2 view.
    static LineRenderer* MakeLine(const char* layer) {
        auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
        line->SetPositions({{-1, 0}, {1, 0}});
        line->SetWidth(0.4f);
        line->startColor = line->endColor = Color::Red();
        line->sortingLayerName = layer;
        return line;
    }
    /// One still blue particle a unit wide at the origin once a frame has run.
    static ParticleSystem* MakeSpark(const char* layer) {
        auto* g = GameObject::Create("Spark");
        // The object stays inactive while the fields are set, so the system starts with the
        // finished settings and its burst at time 0 is not missed.
        g->SetActive(false);
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->startSpeed = 0;
        ps->radius = 0;
        ps->startSize = 1;
        ps->startColor = {0, 0, 1, 1};
        ps->bursts = {{0, 1}};
        ps->sortingLayerName = layer;
        g->SetActive(true);
        return ps;
    }
    /// Pixel (x, y) of a target read back whole.
    static Color32 Pixel(RenderTexture& target, int x, int y) {
        // The 1 x 1 size is just a start: ReadInto has to resize the texture to the target, or the
        // pixel asked for would lie outside it.
        Texture out(1, 1);
        EXPECT_TRUE(target.ReadInto(out));
        return out.GetPixel32(x, y);
    }
};

TEST_F(EffectDrawTest, LinesAndParticlesSortWithSpritesByLayerThenCreation) {
    // At this scale the line covers about 4 rows around the centre and the particle about 10, so
    // pixel (10, 10) hits either effect and (10, 1) misses both.
    auto target = std::make_shared<RenderTexture>(20, 20);  // 10 pixels per unit
    MakeCamera(target);
    struct Case {
        const char* layer;
        bool madeBeforeSprite, inFront;
    };
    // The sprite is always on "Object". The first two cases pair a creation order with the
    // opposite result, so the layer must outrank it; the last two share the sprite's layer, so
    // creation order decides.
    const Case cases[] = {
        {"Default", false, false},  // a lower layer stays behind whatever the creation order
        {"Effect", true, true},
        {"Object", true, false},  // on the sprite's layer and order the later one is on top
        {"Object", false, true},
    };
    const Color32 kGreen{0, 255, 0, 255};
    for (bool particles : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(particles ? "particles on " : "line on ") + c.layer +
                         (c.madeBeforeSprite ? ", made first" : ", made last"));
            auto makeEffect = [&]() -> GameObject* {
                return particles ? MakeSpark(c.layer)->gameObject() : MakeLine(c.layer)->gameObject();
            };
            // An effect made first exists before the sprite; otherwise it is made right after it.
            // Nothing else differs between the two orders.
            GameObject* effect = c.madeBeforeSprite ? makeEffect() : nullptr;
            GameObject* sprite = MakeSprite(Solid("#00ff00", 200, 200), {0, 0}, "Object")->gameObject();
            if (!effect) effect = makeEffect();
            Step(2);
            Color32 centre = Pixel(*target, 10, 10);
            // Behind the sprite the centre must be plain green. In front, a line is solid red, but
            // a particle is a soft dot that may let some green through, so it gets thresholds
            // instead of an exact colour.
            if (!c.inFront)
                EXPECT_TRUE(Near(centre, kGreen)) << int(centre.r) << "," << int(centre.g) << "," << int(centre.b);
            else if (particles) EXPECT_TRUE(centre.b > 200 && centre.g < 60) << int(centre.g) << "," << int(centre.b);
            else EXPECT_TRUE(Near(centre, {255, 0, 0, 255}));
            EXPECT_TRUE(Near(Pixel(*target, 10, 1), kGreen)) << "outside the effect";
            engine->Destroy(effect);
            engine->Destroy(sprite);
            // Both objects must be gone before the next case, or their pixels and creation order
            // would mix with the new pair.
            engine->FlushDestroyed();
        }
}

TEST_F(EffectDrawTest, CaptureCameraShowsLinesInItsViewAndMask) {
    MakeCamera();
    auto target = std::make_shared<RenderTexture>(20, 20);
    Camera* capture = MakeCamera(target);
    capture->transform()->SetPosition({10, 0, -10});
    // A disabled camera is skipped by normal frames, so the picture can come only from the
    // RenderCamera calls below.
    capture->SetEnabled(false);  // drawn only on request, like a thumbnail
    LineRenderer* line = MakeLine("Default");
    line->useWorldSpace = false;
    line->transform()->SetPosition({10, 0.5f, 0});  // local points follow the object

    renderer->RenderCamera(*capture);
    // The target spans y from -1 to 1 in 20 rows counted from the bottom, so the line at 0.5 falls
    // on row 15. Row 5 is y = -0.5 and shows the background.
    EXPECT_TRUE(Near(Pixel(*target, 10, 15), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(*target, 10, 5), {0, 0, 0, 255}));
    EXPECT_EQ(RenderTexture::active(), nullptr) << "the screen stays the active target";

    line->gameObject()->SetLayer(5);
    // The mask has every bit set except that of layer 5, so the camera drops the line although it
    // is still in view.
    capture->cullingMask = ~(1u << 5);
    renderer->RenderCamera(*capture);
    EXPECT_TRUE(Near(Pixel(*target, 10, 15), {0, 0, 0, 255}));
}

TEST_F(EffectDrawTest, LinesAndParticlesAppearOverTheSprites) {
    MakeCamera();
    MakeSprite(Solid("#00ff00", 400, 200), {0, 0});  // green backdrop filling the view
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-1, 0.5f}, {1, 0.5f}});
    line->SetWidth(0.2f);  // 10 pixels
    line->startColor = line->endColor = Color::Red();
    line->sortingLayerName = "Effect";
    line->sortingOrder = 30;
    auto* g = GameObject::Create("Spark");
    g->SetActive(false);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->radius = 0;
    ps->startSize = 0.4f;
    ps->startColor = {0, 0, 1, 1};
    ps->bursts = {{0, 1}};
    g->transform()->SetPosition({0, -0.5f, 0});
    g->SetActive(true);
    Step(2);
    // The screen shows 50 pixels per unit with the origin at (100, 50). The line therefore lies on
    // row 75 from x = 50 to 150: 60 is on it, 40 is past its end.
    EXPECT_TRUE(Near(ScreenPixel(100, 75), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(ScreenPixel(60, 75), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(ScreenPixel(40, 75), {0, 255, 0, 255})) << "past the line's end";
    EXPECT_TRUE(Near(ScreenPixel(100, 50), {0, 255, 0, 255}));
    Color32 dot = ScreenPixel(100, 25);
    EXPECT_GT(dot.b, 150) << "the soft dot's centre";
    EXPECT_LT(dot.g, 120);
    // The particle is 0.4 units or 20 pixels wide, a radius of 10, so 15 pixels from its centre
    // the backdrop is untouched.
    EXPECT_TRUE(Near(ScreenPixel(100 + 15, 25), {0, 255, 0, 255})) << "beyond its radius";
}

}  // namespace
