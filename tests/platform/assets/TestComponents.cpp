/*
 * Records into an optional list which callbacks a probe component receives and what the object
 * tree looked like when it woke, so that tests can check both order and completeness. The field
 * descriptions and the registration at the end tie the component classes and their members to
 * names, which is what lets data refer to them.
 */
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/platform/assets/TemplateFixture.h"

namespace AssetsTest {

// Null means that nothing is recorded; whoever points it at a vector has to keep that vector alive
// while callbacks can still run.
std::vector<std::string>* g_trace = nullptr;

namespace {
void Trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}
int CountTree(const Platform::GameObject& g) {
    int n = 1;
    for (auto& c : g.children()) n += CountTree(*c);
    return n;
}
}  // namespace

void TestProbe::Awake() {
    Trace(id + ".Awake");
    Platform::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    // Counted from the topmost ancestor, so parents and siblings are included: a root with two
    // childless children gives 3.
    treeSizeAtAwake = CountTree(*root);
    sceneRootsAtAwake = Platform::Engine::Get().activeScene().rootCount();
    // Without a "leaf" object or a TestPaint on it, leafFieldAtAwake keeps its earlier value.
    if (auto* leaf = root->FindDeep("leaf"))
        if (auto* p = leaf->GetComponent<TestPaint>()) leafFieldAtAwake = p->order == 7;
}
void TestProbe::OnEnable() { Trace(id + ".OnEnable"); }
void TestProbe::OnDisable() { Trace(id + ".OnDisable"); }

}  // namespace AssetsTest

using AssetsTest::TestPaint;
using AssetsTest::TestProbe;

void TestPaint::DescribeType(Platform::ComponentTypeBuilder<TestPaint>& t) {
    t.Field("color", &TestPaint::color)
        .Field("order", &TestPaint::order)
        .Field("flip", &TestPaint::flip)
        .Field("weight", &TestPaint::weight)
        .Field("label", &TestPaint::label)
        .Field("mood", &TestPaint::mood)
        .Field("size", &TestPaint::size)
        .Field("offset", &TestPaint::offset)
        .Field("pivot", &TestPaint::pivot)
        .Field("area", &TestPaint::area)
        .Field("points", &TestPaint::points)
        .Field("palette", &TestPaint::palette)
        .Field("limits", &TestPaint::limits)
        .Field("sag", &TestPaint::sag);
}

void TestProbe::DescribeType(Platform::ComponentTypeBuilder<TestProbe>& t) { t.Field("id", &TestProbe::id); }

void AssetsTest::RegisterTestComponents() {
    Platform::RegisterComponentType<TestPaint>("TestPaint");
    Platform::RegisterComponentType<TestProbe>("TestProbe");
}
