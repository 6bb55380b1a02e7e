/*
 * Checks how JSON templates are resolved, built into objects and reported when they are wrong. A
 * variant names a base and then changes, adds or removes nodes, addressed by slash paths that
 * start below the root; a chain of such files is merged before anything is built. Good templates
 * are checked on the objects they give, bad ones on the problems that Validate returns and on the
 * errors that Instantiate logs. Loaded templates are cached by name, so a test that writes a new
 * text under a used name clears the cache first.
 */
#include <gtest/gtest.h>

#include "platform/assets/Instantiator.h"
#include "platform/assets/Template.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "tests/platform/assets/TemplateFixture.h"

using namespace Platform;
using namespace AssetsTest;

namespace {

// A small human: three limbs under a body, a colour on each limb.
const char* kHuman = R"({
  // the base every variant patches
  "name": "Human", "layer": "Water", "tag": "Human",
  "components": [{"type": "TestPaint", "label": "human"}],
  "children": [
    {"name": "body", "children": [
      {"name": "arm_left", "transform": {"position": {"x": -1, "y": 2}, "rotation": 10},
       "components": [{"type": "TestPaint", "color": "#ff0000", "order": 1}]},
      {"name": "arm_right", "components": [{"type": "TestPaint"}]},
      {"name": "head", "transform": {"scale": 2}}
    ]}
  ]
})";

// Overrides change only the members they name, and a component the node lacks, here TestProbe, is
// added. Children listed in an override are appended after those of the base. The comments inside
// the text are part of the test: the loader has to accept both styles.
const char* kZombie = R"({
  "base": "Humans/Human",
  "name": "Zombie",
  /* the left arm hangs, the right one is gone, a wound is added */
  "overrides": {
    "body/arm_left": {"active": false, "transform": {"position": {"x": -3}},
                      "components": {"TestPaint": {"color": "#00ff00"}, "TestProbe": {"id": "added"}}},
    "body": {"children": [{"name": "wound", "tag": "Blood"}]}
  },
  "remove": ["body/arm_right"]
})";

// A third level that changes a node defined two files down. Only the order is set here, so the
// colour from the middle file must come through.
const char* kBigZombie = R"({
  "base": "Humans/Zombie",
  "transform": {"scale": {"x": -1.5, "y": 1.5}},
  "overrides": {"body/arm_left": {"components": {"TestPaint": {"order": 5}}}}
})";

// Writes the whole chain for each test, as loading the last file needs the two before it. Bases
// are named by their path under the Resources root, not relative to the file that names them.
class TemplateTest : public TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        Write("Humans/Human", kHuman);
        Write("Humans/Zombie", kZombie);
        Write("Humans/BigZombie", kBigZombie);
    }
};

