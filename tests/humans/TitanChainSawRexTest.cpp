#include <gtest/gtest.h>

#include <set>

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/TransformExtension.h"
#include "humans/HandChainSawRexController.h"
#include "humans/TitanChainSawRexController.h"
#include "platform/assets/Instantiator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/ISawSeparate.h"
#include "tests/humans/HumanFixture.h"

using namespace Platform;
using namespace Tumbleworks;
using VexaFramework::TransformExtension;

namespace {

/// A built-in saw that counts what its carrier tells it.
class SawProbe : public ISawSeparate {
public:
    int ons = 0, offs = 0, enters = 0, exits = 0;
    void SetSawPara(float, float) override {}
    void TurnOn() override { ++ons; }
    void TurnOff() override { ++offs; }
    void InheritOnCollisionEnter2D(Collision2D&) override { ++enters; }
    void InheritOnCollisionStay2D(Collision2D&) override {}
    void InheritOnCollisionExit2D(Collision2D&) override { ++exits; }
};

class TitanChainSawRexTest : public Testing::HumanFixture {
protected:
    TitanChainSawRexController* Titan() {
        const std::string path = game->gameDataMgr->GetDataItem(ObjectID::TitanChainsawRex).prefabPath;
        GameObject* g = Instantiator::Instantiate(path, Vector3{0, 0, 0}, 0);
        g->transform()->SetPosition({0, 1.62f * g->transform()->localScale().y, 0});
        auto* titan = g->GetComponent<TitanChainSawRexController>();
        titan->SetInitLayer(10);
        titan->EndDrag();
        Step(1);
        return titan;
    }
    /// The three saws replaced by probes, the hands' forwarders too.
    void Probe(TitanChainSawRexController* titan) {
        titan->chainSaws = {&head, &front, &back};
        for (auto [name, saw] : {std::pair{"HandFront", &front}, std::pair{"HandBack", &back}})
            TransformExtension::FindTransformRecursive(titan->transform(), name)
                ->gameObject()
                ->GetComponent<HandChainSawRexController>()
                ->sawControll = saw;
    }
    float Torque(TitanChainSawRexController* titan, bool front) {
        return titan->GetConstantForce({BodyType::Hand, front})->torque;
    }
    SawProbe head, front, back;
};

// The template's saws are found and given to the hands; punches raise each hand with its own
// factor of 4500 in [0.7, 1.2]; a turn sets 4500 toward the side faced, but only while
// attacking; the end of auto attack zeroes both and switches the saws off.
TEST_F(TitanChainSawRexTest, TorquesFollowTurnsAndPunchesWhileAttacking) {
    TitanChainSawRexController* titan = Titan();
    ASSERT_TRUE(titan);
    ASSERT_EQ(titan->chainSaws.size(), 3u);
    for (ISawSeparate* saw : titan->chainSaws) EXPECT_NE(saw, nullptr);
    Probe(titan);
    titan->forceHandup = 4500;  // the default, whatever the template's tuning

    titan->FlipAllPart(false);  // idle: the torques stay as they are
    EXPECT_FLOAT_EQ(Torque(titan, true), 0);
    EXPECT_FLOAT_EQ(Torque(titan, false), 0);

    titan->AutoAttack(true);
    EXPECT_EQ(head.ons + front.ons + back.ons, 3);
    int differing = 0;
    for (int i = 0; i < 20; ++i) {
        titan->HandAttackAnim();  // facing left: toward -x
        float a = -Torque(titan, true), b = -Torque(titan, false);
        EXPECT_GE(a, 3150 - 1e-2f);
        EXPECT_LE(a, 5400 + 1e-2f);
        EXPECT_GE(b, 3150 - 1e-2f);
        EXPECT_LE(b, 5400 + 1e-2f);
        if (a != b) ++differing;
    }
    EXPECT_GE(differing, 19);
    titan->FlipAllPart(true);
    EXPECT_FLOAT_EQ(Torque(titan, true), 4500);
    EXPECT_FLOAT_EQ(Torque(titan, false), 4500);

    titan->AutoAttack(false);
    EXPECT_EQ(head.offs + front.offs + back.offs, 3);
    EXPECT_FLOAT_EQ(Torque(titan, true), 0);
    EXPECT_FLOAT_EQ(Torque(titan, false), 0);
    titan->FlipAllPart(false);
    EXPECT_FLOAT_EQ(Torque(titan, true), 0);

    titan->AutoAttack(true);
    titan->Dead();
    EXPECT_GE(head.offs, 2);
    EXPECT_FALSE(titan->isAutoAttack);
}

// Each hand's forwarder holds that hand's own saw; a box landing on the head reaches the head
// saw only.
TEST_F(TitanChainSawRexTest, ContactsReachTheSawOfThePartTouched) {
    TitanChainSawRexController* titan = Titan();
    auto forwarder = [titan](const char* hand) {
        return TransformExtension::FindTransformRecursive(titan->transform(), hand)
            ->gameObject()
            ->GetComponent<HandChainSawRexController>();
    };
    EXPECT_EQ(forwarder("HandFront")->sawControll, titan->chainSaws[1]);
    EXPECT_EQ(forwarder("HandBack")->sawControll, titan->chainSaws[2]);
    Probe(titan);
    GameObject* g = GameObject::Create("box");
    g->SetLayer(11);
    Vector3 top = titan->transform()->position();
    g->transform()->SetPosition({top.x - 0.05f, top.y + 1.2f, 0});
    g->AddComponent<Rigidbody2D>();
    g->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.3f});
    Seconds(0.4f);
    EXPECT_GE(head.enters, 1);
    EXPECT_EQ(front.enters + back.enters, 0);
}

}  // namespace
