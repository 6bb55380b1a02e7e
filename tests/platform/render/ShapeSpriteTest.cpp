/*
 * Checks how JSON shape descriptions become sprites, mostly by sampling single texture pixels
 * where the geometry leaves no doubt about the colour. The first tests cover outlines, shading and
 * refused input; later ones cover marks, pieces cut from a shared texture and descriptions that
 * start from a resource. The component test then passes the same descriptions through
 * ComponentRegistry and expects to get them back as they were given. Sharing is tested by
 * comparing texture or sprite pointers, not pixels.
 */
#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/ShapeSprite.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/render/RenderFixture.h"

using namespace Platform;

namespace {

const Color32 kFill{255, 0, 0, 255}, kOutline{0, 0, 255, 255}, kClear{0, 0, 0, 0};

// One shape with three sample points, in texture pixels from the bottom-left. The colours are
// compared exactly, so a new case needs points that stay clear of the boundaries between fill,
// outline and empty space.
struct ShapeCase {
    const char* name;
    nlohmann::json description;
    int insideX, insideY;    // far from every edge
    int outsideX, outsideY;  // beyond the shape, inside the texture
    int edgeX, edgeY;        // within the outline band
};

class ShapeSpriteCases : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeSpriteCases, FillInsideOutlineAtEdgeClearOutside) {
    const ShapeCase& c = GetParam();
    // The parameter is const and holds only the geometry; the copy receives the colours and
    // outline width that all cases share.
    nlohmann::json d = c.description;
    d["fill"] = "#ff0000";
    d["outline"] = "#0000ff";
    d["outlineWidth"] = 4;
    std::string error;
    auto sprite = ShapeSprite::Create(d, &error);
    ASSERT_TRUE(sprite) << error;
    const Texture& t = *sprite->texture;
    EXPECT_EQ(t.GetPixel32(c.insideX, c.insideY), kFill) << c.name;
    EXPECT_EQ(t.GetPixel32(c.outsideX, c.outsideY), kClear) << c.name;
    EXPECT_EQ(t.GetPixel32(c.edgeX, c.edgeY), kOutline) << c.name;
    // No description here sets pixelsPerUnit, so this is the default.
    EXPECT_EQ(sprite->pixelsPerUnit, 100);
}

