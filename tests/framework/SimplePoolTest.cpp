/*
 * Checks how the pool makes, reuses and gives up instances of a template or of a live object.
 * Spawn takes the most recently returned instance if there is one and otherwise builds a new one,
 * numbered in its name, so names and pointers together show which happened. Pools belong to an
 * engine, and clearing them cuts their tie to instances that are still out.
 */
#include <gtest/gtest.h>

#include <optional>

#include "framework/SimplePool.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/support/EngineFixture.h"

using namespace VexaFramework;
using Platform::GameObject;
using Platform::Vector3;

namespace {

class SimplePoolTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SimplePool::Clear();
        bullet = Platform::Template::FromText("Test/Bullet", R"({"name": "Bullet", "children": [{"name": "tip"}]})");
        ASSERT_TRUE(bullet && bullet->valid());
    }
    void TearDown() override {
        SimplePool::Clear();
        EngineFixture::TearDown();
    }
    // Its address identifies the pool, so a test must keep using this same template; another built
    // from equal text would be a different key.
    std::shared_ptr<const Platform::Template> bullet;
};

TEST_F(SimplePoolTest, NamesNewInstancesAndReusesTheLastReturned) {
    GameObject* a = SimplePool::Spawn(bullet, Vector3{1, 0, 0});
    GameObject* b = SimplePool::Spawn(bullet, Vector3{2, 0, 0});
    GameObject* c = SimplePool::Spawn(bullet, Vector3{3, 0, 0});
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->name, "Bullet (1)");
    EXPECT_EQ(b->name, "Bullet (2)");
    EXPECT_EQ(c->name, "Bullet (3)");
    EXPECT_EQ(SimplePool::GetLastActiveobj(bullet.get()), c);
    SimplePool::Despawn(b);
    // If the second return were stacked as well, two later spawns would be given the same object.
    SimplePool::Despawn(b);  // twice: kept once
    EXPECT_FALSE(b->activeSelf());
    // So null does not mean that no instance is out, only that none has been spawned since the
    // last return.
    EXPECT_EQ(SimplePool::GetLastActiveobj(bullet.get()), nullptr);  // a and c are still out
    // Reuse applies the new position and rotation, so nothing of the earlier placement remains.
    GameObject* again = SimplePool::Spawn(bullet, Vector3{5, 6, 0}, 30);
    EXPECT_EQ(again, b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(b->transform()->position(), (Vector3{5, 6, 0}));
    EXPECT_FLOAT_EQ(b->transform()->rotationZ(), 30);
    GameObject* fresh = SimplePool::Spawn(bullet, Vector3{});
    EXPECT_EQ(fresh->name, "Bullet (4)");  // the stack held b once
}

TEST_F(SimplePoolTest, DestroysObjectsThatNoPoolMadeAndSkipsDestroyedFreeInstances) {
    GameObject* stray = GameObject::Create("Stray");
    SimplePool::Despawn(stray);
    EXPECT_EQ(LogCount("Object 'Stray' wasn't spawned from a pool. Destroying it instead."), 1u);
    EXPECT_EQ(warnings(), 1u);
    SimplePool::Despawn(nullptr);
    GameObject* a = SimplePool::Spawn(bullet, Vector3{});
    SimplePool::Despawn(a);
    // Destroyed while it lies on the free stack. Spawn must skip the dead entry and build a new
    // instance, which is why the name below ends in 2.
    engine->Destroy(a);
    // A frame has to run before the destroyed objects are looked for.
    Step();
    EXPECT_EQ(engine->Find("Stray"), nullptr);
    GameObject* b = SimplePool::Spawn(bullet, Vector3{});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, "Bullet (2)");
}

TEST_F(SimplePoolTest, CopiesOfALiveObjectAndSpawningUnderAParent) {
    GameObject* source = GameObject::Create("Sound");
    source->SetActive(false);
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* copy = SimplePool::Spawn(source, Vector3{});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Sound (1)");
    // The source is inactive, but a spawned copy is switched on.
    EXPECT_TRUE(copy->activeSelf());
    GameObject* child = SimplePool::Spawn(bullet, parent->transform());
    EXPECT_EQ(child->parent(), parent);
    // The parent stands at x = 10, so keeping the world position gives the child a local x of -10.
    EXPECT_EQ(child->transform()->position(), (Vector3{0, 0, 0}));  // world position kept
    EXPECT_EQ(SimplePool::Spawn(std::shared_ptr<const Platform::Template>(), Vector3{}), nullptr);
}

// Each engine has pools of its own (the next one here is built where the last one was), and an
// instance whose pool was cleared is destroyed like one that no pool made.
TEST_F(SimplePoolTest, PoolsGoWithTheirEngineAndClearedOnesHandNothingBack) {
    std::optional<Platform::Engine> other(std::in_place);
    GameObject* first = SimplePool::Spawn(bullet, Vector3{});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Bullet (1)");
    other.reset();
    // Built in the same storage and so at the same address as the last engine. Pools matched by
    // address alone would survive here, and the name would be "Bullet (2)".
    other.emplace();
    GameObject* again = SimplePool::Spawn(bullet, Vector3{});
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name, "Bullet (1)");
    EXPECT_EQ(SimplePool::GetLastActiveobj(bullet.get()), again);

    SimplePool::Clear();
    EXPECT_EQ(SimplePool::GetLastActiveobj(bullet.get()), nullptr);
    // The instance outlived its pool, so this warns and destroys it instead of keeping it for
    // reuse.
    SimplePool::Despawn(again);
    EXPECT_EQ(warnings(), 1u);
    // The instance lives in this engine, not the fixture's, so this is the one that must run a
    // frame.
    other->Frame(1.0f / 50.0f);
    EXPECT_EQ(other->Find("Bullet (1)"), nullptr);
    EXPECT_EQ(SimplePool::Spawn(bullet, Vector3{})->name, "Bullet (1)");
}

}  // namespace