TEST_F(TemplateTest, VariantChainOverridesRemovesAndAddsByPath) {
    auto big = Resources::Load<Template>("Humans/BigZombie");
    ASSERT_TRUE(big && big->valid());
    // The streamed text is evaluated only if the check fails, so front() is reached only when
    // there is a problem to show.
    EXPECT_TRUE(big->problems().empty()) << big->problems().front().ToString();
    // Equal pointers: the second load returns the same object and does not parse the file again.
    EXPECT_EQ(big, Resources::Load<Template>("Humans/BigZombie"));  // cached

    GameObject* g = Instantiator::Instantiate(*big);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->name, "Zombie");  // from the middle of the chain
    // The layer name "Water" resolves to number 4. Layer and tag are set only in the first file,
    // so they have passed through two variants unchanged.
    EXPECT_EQ(g->layer(), 4);
    EXPECT_EQ(g->tag, "Human");
    EXPECT_EQ(g->transform()->localScale(), (Vector3{-1.5f, 1.5f, 1}));
    EXPECT_EQ(g->GetComponent<TestPaint>()->label, "human");

    GameObject* body = g->GetChild(0);
    ASSERT_TRUE(body);
    std::vector<std::string> names;
    // The removed arm leaves no gap: head moves up to index 1 and the added wound comes last. The
    // lookups by index below depend on this order.
    for (auto& c : body->children()) names.push_back(c->name);
    EXPECT_EQ(names, (std::vector<std::string>{"arm_left", "head", "wound"}));

    GameObject* arm = body->GetChild(0);
    EXPECT_FALSE(arm->activeSelf());
    // Members merge: x from the variant, y and rotation from the base.
    EXPECT_EQ(arm->transform()->localPosition(), (Vector3{-3, 2, 0}));
    EXPECT_FLOAT_EQ(arm->transform()->localRotationZ(), 10);
    auto* paint = arm->GetComponent<TestPaint>();
    // Three files meet in this one component: red and order 1 from the base, green from the middle
    // file, order 5 from the last. The later file wins for each field by itself.
    EXPECT_EQ(paint->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(paint->order, 5);
    ASSERT_TRUE(arm->GetComponent<TestProbe>());
    EXPECT_EQ(arm->GetComponent<TestProbe>()->id, "added");
    // A scale given as a single number applies to all three axes.
    EXPECT_EQ(body->GetChild(1)->transform()->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(body->GetChild(2)->tag, "Blood");

    // The base is untouched by its variants.
    GameObject* human = Instantiator::Instantiate("Humans/Human");
    ASSERT_TRUE(human);
    // Still three children and the red colour, although the variants were resolved and built
    // before this.
    EXPECT_EQ(human->GetChild(0)->childCount(), 3);
    EXPECT_EQ(human->GetChild(0)->GetChild(0)->GetComponent<TestPaint>()->color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(human->GetChild(0)->GetChild(0)->GetComponent<TestProbe>());
}

// A path named twice in "remove" takes its node once: never its sibling, never past the list.
TEST_F(TemplateTest, ARepeatedRemovalRemovesOnce) {
    // Pairs a removal list with the names that must remain under the body. The third case repeats
    // a path with another one in between, so that comparing neighbours alone would not be enough.
    struct Case {
        const char* remove;
        std::vector<std::string> left;
    } cases[] = {
        {R"(["body/arm_right", "body/arm_right"])", {"arm_left", "head"}},
        {R"(["body/head", "body/head", "body/head"])", {"arm_left", "arm_right"}},
        {R"(["body/arm_left", "body/head", "body/arm_left"])", {"arm_right"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.remove);
        // Each case writes the same file name, so without this the second case would get the
        // template cached by the first.
        Resources::ClearCache();
        Write("Twice", std::string(R"({"base": "Humans/Human", "remove": )") + c.remove + "}");
        auto t = Resources::Load<Template>("Twice");
        ASSERT_TRUE(t && t->valid());
        EXPECT_TRUE(t->problems().empty());
        std::vector<std::string> names;
        // Looks at the merged JSON and builds no objects, so a failure here points at the merging
        // step itself.
        for (auto& child : t->root()["children"][0]["children"]) names.push_back(child.value("name", ""));
        EXPECT_EQ(names, c.left);
    }
}

TEST_F(TemplateTest, FieldsOfEveryValueTypeReadAndCloneAlike) {
    // One component with a value in each field that differs from its default, so a field that is
    // skipped cannot pass unnoticed. Size is given as a number because it has no name table.
    Write("Paint", R"({"components": [{"type": "TestPaint",
        "color": "#ff8000", "order": 3, "flip": true, "weight": 2.5, "label": "x",
        "mood": "Angry", "size": 1, "offset": {"x": 1, "y": 2}, "pivot": {"x": 1, "y": 2, "z": 3},
        "area": {"x": 0, "y": 1, "width": 2, "height": 3},
        "points": [{"x": 1, "y": 1}, {"x": 2, "y": 0}], "palette": ["#000000", {"r": 1, "g": 1, "b": 1}],
        "limits": {"lower": -30, "upper": 45},
        "sag": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2, "inTangent": 0}]}}]})");
    EXPECT_TRUE(Template::Validate("Paint").empty());
    GameObject* g = Instantiator::Instantiate("Paint");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->name, "Paint");  // the root is named after its file
    GameObject* copy = Instantiator::Clone(*g);
    // The built object and its clone go through the same checks, which holds reading from JSON and
    // copying from a live component to one result.
    for (auto* p : {g->GetComponent<TestPaint>(), copy->GetComponent<TestPaint>()}) {
        ASSERT_TRUE(p);
        // The two middle hex digits, 80, are 128 of 255.
        EXPECT_NEAR(p->color.g, 128 / 255.0f, 1e-6);
        EXPECT_EQ(p->order, 3);
        EXPECT_TRUE(p->flip);
        EXPECT_FLOAT_EQ(p->weight, 2.5f);
        EXPECT_EQ(p->label, "x");
        EXPECT_EQ(p->mood, Mood::Angry);
        EXPECT_EQ(p->size, Size::Large);
        EXPECT_EQ(p->offset, (Vector2{1, 2}));
        EXPECT_EQ(p->pivot, (Vector3{1, 2, 3}));
        EXPECT_EQ(p->area, (Rect{0, 1, 2, 3}));
        ASSERT_EQ(p->points.size(), 2u);
        EXPECT_EQ(p->points[1], (Vector2{2, 0}));
        ASSERT_EQ(p->palette.size(), 2u);
        // The second palette entry leaves out alpha, which then counts as 1.
        EXPECT_EQ(p->palette[1], (Color{1, 1, 1, 1}));
        EXPECT_FLOAT_EQ(p->limits.upper, 45);
        // Halfway from 0 to 2 with flat tangents gives 1. This also covers keys that leave out one
        // or both tangents.
        EXPECT_FLOAT_EQ(p->sag.Evaluate(0.5f), 1.0f);
    }
    // Enums with a name table write their name and read back from a number too.
    EXPECT_EQ(ComponentRegistry::WriteFields(*g->GetComponent<TestPaint>())["mood"], "Angry");
    TestPaint* p = copy->GetComponent<TestPaint>();
    // Reads a single key into a live component; the number 0 is the first enumerator.
    EXPECT_TRUE(ComponentRegistry::ReadFields(*p, {{"mood", 0}}));
    EXPECT_EQ(p->mood, Mood::Calm);
}

