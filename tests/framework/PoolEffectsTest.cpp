/*
 * Checks the timed components that pooled effects carry. Templates come from inline JSON, the
 * engine is stepped in fixed 0.02 s frames, and the results are read from active flags, instance
 * names and the pool itself. Spawning the same template again and comparing pointers tells an
 * object that went back to its pool from one that was merely switched off. The pool is static
 * state, so it is cleared inside the engine's set-up and tear-down for every test.
 */
#include <gtest/gtest.h>

#include "framework/AutoDeSpawn.h"
#include "framework/AutoDisable.h"
#include "framework/MySpawnParticle.h"
#include "framework/SimplePool.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

using namespace VexaFramework;
using Platform::GameObject;
using Platform::Vector3;

namespace {

class PoolEffectsTest : public Testing::EngineFixture {
protected:
    static constexpr float kFrame = 0.02f;
    void SetUp() override {
        EngineFixture::SetUp();
        SimplePool::Clear();
    }
    void TearDown() override {
        SimplePool::Clear();
        EngineFixture::TearDown();
    }
    static std::shared_ptr<const Platform::Template> Make(const char* json) {
        return Platform::Template::FromText("Test/Effect", json);
    }
};

// Returned early by other code, then handed out again: the first delay must not cut the
// second use short.
TEST_F(PoolEffectsTest, AutoDeSpawnReturnedEarlyIsNotReturnedAgainByItsOldDelay) {
    auto spark = Make(R"({"name": "Spark", "components": [{"type": "AutoDeSpawn", "timeDelay": 1}]})");
    GameObject* s = SimplePool::Spawn(spark, Vector3{});
    Step(25, kFrame);  // 0.5 s
    SimplePool::Despawn(s);
    ASSERT_EQ(SimplePool::Spawn(spark, Vector3{}), s);
    Step(35, kFrame);  // 1.2 s after the first spawn, 0.7 s into the second
    EXPECT_TRUE(s->activeSelf());
    // 55 frames into the second use is 1.1 s, just past its own 1 s delay.
    Step(20, kFrame);
    EXPECT_FALSE(s->activeSelf());
    EXPECT_EQ(SimplePool::Spawn(spark, Vector3{}), s);  // it went back to its pool
}

TEST_F(PoolEffectsTest, AutoDisableDeactivatesWithoutReturningAndRestartsEachActivation) {
    auto flash = Make(R"({"name": "Flash", "components": [{"type": "AutoDisable", "timeDelay": 0.5}]})");
    GameObject* f = SimplePool::Spawn(flash, Vector3{});
    // 30 frames make 0.6 s, past the 0.5 s delay.
    Step(30, kFrame);
    EXPECT_FALSE(f->activeSelf());
    EXPECT_NE(SimplePool::Spawn(flash, Vector3{}), f);  // not on the free stack
    // Activating by hand, without the pool, must start a full delay again: still on after 20
    // frames (0.4 s), off after 30 (0.6 s).
    f->SetActive(true);
    Step(20, kFrame);
    EXPECT_TRUE(f->activeSelf());
    Step(10, kFrame);
    EXPECT_FALSE(f->activeSelf());
}

TEST_F(PoolEffectsTest, SpawnParticleEmitsCountTimesAtItsInterval) {
    // Equal minimum and maximum fix the number of emissions at 4.
    auto emitter = Make(R"({"name": "Emitter",
        "components": [{"type": "ParticleSystem", "radius": 0.5, "playOnAwake": false},
                       {"type": "MySpawnParticle", "minEmision": 4, "maxEmision": 4}],
        "children": [{"name": "point"}]})");
    auto dot = Make(R"({"name": "Dot"})");
    GameObject* e = SimplePool::Spawn(emitter, Vector3{});
    auto* spawner = e->GetComponent<MySpawnParticle>();
    ASSERT_NE(spawner, nullptr);
    spawner->particlePrefab = dot;
    spawner->Play(0);
    EXPECT_TRUE(spawner->isPlaying);
    // Dots are not returned during the test, so the number in the newest one's name is the count
    // emitted so far.
    auto dots = [&] {
        GameObject* last = SimplePool::GetLastActiveobj(dot.get());
        return last ? last->name : std::string();
    };
    EXPECT_EQ(dots(), "Dot (1)");
    Step(13, kFrame);  // 0.26 s
    EXPECT_EQ(dots(), "Dot (2)");
    // 39 frames in all, 0.78 s: three intervals of at most 0.26 s have passed since the first dot,
    // which came at once.
    Step(26, kFrame);
    EXPECT_EQ(dots(), "Dot (4)");
    // Another 0.4 s would show a fifth dot if the spawner did not stop by itself.
    Step(20, kFrame);
    EXPECT_EQ(dots(), "Dot (4)");
    EXPECT_FALSE(spawner->isPlaying);
}

}  // namespace
