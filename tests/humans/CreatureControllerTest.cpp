#include <gtest/gtest.h>

#include <string>

#include "framework/GameDataMgr.h"
#include "framework/LayermaskConfig.h"
#include "humans/AlienBugController.h"
#include "humans/BaseBodyPartController.h"
#include "humans/HumanController.h"
#include "humans/ShinKnucleController.h"
#include "platform/assets/Instantiator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"
#include "playfield/GameplayMgr.h"
#include "tests/humans/HumanFixture.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

class CreatureControllerTest : public Testing::HumanFixture {
protected:
    void SetUp() override {
        HumanFixture::SetUp();
        field = GameObject::Create("GameplayMgr")->AddComponent<GameplayMgr>();
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        HumanFixture::TearDown();
    }

    template <class T>
    T* Drop(ObjectID id, Vector2 at) {
        const std::string path = game->gameDataMgr->GetDataItem(id).prefabPath;
        GameObject* g = Instantiator::Instantiate(path, Vector3{at.x, at.y, 0}, 0);
        if (!g) return nullptr;
        auto* c = g->GetComponent<T>();
        c->EndDrag();
        field->livingObjects.emplace_back(g);
        field->AddObjectToList(g, VexaFramework::PrefabKey(id));
        return c;
    }
    ShinKnucleController* Knuckle(Vector2 at = {0, 0.5f}) {
        return Drop<ShinKnucleController>(ObjectID::ShinKnucles, at);
    }
    AlienBugController* Bug(Vector2 at = {0, 0.5f}) { return Drop<AlienBugController>(ObjectID::AlienBug2, at); }
    HumanController* Human(float x) {
        HumanController* h = MakeHuman(Options{}.At({x, 0}));
        field->livingObjects.emplace_back(h->gameObject());
        field->AddObjectToList(h->gameObject(), VexaFramework::PrefabKey(ObjectID::TomatoMan), 10);
        return h;
    }
    static int Bleeds(HumanController* h) {
        int n = 0;
        for (auto& p : h->bodyParts) n += p->cntPosBleeding;
        return n;
    }
    static int TriggerGround() { return Layers::NameToLayer(VexaFramework::LayermaskConfig::Layer_TriggerGround); }

    GameplayMgr* field = nullptr;
};

// Both creatures are built from their rows without a complaint, answer as a creature does, and
// die once onto "TriggerGround".
TEST_F(CreatureControllerTest, BothAreBuiltFromTheirRowsAndAnswerAsACreature) {
    LogCounter log;
    ShinKnucleController* k = Knuckle({-2, 0.5f});
    AlienBugController* b = Bug({2, 0.5f});
    ASSERT_TRUE(k && b);
    Step(2);
    EXPECT_EQ(log.errors() + log.warnings(), 0u);
    EXPECT_FLOAT_EQ(k->Health(), 150);
    EXPECT_FLOAT_EQ(k->forceStepMove, 40);
    EXPECT_EQ(k->colliderFoots.size(), 4u);
    EXPECT_TRUE(k->colliderSmallHead && k->tongueAnimator);
    EXPECT_FLOAT_EQ(b->radiusAttack, 4);
    EXPECT_FLOAT_EQ(b->damage, 30);
    EXPECT_FLOAT_EQ(b->mRigidbody2D->mass(), 15);
    EXPECT_EQ(b->trLegs.size(), 6u);
    for (BaseCreatureController* c :
         {static_cast<BaseCreatureController*>(k), static_cast<BaseCreatureController*>(b)}) {
        SCOPED_TRACE(c->gameObject()->name);
        EXPECT_EQ(c->GetObjectId(), ObjectID::AlienBug) << "clothes, blasters and jetpacks refuse it";
        EXPECT_EQ(c->GetTeamType(), TeamLivingType::None);
        EXPECT_EQ(c->GetMaterialObject(), MaterialType::Meat);
        EXPECT_EQ(c->GetParentObject(), c->gameObject());
        EXPECT_TRUE(c->IsCanPierce());
        EXPECT_TRUE(c->mSprite && c->textureSprite);
        c->Dead();
        c->Dead();
        EXPECT_TRUE(c->IsDied() && c->IsParentDied());
        EXPECT_EQ(c->gameObject()->layer(), TriggerGround());
        EXPECT_TRUE(c->mAnimator->IsInState("Dead"));
        c->AutoAttack(true);
        EXPECT_TRUE(c->GetStateAction(ActionObjectType::AutoAttack)) << "the state is recorded";
        EXPECT_FALSE(Tweens::IsPlaying(c->tweenAutoAttack)) << "and nothing more";
    }
}

// Damage by source: the echidna loses health from every source and dies at the first value at
// or below 0; the bug ignores contact damage and dies of a bullet or a blast.
TEST_F(CreatureControllerTest, DamageBySourceAndCreature) {
    struct Case {
        SourceTakeDamage source;
        bool bugDies;
    };
    for (const Case& c : {Case{SourceTakeDamage::Trigger, false}, Case{SourceTakeDamage::Bullet, true},
                          Case{SourceTakeDamage::Explosion, true}}) {
        SCOPED_TRACE(VexaFramework::EnumName(c.source));
        ShinKnucleController* k = Knuckle({-2, 0.5f});
        AlienBugController* b = Bug({2, 0.5f});
        Step(1);
        k->TakeDamage(100, {}, c.source);
        EXPECT_FLOAT_EQ(k->Health(), 50);
        EXPECT_FALSE(k->isDied);
        k->TakeDamage(50, {}, c.source);
        EXPECT_TRUE(k->isDied) << "0 kills";
        k->TakeDamage(10, {}, c.source);
        EXPECT_FLOAT_EQ(k->Health(), -10) << "later damage still counts";
        b->TakeDamage(1, {}, c.source);
        EXPECT_EQ(b->isDied, c.bugDies);
        engine->Destroy(k->gameObject());
        engine->Destroy(b->gameObject());
        Step(1);
    }
}

