/*
 * Places lamps from their templates and checks two things: that switching changes the light object
 * and the stored Active state together, and which hits break a lamp. The second check is a table,
 * where a row holds a hit function and the verdict expected from it. Every row gets a new lamp,
 * takes its hit, and is judged at once and again after one frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/playfield/MaterialFixture.h"
#include "world/BaseCathodeLight.h"

using namespace Tumbleworks;
using Platform::GameObject;

namespace {

class BaseCathodeLightTest : public Testing::MaterialFixture {};

TEST_F(BaseCathodeLightTest, SwitchesItsLightOnAndOff) {
    for (ObjectID id : {ObjectID::BlueCathodeLight, ObjectID::RedCathodeLight}) {
        auto* lamp = Make<BaseCathodeLight>(id);
        ASSERT_NE(lamp, nullptr);
        GameObject* light = lamp->goActive.Get();
        ASSERT_NE(light, nullptr);
        EXPECT_FALSE(light->activeSelf()) << "off when placed";
        lamp->Active();
        EXPECT_TRUE(light->activeSelf());
        EXPECT_TRUE(lamp->GetStateAction(ActionObjectType::Active));
        lamp->Deactive();
        EXPECT_FALSE(light->activeSelf());
        EXPECT_FALSE(lamp->GetStateAction(ActionObjectType::Active));
    }
}

struct LampCase {
    const char* name;
    // The argument type is fixed here, so the generic lambdas in the table below are compiled for
    // BaseCathodeLight.
    std::function<void(BaseCathodeLight&)> hit;
    bool broken;
};

class LampCases : public BaseCathodeLightTest, public ::testing::WithParamInterface<LampCase> {};

// A lamp breaks above an impulse of 80 and at any bullet or blast, once; it leaves its effect
// and stays in the registry.
TEST_P(LampCases, BreaksByItsRules) {
    auto* lamp = Make<BaseCathodeLight>(ObjectID::BlueCathodeLight);
    ASSERT_NE(lamp, nullptr);
    // Taken before the hit, because a broken lamp is gone a frame later and this reference is what
    // Gone is asked about.
    Platform::Ref<GameObject> ref = lamp->gameObject();
    GetParam().hit(*lamp);
    EXPECT_EQ(lamp->IsBroken(), GetParam().broken);
    EXPECT_EQ(CountLive("CathodeBreakEffect"), GetParam().broken ? 1 : 0);
    EXPECT_TRUE(field().FindEntry(lamp->gameObject()));
    Frames(1);
    EXPECT_EQ(Gone(ref.Get()), GetParam().broken);
}

INSTANTIATE_TEST_SUITE_P(
    Hits, LampCases,
    ::testing::Values(LampCase{"ImpulseOf80", [](auto& l) { l.OnImpact(80); }, false},
                      LampCase{"ImpulseAbove80", [](auto& l) { l.OnImpact(80.5f); }, true},
                      LampCase{"Bullet", [](auto& l) { l.TakeDamage(0.1f, {}, SourceTakeDamage::Bullet); }, true},
                      LampCase{"Blast", [](auto& l) { l.TakeDamage(1, {}, SourceTakeDamage::Explosion); }, true},
                      LampCase{"BladeOrSaw", [](auto& l) { l.TakeDamage(1000, {}, SourceTakeDamage::Trigger); }, false},
                      LampCase{"TwiceOneEffect",
                               [](auto& l) {
                                   // The bullet already breaks the lamp, so the impact of 500
                                   // meets a broken one and must not add a second effect.
                                   l.TakeDamage(1, {}, SourceTakeDamage::Bullet);
                                   l.OnImpact(500);
                               },
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
