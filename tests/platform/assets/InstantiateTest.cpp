/*
 * Checks how object trees are built from templates, copied from live objects and loaded as scenes.
 * The probes in each tree append their callbacks to the shared trace and note what already existed
 * when they woke, so a test can compare the whole order at once. Outside a batch the callbacks
 * have run by the time Instantiate or Clone returns; inside one they wait for ActivateTree, and a
 * scene load waits for the next Step. Tests clear the trace between phases, so each comparison
 * covers one action.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/assets/Instantiator.h"
#include "platform/assets/SceneLoader.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "tests/platform/assets/TemplateFixture.h"

using namespace Platform;
using namespace AssetsTest;

namespace {

// root > (mid > leaf), off (inactive) > offChild
const char* kTree = R"({
  "name": "root", "components": [{"type": "TestProbe", "id": "root"}],
  "children": [
    {"name": "mid", "components": [{"type": "TestProbe", "id": "mid"}],
     "children": [{"name": "leaf", "components": [{"type": "TestProbe", "id": "leaf"}, {"type": "TestPaint", "order": 7}]}]},
    {"name": "off", "active": false, "components": [{"type": "TestProbe", "id": "off"}],
     "children": [{"name": "offChild", "components": [{"type": "TestProbe", "id": "offChild"}]}]}
  ]
})";

// Adds the tree above as the template "Tree". The base SetUp must run first, because it creates
// the folder that Write puts files in.
class InstantiateTest : public TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        Write("Tree", kTree);
    }
};

// Allows a small error per axis, since world poses pass through rotation and scale arithmetic.
// Values that should arrive unchanged are compared exactly in the tests instead.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

// Each object is enabled right after it wakes, before the next object wakes; it is not one pass of
// Awake and then one of OnEnable. Three active probes give six entries.
TEST_F(InstantiateTest, TreeExistsBeforeCallbacksThenAwakeAndEnableInPreOrder) {
    GameObject* root = Instantiator::Instantiate("Tree");
    ASSERT_TRUE(root);
    // Everything ran before Instantiate returned; the inactive branch waits.
    EXPECT_EQ(trace, (std::vector<std::string>{"root.Awake", "root.OnEnable", "mid.Awake", "mid.OnEnable", "leaf.Awake",
                                               "leaf.OnEnable"}));
    // The argument true includes inactive objects, so the two probes that have not woken must be
    // skipped. The others must have seen all 5 nodes, the inactive ones included.
    for (auto* p : root->GetComponentsInChildren<TestProbe>(true)) {
        if (p->id == "off" || p->id == "offChild") continue;
        EXPECT_EQ(p->treeSizeAtAwake, 5) << p->id;
        EXPECT_TRUE(p->leafFieldAtAwake) << p->id;  // fields set before the first Awake
    }
    // Emptied so that the next comparison holds only what SetActive causes: waking the branch from
    // its top down.
    trace.clear();
    root->FindDeep("off")->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"off.Awake", "off.OnEnable", "offChild.Awake", "offChild.OnEnable"}));
}

// Closing the batch alone runs nothing; the callbacks start when the holder's tree is activated.
// The count of 6 is three active probes with two callbacks each.
TEST_F(InstantiateTest, InsideAnOpenBatchCallbacksWaitForTheTreeActivation) {
    engine->BeginBatch();
    GameObject* holder = GameObject::Create("holder");
    GameObject* root = Instantiator::Instantiate("Tree", holder);
    ASSERT_TRUE(root);
    EXPECT_TRUE(trace.empty());
    engine->EndBatch();
    EXPECT_TRUE(trace.empty());
    holder->ActivateTree();
    EXPECT_EQ(trace.front(), "root.Awake");
    EXPECT_EQ(trace.size(), 6u);
    holder->ActivateTree();  // already active: nothing again
    EXPECT_EQ(trace.size(), 6u);
}

TEST_F(InstantiateTest, PosesAtAPointOrUnderAParent) {
    // Members left out take neutral values: z of the position becomes 0, and y and z of the scale
    // become 1.
    Write("Posed", R"({"transform": {"position": {"x": 1, "y": 2}, "rotation": 30, "scale": {"x": -1}}})");
    auto t = Resources::Load<Template>("Posed");
    ASSERT_TRUE(t);

    // A given point and angle replace the template's position and rotation, while its scale of -1
    // on x stays.
    GameObject* atPoint = Instantiator::Instantiate(*t, Vector3{5, 6, 0}, 90);
    ExpectNear(atPoint->transform()->position(), {5, 6, 0});
    EXPECT_NEAR(atPoint->transform()->rotationZ(), 90, 1e-4);
    EXPECT_EQ(atPoint->transform()->localScale(), (Vector3{-1, 1, 1}));

    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    // With only a parent, the template's pose is taken as local. Under this parent it would stand
    // at (12, 4) in the world: 10 + 2 * 1 and 0 + 2 * 2.
    GameObject* local = Instantiator::Instantiate(*t, parent);
    EXPECT_EQ(local->parent(), parent);
    EXPECT_EQ(local->transform()->localPosition(), (Vector3{1, 2, 0}));
    EXPECT_FLOAT_EQ(local->transform()->localRotationZ(), 30);

    // With true the pose is meant for the world, so the parent's offset and scale have to be
    // undone: the local position becomes (-4.5, 1), from (1 - 10) / 2 and 2 / 2, and the local
    // scale is halved to give -1 and 1 again.
    GameObject* world = Instantiator::Instantiate(*t, parent, true);
    ExpectNear(world->transform()->position(), {1, 2, 0});
    EXPECT_NEAR(world->transform()->rotationZ(), 30, 1e-4);
    ExpectNear(world->transform()->lossyScale(), {-1, 1, 1});

    // A point given together with a parent is a world point too, so the object stands at the
    // origin and not at the parent's x of 10.
    GameObject* under = Instantiator::Instantiate(*t, Vector3{0, 0, 0}, 0, parent);
    ExpectNear(under->transform()->position(), {0, 0, 0});
    EXPECT_EQ(under->parent(), parent);
}

// The changes below differ from what the template says, so a copy made from the template instead
// of the live objects would fail the comparisons.
TEST_F(InstantiateTest, CloneCopiesTheLiveTreeAndItsState) {
    GameObject* original = Instantiator::Instantiate("Tree");
    original->transform()->SetPosition({3, 4, 0});
    original->transform()->SetRotationZ(45);
    GameObject* leaf = original->FindDeep("leaf");
    leaf->SetLayer(9);
    leaf->tag = "Blade";
    leaf->transform()->SetLocalPosition({0.5f, 0, 0});
    auto* paint = leaf->GetComponent<TestPaint>();
    paint->color = {0.25f, 0.5f, 0.75f, 1};
    paint->points = {{1, 2}};
    paint->SetEnabled(false);
    // Drops the original's own callbacks, so the trace compared below belongs to the copy alone.
    trace.clear();

    GameObject* copy = Instantiator::Clone(*original);
    ASSERT_TRUE(copy && copy != original);
    EXPECT_EQ(copy->parent(), nullptr);
    ExpectNear(copy->transform()->position(), {3, 4, 0});
    EXPECT_NEAR(copy->transform()->rotationZ(), 45, 1e-4);
    EXPECT_EQ(trace, (std::vector<std::string>{"root.Awake", "root.OnEnable", "mid.Awake", "mid.OnEnable", "leaf.Awake",
                                               "leaf.OnEnable"}));
    GameObject* leafCopy = copy->FindDeep("leaf");
    ASSERT_TRUE(leafCopy && leafCopy != leaf);
    EXPECT_EQ(leafCopy->parent()->name, "mid");
    EXPECT_EQ(leafCopy->layer(), 9);
    EXPECT_EQ(leafCopy->tag, "Blade");
    EXPECT_EQ(leafCopy->transform()->localPosition(), (Vector3{0.5f, 0, 0}));
    auto* paintCopy = leafCopy->GetComponent<TestPaint>();
    ASSERT_TRUE(paintCopy && paintCopy != paint);
    EXPECT_EQ(paintCopy->color, paint->color);
    EXPECT_EQ(paintCopy->points, paint->points);
    // Nothing changed this field on the original, so the 7 from the template has to survive the
    // copy as well.
    EXPECT_EQ(paintCopy->order, 7);
    EXPECT_FALSE(paintCopy->enabled());
    EXPECT_FALSE(copy->FindDeep("off")->activeSelf());
    EXPECT_FALSE(copy->FindDeep("off")->GetComponent<TestProbe>()->treeSizeAtAwake >= 0);  // not awoken yet

    // A copy under the original itself copies the tree as it was.
    GameObject* inner = Instantiator::Clone(*original, original);
    EXPECT_EQ(inner->parent(), original);
    EXPECT_EQ(inner->childCount(), 2);
}

TEST_F(InstantiateTest, SceneLoadsAsynchronouslyFromItsTemplate) {
    Write("Scenes/Home", R"({"children": [
        {"name": "Canvas", "components": [{"type": "TestProbe", "id": "canvas"}],
         "children": [{"name": "leaf", "components": [{"type": "TestPaint", "order": 7}]}]},
        {"name": "Main Camera", "components": [{"type": "TestProbe", "id": "camera"}]}]})");
    // A root of the scene before the load. The count of 2 further down proves that it was replaced
    // and not kept beside the new roots.
    GameObject::Create("old");
    auto op = SceneLoader::LoadSceneAsync("Home");
    int completed = 0;
    // Registered while the load is still pending, so it must run once, during the Step that
    // finishes the load.
    op->OnCompleted([&] { ++completed; });
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1);
    EXPECT_TRUE(op->error().empty());
    EXPECT_EQ(completed, 1);
    Scene& s = engine->activeScene();
    EXPECT_EQ(s.name(), "Home");
    ASSERT_EQ(s.rootCount(), 2);
    EXPECT_EQ(s.roots()[0]->name, "Canvas");
    // Roots are built together: the first one woke up with the last one already there.
    EXPECT_EQ(trace, (std::vector<std::string>{"canvas.Awake", "canvas.OnEnable", "camera.Awake", "camera.OnEnable"}));
    EXPECT_EQ(engine->Find("Canvas")->GetComponent<TestProbe>()->sceneRootsAtAwake, 2);
    EXPECT_TRUE(engine->Find("Canvas")->GetComponent<TestProbe>()->leafFieldAtAwake);

    // Only one load can be pending. The first of these two ends at once with an error and the
    // second waits for the next Step.
    auto replaced = SceneLoader::LoadSceneAsync("Home");
    auto missing = SceneLoader::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(replaced->isDone());  // a later load in the same frame takes its place
    EXPECT_FALSE(replaced->error().empty());
    EXPECT_FALSE(missing->isDone());
    Step();
    EXPECT_TRUE(missing->isDone());
    // The error names the path with its folder, since scene names are looked up under Scenes. The
    // failed load still leaves the active scene without roots: the old content is gone.
    EXPECT_NE(missing->error().find("Scenes/Nowhere"), std::string::npos);
    EXPECT_EQ(engine->activeScene().rootCount(), 0);
    int late = 0;
    missing->OnCompleted([&] { ++late; });  // already done: runs at once
    EXPECT_EQ(late, 1);
}

}  // namespace