// A bleed paints green and leaves a mark on the creature, never more than three: the fourth
// moves one of them. Any bleed kills the bug; the echidna lives on.
TEST_F(CreatureControllerTest, BleedsGreenWithThreeMarksAtMostAndABleedKillsTheBug) {
    ShinKnucleController* k = Knuckle({-2, 0.5f});
    AlienBugController* b = Bug({2, 0.5f});
    Step(1);
    const Vector3 p = k->transform()->position();
    for (int i = 0; i < 3; ++i) k->BleedingEffect({p.x - 0.2f + 0.1f * i, p.y}, 3, 0.8f);
    ASSERT_EQ(k->bloodEffects.size(), 3u);
    std::vector<Vector3> before;
    for (auto& m : k->bloodEffects) before.push_back(m->transform()->localPosition());
    k->BleedingEffect({p.x + 0.25f, p.y + 0.1f}, 3, 0.8f);
    ASSERT_EQ(k->bloodEffects.size(), 3u);
    int moved = 0;
    for (size_t i = 0; i < 3; ++i)
        if ((k->bloodEffects[i]->transform()->localPosition() - before[i]).Magnitude() > 1e-4f) ++moved;
    EXPECT_EQ(moved, 1);
    for (auto& m : k->bloodEffects) EXPECT_EQ(m->transform()->parent(), k->transform());
    EXPECT_FALSE(k->isDied);
    b->BleedingEffect(b->transform()->position(), 2, 0.6f);
    EXPECT_TRUE(b->isDied);
    EXPECT_EQ(b->bloodEffects.size(), 1u);
    k->gameObject()->SetActive(false);
    EXPECT_TRUE(k->bloodEffects.empty()) << "disabling returns the marks";
}

// The echidna's step force is on only while a foot touches something, and leaving the walk
// clears it; losing control leaves it alive, while the bug dies t seconds later.
TEST_F(CreatureControllerTest, TheStepForceNeedsAFootOnSomethingAndLostControl) {
    ShinKnucleController* k = Knuckle({0, 3});
    Step(1);
    k->RunAnimWalk(true);
    k->TurnOnConstanceForceBody();
    EXPECT_EQ(k->cntFootCollision, 0);
    EXPECT_FLOAT_EQ(k->constanceForceBody->relativeForce.x, 0) << "feet in the air";
    for (int i = 0; i < 150 && k->cntFootCollision == 0; ++i) Step(1);
    ASSERT_GT(k->cntFootCollision, 0) << "it lands";
    const float x0 = k->transform()->position().x;
    float most = 0;
    for (int i = 0; i < 100; ++i) {
        Step(1);
        most = std::max(most, k->constanceForceBody->relativeForce.x);
    }
    EXPECT_FLOAT_EQ(most, 40) << "the walk's steps switch it on";
    EXPECT_GT(k->transform()->position().x, x0 + 0.2f) << "and it walks ahead";
    k->RunAnimWalk(false);
    EXPECT_FLOAT_EQ(k->constanceForceBody->relativeForce.x, 0);

    k->LostControll(0.5f);
    AlienBugController* b = Bug({3, 3});
    b->LostControll(0.5f);
    Step(20);
    EXPECT_FALSE(b->isDied);
    Step(10);
    EXPECT_TRUE(b->isDied);
    EXPECT_FALSE(k->isDied);
    EXPECT_TRUE(k->isLostControll);
}

// The tongue shows every 2 s of real time, also while the game is paused, and turns the
// echidna toward a human behind it.
TEST_F(CreatureControllerTest, TheTongueLoopRunsOnRealTimeAndTurnsTowardTheHuman) {
    ShinKnucleController* k = Knuckle({0, 0.5f});
    Human(-1.5f);
    Step(1);
    k->AutoAttack(true);
    ASSERT_TRUE(k->mAnimator->IsInState("Move"));
    Time::SetTimeScale(0);
    Step(110);
    EXPECT_TRUE(k->tongueAnimator->IsInState("Attack"));
    EXPECT_LT(k->transform()->localScale().x, 0) << "it turned to the human at its back";
    k->AutoAttack(false);
    EXPECT_TRUE(k->mAnimator->IsInState("Idle"));
}

// Dropped two units from a standing human, the bug starts at its first contact, leaps only
// with a leg on the ground and bites once per leap.
TEST_F(CreatureControllerTest, TheBugLeapsFromTheGroundAndBitesOncePerLeap) {
    HumanController* h = Human(0);
    AlienBugController* b = Bug({2, 1.2f});
    b->mRigidbody2D->SetBodyType(RigidbodyType2D::Kinematic);  // held in the air: no leg touches
    b->AutoAttack(true);
    Step(60);
    EXPECT_EQ(b->totalLegTrigger, 0);
    EXPECT_FALSE(b->isAttacking) << "no leap from the air";
    EXPECT_EQ(Bleeds(h), 0);
    b->mRigidbody2D->SetBodyType(RigidbodyType2D::Dynamic);
    int leaps = 0;
    bool was = false;
    for (int i = 0; i < 200; ++i) {
        Step(1);
        if (b->isAttacking && !was) ++leaps;
        was = b->isAttacking;
    }
    ASSERT_GT(leaps, 0);
    EXPECT_GT(Bleeds(h), 0) << "a leap bites";
    EXPECT_LE(Bleeds(h), leaps) << "once per leap at most";
}

}  // namespace
