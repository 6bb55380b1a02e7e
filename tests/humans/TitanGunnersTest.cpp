#include <gtest/gtest.h>

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "humans/TitanClockManController.h"
#include "humans/TitanFanManController.h"
#include "humans/TitanGunManController.h"
#include "platform/assets/Instantiator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/IGunSeparate.h"
#include "tests/humans/HumanFixture.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

/// A built-in gun that counts what its carrier tells it.
class GunProbe : public IGunSeparate {
public:
    int actives = 0, holds = 0, stops = 0, flashes = 0;
    void Active() override { ++actives; }
    void HoldActive() override { ++holds; }
    void StopHoldActive() override { ++stops; }
    void UpdateMuzzleFlashRotation() override { ++flashes; }
};

class TitanGunnersTest : public Testing::HumanFixture {
protected:
    template <class T>
    T* Titan(ObjectID id) {
        const std::string path = game->gameDataMgr->GetDataItem(id).prefabPath;
        GameObject* g = Instantiator::Instantiate(path, Vector3{0, 0, 0}, 0);
        g->transform()->SetPosition({0, 1.62f * g->transform()->localScale().y, 0});
        auto* titan = g->GetComponent<T>();
        titan->SetInitLayer(10);
        titan->EndDrag();
        return titan;
    }
    static float Torque(HumanController* h, bool front) {
        ConstantForce2D* f = h->GetConstantForce({BodyType::Hand, front});
        return f ? f->torque : 0;
    }
    GunProbe front, back;
};

// Auto attack fires both hand guns and pushes both arms toward the side faced; a turn while
// attacking re-aims the arms and turns the flashes, a turn while idle only turns the flashes.
// A torn-off hand's missing force is skipped when auto attack starts.
TEST_F(TitanGunnersTest, ClockTitanArmsFollowItsFacingWhileAttacking) {
    auto* titan = Titan<TitanClockManController>(ObjectID::TitanClockMan);
    ASSERT_EQ(titan->handGuns.size(), 2u);
    titan->handGuns = {&front, &back};
    Step(1);
    titan->AutoAttack(true);
    EXPECT_EQ(front.holds + back.holds, 2);
    EXPECT_FLOAT_EQ(Torque(titan, true), titan->forceHandup);
    EXPECT_FLOAT_EQ(Torque(titan, false), titan->forceHandup);
    titan->FlipAllPart(false);
    EXPECT_FLOAT_EQ(Torque(titan, true), -titan->forceHandup);
    EXPECT_EQ(front.flashes + back.flashes, 2);
    titan->AutoAttack(false);
    EXPECT_EQ(front.stops + back.stops, 2);
    EXPECT_FLOAT_EQ(Torque(titan, false), 0);
    titan->FlipAllPart(true);
    EXPECT_FLOAT_EQ(Torque(titan, true), 0);
    EXPECT_EQ(front.flashes + back.flashes, 4);

    Engine::Get().Destroy(titan->GetConstantForce({BodyType::Hand, true}));
    Step(1);
    titan->AutoAttack(true);  // the front hand's force is gone
    EXPECT_FLOAT_EQ(Torque(titan, false), titan->forceHandup);
    titan->Dead();
    EXPECT_FALSE(titan->isAutoAttack);
    EXPECT_GE(front.stops, 3);
}

// Enabled with four glows: hidden at once, the fourth shown after 0.75 s, the first after 3 s;
// at death they go out from the first, 0.3 s apart; its front gun holds while it attacks.
TEST_F(TitanGunnersTest, FanTitanLightsItsEngineFromTheLastGlow) {
    auto* titan = Titan<TitanFanManController>(ObjectID::TitanFanMan);
    ASSERT_EQ(titan->engineGlow.size(), 4u);
    ASSERT_NE(titan->gunFront, nullptr);
    titan->gunFront = &front;
    auto shown = [titan](size_t i) { return titan->engineGlow[i]->enabled(); };
    Step(1);
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(shown(i));
    Seconds(0.7f);  // 0.72 s since enabling
    EXPECT_FALSE(shown(3));
    Seconds(0.06f);
    EXPECT_TRUE(shown(3));
    EXPECT_FALSE(shown(0));
    Seconds(2.2f);  // 2.98 s
    EXPECT_FALSE(shown(0));
    Seconds(0.1f);
    EXPECT_TRUE(shown(0));

    titan->AutoAttack(true);
    EXPECT_EQ(front.holds, 1);
    titan->AutoAttack(false);
    EXPECT_EQ(front.stops, 1);
    titan->Dead();
    EXPECT_EQ(front.stops, 2);
    Seconds(0.32f);
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(shown(1));
    Seconds(0.9f);
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(shown(i));
}

// The in-gun glows fade in from nothing at every start and stay lit when auto attack stops; at
// death every body glow fades out in 0.5 s.
TEST_F(TitanGunnersTest, GunTitanGlowsLightAtEveryStartAndFadeAtDeath) {
    auto* titan = Titan<TitanGunManController>(ObjectID::TitanGunMan);
    ASSERT_EQ(titan->glowInGun.size(), 4u);
    ASSERT_EQ(titan->allGlow.size(), 12u);
    ASSERT_NE(titan->gunnose, nullptr);
    titan->gunnose = &front;
    Step(1);
    SpriteRenderer* glow = titan->glowInGun[0].Get();
    titan->AutoAttack(true);
    EXPECT_EQ(front.holds, 1);
    EXPECT_TRUE(glow->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(glow->color.a, 0);
    Seconds(0.52f);
    EXPECT_FLOAT_EQ(glow->color.a, 1);
    titan->AutoAttack(false);
    EXPECT_EQ(front.stops, 1);
    Seconds(1);
    EXPECT_FLOAT_EQ(glow->color.a, 1);
    titan->AutoAttack(true);
    EXPECT_FLOAT_EQ(glow->color.a, 0);  // restarted from nothing
    Seconds(0.26f);
    EXPECT_GT(glow->color.a, 0.3f);
    EXPECT_LT(glow->color.a, 0.7f);

    titan->Dead();
    SpriteRenderer* seam = titan->allGlow[0].Get();
    EXPECT_FLOAT_EQ(seam->color.a, 1);
    Seconds(0.52f);
    EXPECT_FLOAT_EQ(seam->color.a, 0);
}

}  // namespace
