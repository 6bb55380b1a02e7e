#include <gtest/gtest.h>

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "humans/TitanSpeakerManController.h"
#include "platform/assets/Instantiator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "tests/humans/HumanFixture.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

class TitanSpeakerManTest : public Testing::HumanFixture {
protected:
    TitanSpeakerManController* Titan() {
        const std::string path = game->gameDataMgr->GetDataItem(ObjectID::TitanSpeakerMan).prefabPath;
        GameObject* g = Instantiator::Instantiate(path, Vector3{0, 0, 0}, 0);
        g->transform()->SetPosition({0, 1.62f * g->transform()->localScale().y, 0});
        auto* titan = g->GetComponent<TitanSpeakerManController>();
        titan->SetInitLayer(10);
        titan->EndDrag();
        Step(1);
        return titan;
    }
};

// Take-off stops the balance and hovers 3 above the ground below; a head upside down turns back
// 14.4 degrees on the first step; landing starts the balance again.
TEST_F(TitanSpeakerManTest, FlightUprightsTheHeadAndLandingRestartsTheBalance) {
    TitanSpeakerManController* titan = Titan();
    ASSERT_TRUE(titan->rigiBodyHeadHuman && titan->constantForceHead && titan->particleEngine);
    EXPECT_GT(titan->forceFlyingUp, titan->forceFlyingDown);
    EXPECT_TRUE(Tweens::IsPlaying(titan->tweenUpdateForceHead));
    titan->rigiBodyHeadHuman->SetRotation(180);
    titan->FLying();
    EXPECT_TRUE(titan->isUsingJetpack);
    EXPECT_FALSE(Tweens::IsPlaying(titan->tweenUpdateForceHead));
    EXPECT_NEAR(titan->targetHeightFlying, 3, 1e-3f);  // the ground's top is at 0
    EXPECT_NEAR(titan->rigiBodyHeadHuman->rotation(), 194.4f, 1e-2f);
    EXPECT_TRUE(titan->particleEngine->isPlaying());
    titan->StopFlying();
    EXPECT_FALSE(titan->isUsingJetpack);
    EXPECT_TRUE(Tweens::IsPlaying(titan->tweenUpdateForceHead));
    EXPECT_FALSE(titan->particleEngine->isPlaying());
}

// The engine push: toward the target 255 per unit of distance, the strong lift only below both
// the hover height and 0.2 above the target; without a target straight ahead.
TEST_F(TitanSpeakerManTest, TheEnginePushChasesAndNeverRisesAboveTheTarget) {
    TitanSpeakerManController* titan = Titan();
    titan->FLying();
    const float headY = titan->transform()->position().y, headX = titan->transform()->position().x;
    GameObject* target = GameObject::Create("target");
    struct Case {
        const char* what;
        bool hasTarget;
        float dx, dy;  // target from the head
        float hover;   // hover height from the head
        float fx;      // expected horizontal push
        bool strong;   // the strong lift
    };
    const Case cases[] = {
        {"low target, below hover: sinks toward it", true, 4, -1, 2, 4 * 255, false},
        {"high target, below hover: climbs", true, 10, 1, 2, 10 * 255, true},
        {"high target, above hover: sinks", true, 2, 1, -1, 2 * 255, false},
        {"just 0.1 above the target: climbs", true, 3, -0.1f, 2, 3 * 255, true},
        {"no target, below hover", false, 0, 0, 2, 255, true},
        {"no target, above hover", false, 0, 0, -1, 255, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        target->transform()->SetPosition({headX + c.dx, headY + c.dy, 0});
        titan->trTarget = c.hasTarget ? target->transform() : nullptr;
        titan->targetHeightFlying = headY + c.hover;
        float cnt = 0;
        titan->FlightStep(cnt, true);
        EXPECT_NEAR(titan->constantForceHead->force.x, c.fx, 1e-2f);
        EXPECT_FLOAT_EQ(titan->constantForceHead->force.y, c.strong ? titan->forceFlyingUp : titan->forceFlyingDown);
    }
}

// Every 3 s a coin toss: over many decisions it takes off and lands, sometimes stays the same;
// auto attack off lands it and stops the toss.
TEST_F(TitanSpeakerManTest, ACoinTossEveryThreeSecondsAndOffLands) {
    Random::Seed(45);
    TitanSpeakerManController* titan = Titan();
    titan->AutoAttack(true);
    Seconds(2.9f);
    EXPECT_FALSE(titan->isUsingJetpack);  // no decision before 3 s
    int flights = 0, landings = 0, repeats = 0;
    bool last = false;
    for (int i = 0; i < 16; ++i) {
        Seconds(3);
        bool flying = titan->isUsingJetpack;
        (flying ? flights : landings) += 1;
        if (i > 0 && flying == last) ++repeats;
        last = flying;
    }
    EXPECT_GT(flights, 0);
    EXPECT_GT(landings, 0);
    EXPECT_GT(repeats, 0);
    titan->AutoAttack(false);
    EXPECT_FALSE(titan->isUsingJetpack);
    EXPECT_FALSE(Tweens::IsPlaying(titan->tweenFrequeceFLy));
}

}  // namespace