// The box fills its texture and has no empty corner, so its outside point is (-1, -1), where
// GetPixel32 must give clear. In the triangle, row 36 spans only about x 18 to 22, which leaves
// (2, 36) empty. Each name becomes part of the test's name, so it must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeSpriteCases,
    ::testing::Values(
        ShapeCase{"box", {{"shape", "box"}, {"size", {{"x", 40}, {"y", 20}}}}, 20, 10, -1, -1, 1, 10},
        ShapeCase{"circle", {{"shape", "circle"}, {"size", {{"x", 40}, {"y", 40}}}}, 20, 20, 1, 1, 20, 37},
        // A wide capsule: its rounded ends leave the corners empty.
        ShapeCase{"capsule", {{"shape", "capsule"}, {"size", {{"x", 60}, {"y", 20}}}}, 30, 10, 0, 0, 30, 1},
        // A triangle with its point at the top: the top-left corner lies outside.
        ShapeCase{"polygon",
                  {{"shape", "polygon"},
                   {"size", {{"x", 40}, {"y", 40}}},
                   {"points", {{{"x", 0}, {"y", 0}}, {{"x", 40}, {"y", 0}}, {{"x", 20}, {"y", 40}}}}},
                  20,
                  12,
                  2,
                  36,
                  20,
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeSprite, ShadingLightensTheTopAndPivotIsKept) {
    auto s = ShapeSprite::Create({{"shape", "box"},
                                  {"size", {{"x", 10}, {"y", 40}}},
                                  {"fill", "#808080"},
                                  {"shading", 0.5},
                                  {"pivot", {{"x", 0.5}, {"y", 0}}}});
    ASSERT_TRUE(s);
    // The fill is a middle grey, which leaves room to lighten; row 38 is near the top and row 1
    // near the bottom.
    EXPECT_GT(s->texture->GetPixel32(5, 38).r, s->texture->GetPixel32(5, 1).r);
    EXPECT_EQ(s->pivot, (Vector2{0.5f, 0}));
    // 10 by 40 pixels at 100 per unit is 0.1 by 0.4 units. The pivot lies halfway across, so the
    // left edge is at -0.05, and at the bottom, so the lower edge is at 0.
    EXPECT_EQ(s->localBounds(), (Rect{-0.05f, 0, 0.1f, 0.4f}));
}

TEST(ShapeSprite, InvalidDescriptionsAreRefused) {
    const nlohmann::json bad[] = {
        {{"shape", "star"}},
        {{"shape", "box"}, {"size", {{"x", 0}, {"y", 10}}}},
        {{"shape", "box"}, {"size", {{"x", 100000}, {"y", 10}}}},
        {{"shape", "polygon"}, {"points", {{{"x", 0}, {"y", 0}}, {{"x", 5}, {"y", 5}}}}},
        {{"shape", "box"}, {"fill", "not a colour"}},
        "box",
    };
    for (auto& d : bad) {
        // Declared inside the loop so that a message left by an earlier description cannot pass
        // for this one's.
        std::string error;
        EXPECT_FALSE(ShapeSprite::Create(d, &error)) << d.dump();
        EXPECT_FALSE(error.empty()) << d.dump();
    }
}

// Marks draw over the shape in order and stay inside it unless told otherwise; a rounded box
// leaves its corners empty.
TEST(ShapeSprite, MarksDrawInsideTheShapeAndBoxCornersRound) {
    // A mark's "at" is its bottom-left corner. The band fills rows 18 to 21 and the line, centred
    // on x = 20, columns 18 to 21, so they cross at (20, 20).
    nlohmann::json d = {
        {"shape", "circle"},
        {"size", {{"x", 40}, {"y", 40}}},
        {"fill", "#ff0000"},
        {"marks",
         {{{"shape", "box"}, {"at", {{"x", 0}, {"y", 18}}}, {"size", {{"x", 40}, {"y", 4}}}, {"fill", "#0000ff"}},
          {{"shape", "line"},
           {"points", {{{"x", 20}, {"y", 0}}, {{"x", 20}, {"y", 40}}}},
           {"width", 4},
           {"fill", "#00ff00"}},
          {{"shape", "circle"},
           {"at", {{"x", 34}, {"y", 0}}},
           {"size", {{"x", 6}, {"y", 6}}},
           {"fill", "#ffffff"},
           {"clip", false}}}}};
    std::string error;
    auto s = ShapeSprite::Create(d, &error);
    ASSERT_TRUE(s) << error;
    const Texture& t = *s->texture;
    EXPECT_EQ(t.GetPixel32(10, 20), (Color32{0, 0, 255, 255}));  // the band
    EXPECT_EQ(t.GetPixel32(20, 20), (Color32{0, 255, 0, 255}));  // the later line over the band
    EXPECT_EQ(t.GetPixel32(10, 30), kFill);
    EXPECT_EQ(t.GetPixel32(0, 20).a, 0);                            // the band stops at the circle
    // The white mark is centred on (37, 3), about 24 pixels from the big circle's centre and so
    // beyond its radius of 20. It shows only because "clip" is false.
    EXPECT_EQ(t.GetPixel32(37, 3), (Color32{255, 255, 255, 255}));  // an unclipped mark outside it

    auto rounded = ShapeSprite::Create({{"shape", "box"}, {"size", {{"x", 40}, {"y", 40}}}, {"radius", 10}});
    ASSERT_TRUE(rounded);
    // The corner's arc is centred on (10, 10) with radius 10, and (2, 2) is about 11 away. (20, 2)
    // lies above the straight part of the bottom edge.
    EXPECT_EQ(rounded->texture->GetPixel32(2, 2).a, 0);
    EXPECT_EQ(rounded->texture->GetPixel32(20, 2).a, 255);

    // A line with a single point, an unknown shape, a negative width and a list that is not a
    // list. One bad mark refuses the whole sprite.
    const nlohmann::json badMarks[] = {
        {{"shape", "box"}, {"marks", {{{"shape", "line"}, {"points", {{{"x", 0}, {"y", 0}}}}}}}},
        {{"shape", "box"}, {"marks", {{{"shape", "star"}}}}},
        {{"shape", "box"}, {"marks", {{{"shape", "box"}, {"size", {{"x", -1}, {"y", 2}}}}}}},
        {{"shape", "box"}, {"marks", "lines"}},
    };
    for (auto& b : badMarks) EXPECT_FALSE(ShapeSprite::Create(b, &error)) << b.dump();
}

// A piece cut from a drawing is that drawing's pixels: it shares the texture and shows the
// rectangle asked for; a cut outside the drawing is refused.
TEST(ShapeSprite, CutPiecesShareTheDrawing) {
    nlohmann::json drawing = {
        {"shape", "box"},
        {"size", {{"x", 40}, {"y", 20}}},
        {"fill", "#ff0000"},
        {"marks",
         {{{"shape", "box"}, {"at", {{"x", 20}, {"y", 0}}}, {"size", {{"x", 20}, {"y", 20}}}, {"fill", "#0000ff"}}}}};
    auto whole = ShapeSprite::Create(drawing);
    nlohmann::json right = drawing;
    right["cut"] = {{"x", 20}, {"y", 0}, {"width", 20}, {"height", 20}};
    right["pivot"] = {{"x", 0}, {"y", 0}};
    std::string error;
    auto piece = ShapeSprite::Create(right, &error);
    ASSERT_TRUE(whole && piece) << error;
    // The same pointer, although only one description has "cut" and "pivot": those keys place the
    // sprite on the drawing and must not lead to a second texture.
    EXPECT_EQ(piece->texture, whole->texture);
    EXPECT_EQ(piece->rect, (Rect{20, 0, 20, 20}));
    // 20 pixels at 100 per unit: the size follows the cut, not the 40-pixel drawing.
    EXPECT_EQ(piece->size(), (Vector2{0.2f, 0.2f}));
    EXPECT_EQ(piece->pivot, (Vector2{0, 0}));

    // 30 + 20 reaches 50, past the drawing's width of 40. The cut is refused, not trimmed.
    right["cut"] = {{"x", 30}, {"y", 0}, {"width", 20}, {"height", 20}};
    EXPECT_FALSE(ShapeSprite::Create(right, &error));
    EXPECT_NE(error.find("cut"), std::string::npos);
}

// "from" starts from a shape resource; keys beside it replace the resource's keys, and a
// missing resource is refused.
TEST(ShapeSprite, FromStartsFromAShapeResource) {
    Engine engine;
    std::string error;
    auto ring = ShapeSprite::Create({{"from", "Demo/Ring"}}, &error);
    ASSERT_TRUE(ring) << error;
    EXPECT_EQ(ring->texture->width(), 56);
    auto half = ShapeSprite::Create(
        {{"from", "Demo/Ring"}, {"cut", {{"x", 0}, {"y", 0}, {"width", 28}, {"height", 56}}}}, &error);
    ASSERT_TRUE(half) << error;
    EXPECT_EQ(half->texture, ring->texture);
    // source keeps the description as given, with "from" still a reference and not expanded into
    // the resource's keys.
    EXPECT_EQ(half->source,
              (nlohmann::json{{"from", "Demo/Ring"}, {"cut", {{"x", 0}, {"y", 0}, {"width", 28}, {"height", 56}}}}));
    auto green = ShapeSprite::Create({{"from", "Demo/Ring"}, {"fill", "#00ff00"}}, &error);
    ASSERT_TRUE(green) << error;
    // Unlike "cut", a new fill changes the pixels, so this sprite cannot share the ring's texture.
    EXPECT_NE(green->texture, ring->texture);
    EXPECT_EQ(green->texture->GetPixel32(28, 28), (Color32{0, 255, 0, 255}));
    EXPECT_FALSE(ShapeSprite::Create({{"from", "Demo/NoSuchShape"}}, &error));
    EXPECT_FALSE(ShapeSprite::Create({{"from", 3}}, &error));
}

TEST(ShapeSprite, TemplateFieldTakesAShapeOrAPathAndWritesItBack) {
    Engine engine;
    auto* g = GameObject::Create("g");
    auto* r = g->AddComponent<SpriteRenderer>();
    nlohmann::json shape = {{"shape", "circle"}, {"size", {{"x", 16}, {"y", 16}}}, {"fill", "#00ff00"}};
    std::string error;
    ASSERT_TRUE(ComponentRegistry::ReadFields(
        *r, {{"sprite", shape}, {"sortingLayerName", "Human"}, {"sortingOrder", 3}}, &error))
        << error;
    ASSERT_TRUE(r->sprite);
    EXPECT_EQ(r->sprite->texture->width(), 16);
    EXPECT_EQ(r->sortingLayerValue(), 1);
    nlohmann::json written = ComponentRegistry::WriteFields(*r);
    // The sprite is written as its description, so a template that is read and written again keeps
    // its shape.
    EXPECT_EQ(written["sprite"], shape);

    // Copies share the rasterised sprite.
    auto* copy = GameObject::Create("copy")->AddComponent<SpriteRenderer>();
    ComponentRegistry::CopyFields(*r, *copy);
    EXPECT_EQ(copy->sprite, r->sprite);

    ASSERT_TRUE(ComponentRegistry::ReadFields(*r, {{"sprite", "Demo/Ring"}}, &error)) << error;
    ASSERT_TRUE(r->sprite);
    // A sprite given as a path is written back as that path, and nothing of the earlier shape
    // remains in the field.
    EXPECT_EQ(ComponentRegistry::WriteFields(*r)["sprite"], "Demo/Ring");
    EXPECT_FALSE(ComponentRegistry::ReadFields(*r, {{"sprite", "Demo/NoSuchSprite"}}, &error));
    EXPECT_FALSE(ComponentRegistry::ReadFields(*r, {{"drawMode", "Stretched"}}, &error));
}

// Borders keep the edges of a sliced sprite unstretched; they never exceed half the smaller side.
TEST(ShapeSpriteBorderTest, BordersAreReadInPixelsAndBounded) {
    // The smaller side is 20, so a border may be at most 10: right drops from 50 to 10, top rises
    // from -2 to 0, and 6 and 3 pass unchanged.
    auto sprite = ShapeSprite::Create({{"shape", "box"},
                                       {"size", {{"x", 40}, {"y", 20}}},
                                       {"border", {{"left", 6}, {"bottom", 3}, {"right", 50}, {"top", -2}}}});
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->border.left, 6);
    EXPECT_FLOAT_EQ(sprite->border.bottom, 3);
    EXPECT_FLOAT_EQ(sprite->border.right, 10);
    EXPECT_FLOAT_EQ(sprite->border.top, 0);
    auto plain = ShapeSprite::Create({{"shape", "box"}});
    ASSERT_TRUE(plain);
    EXPECT_FLOAT_EQ(plain->border.left, 0);
}

}  // namespace