// One faulty input with the problem expected from it. An empty node path stands for the root, and
// the message is a piece to look for, not the full text.
struct BadCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // the first is the one checked
    const char* nodePath;
    const char* message;
};

// Puts the brackets into a field value deep in a node. The brackets and the closing text balance,
// so the JSON is well formed and only its depth can be refused.
std::string Nested(int depth) {
    std::string s = "{\"children\": [{\"name\": \"a\", \"components\": [{\"type\": \"TestPaint\", \"points\": ";
    return s + std::string(depth, '[') + std::string(depth, ']') + "}]}]}";
}

// Thirteen files, where C0 leads to C1 and so on to C12, which has no base. The chain therefore
// ends properly, with no cycle and no absent file, and its length of 12 steps is the only fault.
std::vector<std::pair<std::string, std::string>> LongChain() {
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 12; ++i)
        files.push_back({"C" + std::to_string(i), "{\"base\": \"C" + std::to_string(i + 1) + "\"}"});
    files.push_back({"C12", "{}"});
    return files;
}

TEST_F(TemplateTest, BadTemplatesAreReportedWithPathsAndNeverThrow) {
    // The number cases use values that are valid JSON but too large for the field: 1e10 for an
    // int, 18446744073709551615 for a signed 64-bit step on the way to it, and 1e39 for a float,
    // which ends near 3.4e38. The file that is too large has as many letters as the limit allows
    // bytes, and the text around them takes it over.
    const std::vector<BadCase> cases = {
        {"unknown type",
         {{"T", R"({"children": [{"name": "a", "components": [{"type": "Nope"}]}]})"}},
         "a",
         "unknown component type \"Nope\""},
        {"unknown field",
         {{"T", R"({"components": [{"type": "TestPaint", "colour": "#fff000"}]})"}},
         "",
         "unknown field \"colour\""},
        {"wrong field type",
         {{"T",
           R"({"children": [{"name": "a", "children": [{"name": "b", "components": [{"type": "TestPaint", "order": "x"}]}]}]})"}},
         "a/b",
         "field \"order\" of TestPaint has the wrong type"},
        {"bad colour", {{"T", R"({"components": [{"type": "TestPaint", "color": "#12"}]})"}}, "", "\"color\""},
        {"unknown enum name", {{"T", R"({"components": [{"type": "TestPaint", "mood": "Sad"}]})"}}, "", "Sad"},
        {"wrong node value", {{"T", R"({"active": 1, "layer": "NoSuchLayer"})"}}, "", "\"active\""},
        {"base cycle", {{"A", R"({"base": "B"})"}, {"B", R"({"base": "A"})"}}, "", "base cycle: A -> B -> A"},
        {"base chain too long", LongChain(), "", "base chain deeper than"},
        {"missing base", {{"T", R"({"base": "Nowhere"})"}}, "", "missing base template \"Nowhere\""},
        {"missing override path",
         {{"T", R"({"base": "Humans/Human", "overrides": {"body/tail": {}}})"}},
         "body/tail",
         "override of a node the base does not have"},
        {"missing removal path", {{"T", R"({"base": "Humans/Human", "remove": ["wing"]})"}}, "wing", "removal"},
        {"truncated JSON", {{"T", R"({"children": [{"name": "a")"}}, "", "malformed JSON"},
        {"JSON too deep", {{"T", Nested(100)}}, "", "nested deeper than"},
        {"file too large",
         {{"T", "{\"tag\": \"" + std::string(Template::kMaxFileBytes, 'x') + "\"}"}},
         "",
         "larger than"},
        {"not an object", {{"T", "[1, 2]"}}, "", "must be a JSON object"},
        // Numbers a field's type cannot hold are content errors, never converted.
        {"integer field beyond int",
         {{"T", R"({"components": [{"type": "TestPaint", "order": 1e10}]})"}},
         "",
         "field \"order\" of TestPaint is out of range"},
        {"integer field far below",
         {{"T", R"({"components": [{"type": "TestPaint", "order": -1e300}]})"}},
         "",
         "\"order\" of TestPaint is out of range"},
        {"integer field beyond 64 bits",
         {{"T", R"({"components": [{"type": "TestPaint", "order": 18446744073709551615}]})"}},
         "",
         "\"order\" of TestPaint is out of range"},
        {"enum number beyond its type",
         {{"T", R"({"components": [{"type": "TestPaint", "size": 1e12}]})"}},
         "",
         "\"size\" of TestPaint is out of range"},
        {"real field beyond float",
         {{"T", R"({"components": [{"type": "TestPaint", "weight": 1e300}]})"}},
         "",
         "\"weight\" of TestPaint is out of range"},
        {"vector member beyond float",
         {{"T", R"({"components": [{"type": "TestPaint", "offset": {"x": 1, "y": -1e39}}]})"}},
         "",
         "\"offset\" of TestPaint is out of range"},
        {"position beyond float", {{"T", R"({"transform": {"position": {"x": 1e39}}})"}}, "", "\"position\""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Many cases reuse the name T, so the template of the case before must be forgotten. Files
        // of earlier cases stay in the folder; a case relies only on those it writes itself and on
        // the Humans files from SetUp.
        Resources::ClearCache();
        for (auto& [path, text] : c.files) Write(path, text);
        // The check starts from the first file, which is why the cycle is reported as A -> B -> A
        // and not from B.
        const std::string path = c.files.front().first;
        std::vector<TemplateProblem> problems;
        ASSERT_NO_THROW(problems = Template::Validate(path));
        // One problem must match both the node path and the piece of text. Further problems are
        // allowed, as one bad template may give several.
        auto hit = std::find_if(problems.begin(), problems.end(), [&](const TemplateProblem& p) {
            return p.nodePath == c.nodePath && p.message.find(c.message) != std::string::npos;
        });
        // Gathers everything that was reported, so a failed match shows what came instead.
        std::string all;
        for (auto& p : problems) all += p.ToString() + "\n";
        EXPECT_TRUE(hit != problems.end()) << all;

        // Instantiating logs the problems once and builds what is sound.
        LogCounter log;
        // The returned object is not looked at, since what can still be built differs from case to
        // case. What matters is that nothing is thrown and at least one error is logged.
        ASSERT_NO_THROW(Instantiator::Instantiate(path));
        uint64_t logged = log.errors();
        EXPECT_GE(logged, 1u);
        // The cache is left alone between the two calls, so this one uses the template already
        // loaded and the error count must not rise.
        Instantiator::Instantiate(path);
        EXPECT_EQ(log.errors(), logged);
    }
}

TEST_F(TemplateTest, PartlyBadTemplateStillBuildsItsSoundParts) {
    // Two faults beside good content: a component of unknown type and one field with text where a
    // number belongs.
    Write("T", R"({"components": [{"type": "Nope"}, {"type": "TestPaint", "order": "x", "label": "kept"}],
                   "children": [{"name": "child"}]})");
    GameObject* g = Instantiator::Instantiate("T");
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->GetComponent<TestPaint>());
    EXPECT_EQ(g->GetComponent<TestPaint>()->label, "kept");
    // The faulty field keeps its default of 0 while its neighbour label is still read, so one bad
    // value does not cost the whole component.
    EXPECT_EQ(g->GetComponent<TestPaint>()->order, 0);
    EXPECT_EQ(g->childCount(), 1);
    // One problem for the type and one for the field. An absent template is itself a problem to
    // Validate, while Load answers it with null.
    EXPECT_EQ(Template::Validate("T").size(), 2u);
    EXPECT_EQ(Template::Validate("Absent").front().message, "no such template");
    EXPECT_FALSE(Resources::Load<Template>("Absent"));
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndClampedEnds) {
    AnimationCurve flat;
    // A curve without keys gives 0 at any time, with no special call needed before Evaluate.
    EXPECT_EQ(flat.Evaluate(3), 0);
    AnimationCurve smooth({{1, 1, 0, 0}, {0, 0, 0, 0}});  // keys sorted on construction
    // Outside the first and last key the end values hold; the curve is not extended.
    EXPECT_FLOAT_EQ(smooth.Evaluate(-5), 0);
    EXPECT_FLOAT_EQ(smooth.Evaluate(5), 1);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    // With flat tangents the value is 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);  // smoothstep with flat tangents
    // From (0, 0) to (2, 4) the slope is 2, so the times 0.5 and 1.5 give 1 and 3.
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3);
    // The new key lies between the two existing ones by time, so it must be put in order and not
    // just appended.
    line.AddKey({1, 0, 0, 0});  // a dip in the middle
    EXPECT_FLOAT_EQ(line.Evaluate(1), 0);
    // A bare list of keys is read too, besides the object with "keys" used in the template above.
    // Between equal values, keys written without tangents must stay flat, so 0.3 still gives 2.
    AnimationCurve parsed =
        nlohmann::json::parse(R"([{"time": 0, "value": 2}, {"time": 1, "value": 2}])").get<AnimationCurve>();
    EXPECT_FLOAT_EQ(parsed.Evaluate(0.3f), 2);
}

}  // namespace
