#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

using namespace Platform;

namespace {

// std::optional builds the second one where the first one was, as any allocator may.
TEST(IdentityTest, AnEngineAtAnEarlierOnesAddressHasANewEpoch) {
    EXPECT_EQ(Engine::CurrentEpoch(), 0u);
    std::optional<Engine> engine(std::in_place);
    const Engine* first = &*engine;
    const uint64_t epoch = engine->epoch();
    EXPECT_EQ(Engine::CurrentEpoch(), epoch);
    {
        Engine nested;
        EXPECT_GT(nested.epoch(), epoch);
        EXPECT_EQ(Engine::CurrentEpoch(), nested.epoch());
    }
    EXPECT_EQ(Engine::CurrentEpoch(), epoch);
    engine.reset();
    EXPECT_EQ(Engine::CurrentEpoch(), 0u);
    engine.emplace();
    ASSERT_EQ(&*engine, first);
    EXPECT_GT(engine->epoch(), epoch + 1);
}

TEST(IdentityTest, ObjectIdsAreNeverReused) {
    uint64_t id = 0;
    {
        Object gone;
        id = gone.instanceId();
    }
    Object later;  // most likely where the first one was
    EXPECT_GT(later.instanceId(), id);
    EXPECT_NE(Object().instanceId(), later.instanceId());
}

}  // namespace
