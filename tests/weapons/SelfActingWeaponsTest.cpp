#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "framework/LayermaskConfig.h"
#include "framework/PrefabConfig.h"
#include "humans/BaseBodyPartController.h"
#include "humans/HumanController.h"
#include "platform/assets/Instantiator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Animator.h"
#include "platform/routine/Routines.h"
#include "platform/tween/Tweens.h"
#include "tests/weapons/WeaponsFixture.h"
#include "weapons/MagicbookController.h"
#include "weapons/ThunderBoltController.h"
#include "weapons/WukongStaffController.h"
#include "weapons/YonduArrowController.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Rigidbody2D;
using Platform::Vector2;
using Platform::Vector3;

namespace {

class SelfActingWeaponsTest : public Testing::WeaponsFixture {
protected:
    void SetUp() override {
        WeaponsFixture::SetUp();
        field().EnterGame(0);  // map 1's ground under the humans
        Frames(2);
    }
    /// A human of the item standing on map 1's ground at x, as a tap drops one.
    HumanController* Stand(ObjectID id, float x, TeamLivingType team = TeamLivingType::None) {
        Platform::RaycastHit2D hit =
            Platform::Physics2D::Raycast({x, 20}, {0, -1}, 40, VexaFramework::LayermaskConfig::maskGround);
        EXPECT_TRUE(hit) << "no ground below x = " << x;
        auto prefab = game().prefabMgr->GetPrefab(VexaFramework::PrefabKey(id));
        if (!prefab) return nullptr;
        GameObject* g = Platform::Instantiator::Instantiate(*prefab, Vector3{x, 0, 0}, 0, field().goMap.Get());
        g->transform()->SetPosition({x, hit.point.y + 1.63f * g->transform()->localScale().y, 0});
        auto* human = g->GetComponent<HumanController>();
        std::optional<int> layer = field().TakeHumanLayer();
        human->SetInitLayer(layer.value_or(0));
        field().livingObjects.push_back(g);
        field().AddObjectToList(g, VexaFramework::PrefabKey(id), layer.value_or(-1));
        human->EndDrag();
        human->currentTeam = team;
        return human;
    }
    /// The weapon of the item from its template at the point, put in the human's hands.
    template <class T>
    T* Held(ObjectID id, HumanController* h) {
        Vector3 at = h->transform()->position();
        T* w = Make<T>(id, {at.x, at.y + 0.5f});
        if (w) h->HoldWeapon(w->mRigidbody2D.Get());
        return w;
    }
    static Vector2 At(Platform::Component* c) { return c->transform()->position(); }
};

// Held, the bolt and the arrow hover by the holder and never strike until it attacks; once it
// stops, a strike already under way flies its full 0.651 s, then they hover again. Their hits
// hurt the target: the bolt its item damage, the arrow 3000.
TEST_F(SelfActingWeaponsTest, HeldStrikersWaitForTheirHolder) {
    for (ObjectID id : {ObjectID::ThunderBolt, ObjectID::YonduArrow}) {
        SCOPED_TRACE(VexaFramework::EnumName(id));
        field().EnterGame(0);
        HumanController* holder = Stand(ObjectID::TomatoMan, -1);
        HumanController* enemy = Stand(ObjectID::TomatoMan, 1.2f);
        ASSERT_TRUE(holder && enemy);
        Seconds(0.5f);
        auto* w = Held<BaseHoverStriker>(id, holder);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(holder->holdingWeapon.Get(), w->gameObject());
        EXPECT_TRUE(holder->jointConnectWeapons.empty()) << "no hand joint";
        EXPECT_FLOAT_EQ(w->mRigidbody2D->gravityScale(), 0);
        const float health = enemy->Health();
        Seconds(1.5f);
        EXPECT_EQ(w->strikes(), 0);
        EXPECT_LT(Vector2::Distance(At(w), At(holder)), 2.0f) << "it stays by its holder";

        w->AutoAttack(true);
        ASSERT_TRUE(StepUntil([&] { return w->strikes() > 0; }, 30));
        w->AutoAttack(false);
        Seconds(0.5f);
        EXPECT_TRUE(Platform::Tweens::IsTweening(w->mRigidbody2D.Get())) << "the strike goes on";
        Seconds(0.3f);
        EXPECT_FALSE(Platform::Tweens::IsTweening(w->mRigidbody2D.Get()));
        const int strikes = w->strikes();
        Seconds(1);
        EXPECT_EQ(w->strikes(), strikes) << "no new strike once the holder stopped";
        EXPECT_EQ(w->hits(), 0) << "its passes hurt nothing while the holder does not attack";
        EXPECT_FLOAT_EQ(enemy->Health(), health);

        w->AutoAttack(true);
        ASSERT_TRUE(StepUntil([&] { return w->strikes() > strikes; }, 30));
        Seconds(0.7f);
        EXPECT_GT(w->hits(), 0);
        EXPECT_LT(enemy->Health(), health);
        if (id == ObjectID::YonduArrow) EXPECT_TRUE(enemy->isDied) << "3000 a hit";
    }
    EXPECT_EQ(errors(), 0u);
}

// Switched on from the menu with no holder, the bolt rises to hover 0.9 above where it was and
// strikes the nearest living thing of any team within 4, but nothing farther.
TEST_F(SelfActingWeaponsTest, BoltAloneHoversAndStrikesWithinFour) {
    HumanController* far = Stand(ObjectID::TomatoMan, 5.5f, TeamLivingType::Red);
    ASSERT_NE(far, nullptr);
    Seconds(0.3f);
    const float ground =
        Platform::Physics2D::Raycast({0, 20}, {0, -1}, 40, VexaFramework::LayermaskConfig::maskGround).point.y;
    auto* bolt = Make<ThunderBoltController>(ObjectID::ThunderBolt, {0, ground + 0.8f});
    ASSERT_NE(bolt, nullptr);
    const float y0 = At(bolt).y;
    bolt->Active();
    EXPECT_TRUE(bolt->GetStateAction(ActionObjectType::Active));
    Seconds(4);
    EXPECT_NEAR(At(bolt).y, y0 + 0.9f, 0.3f);
    EXPECT_NEAR(At(bolt).x, 0, 0.3f);
    EXPECT_EQ(bolt->strikes(), 0) << "5.5 away";

    HumanController* near = Stand(ObjectID::TomatoMan, 3, TeamLivingType::Red);
    ASSERT_TRUE(StepUntil([&] { return bolt->strikes() > 0; }, 30));
    EXPECT_TRUE(bolt->mainCollider && !bolt->mainCollider->isTrigger()) << "solid";
    bolt->Active();  // a second switch-on keeps the gravity cached by the first
    bolt->Deactive();
    EXPECT_FALSE(Platform::Tweens::IsTweening(bolt->mRigidbody2D.Get()));
    EXPECT_FLOAT_EQ(bolt->mRigidbody2D->gravityScale(), 1);
    EXPECT_FALSE(bolt->goTail->activeSelf());
    (void)near;
    EXPECT_EQ(errors(), 0u);
}

// The strike paths: the bolt's first waypoint is the body point when near, the midpoint when
// 3 or more away; the arrow's wavy line has a point every half unit, then B and B + dir.
TEST_F(SelfActingWeaponsTest, StrikePaths) {
    auto* bolt = Gun<ThunderBoltController>(ObjectID::ThunderBolt);
    auto* arrow = Gun<YonduArrowController>(ObjectID::YonduArrow);
    ASSERT_TRUE(bolt && arrow);
    const Vector2 p{0, 0}, dir{1, 0}, perp{0, -1};
    struct BoltCase {
        float d;
        Vector2 first, second;
    };
    for (const BoltCase& c : {BoltCase{2, {2, 0.1f}, {4, 0.05f}}, BoltCase{5, {2.5f, 0.05f}, {5, 0.1f}}}) {
        SCOPED_TRACE(c.d);
        Vector2 b{c.d, 0.1f};
        auto path = bolt->StrikePath(p, dir, perp, c.d, b);
        ASSERT_EQ(path.size(), 6u);
        EXPECT_NEAR(path[0].x, c.first.x, 1e-5f);
        EXPECT_NEAR(path[0].y, c.first.y, 1e-5f);
        EXPECT_NEAR(path[1].x, c.second.x, 1e-5f);
        EXPECT_NEAR(path[2].x, 6, 1e-5f);
        EXPECT_NEAR(path[3].y, -0.3f, 1e-5f);
        EXPECT_NEAR(path[4].y, c.first.y - 0.5f, 1e-5f);
        EXPECT_EQ(path[5], p) << "back where it started";
    }
    struct ArrowCase {
        float d;
        size_t points;
    };
    for (const ArrowCase& c : {ArrowCase{0, 2}, ArrowCase{0.6f, 2}, ArrowCase{3, 7}}) {
        SCOPED_TRACE(c.d);
        Vector2 b{c.d, 0.1f};
        auto path = arrow->StrikePath(p, c.d > 0 ? dir : Vector2{}, c.d > 0 ? perp : Vector2{}, c.d, b);
        ASSERT_EQ(path.size(), c.points);
        for (size_t k = 0; k + 2 < path.size(); ++k) {
            EXPECT_NEAR(path[k].x, 0.5f * static_cast<float>(k + 1), 1e-5f);
            EXPECT_LE(std::fabs(path[k].y), 0.3f + 1e-5f);
        }
        EXPECT_EQ(path[path.size() - 2], b);
        EXPECT_EQ(path.back(), b + (c.d > 0 ? dir : Vector2{}));
    }
    EXPECT_EQ(YonduArrowController().HitDamage(), 3000);
}

// Trigger hits: none while pinned or while strikes are off, whatever passes through it; once
// unpinned an active bolt hovers again with gravity off, and its hits count.
TEST_F(SelfActingWeaponsTest, PinnedStrikerDealsNothing) {
    auto* bolt = Make<ThunderBoltController>(ObjectID::ThunderBolt, {0, 40});
    ASSERT_NE(bolt, nullptr);
    Testing::HitProbe* probe = Probe(3, 40, 0.2f, 1, true);
    auto* touch = probe->gameObject()->GetComponent<Platform::Collider2D>();
    bolt->OnTriggerEnter2D(touch);
    EXPECT_TRUE(probe->damages.empty()) << "not switched on";
    bolt->Active();
    bolt->Pin(true);
    Frames(2);
    bolt->OnTriggerEnter2D(touch);
    EXPECT_TRUE(probe->damages.empty()) << "pinned";
    EXPECT_FALSE(Platform::Routines::IsRunning(bolt->corouActive));
    EXPECT_FLOAT_EQ(bolt->mRigidbody2D->gravityScale(), 1);
    bolt->Pin(false);
    EXPECT_TRUE(Platform::Routines::IsRunning(bolt->corouActive));
    EXPECT_FLOAT_EQ(bolt->mRigidbody2D->gravityScale(), 0);
    bolt->OnTriggerEnter2D(touch);
    ASSERT_EQ(probe->damages.size(), 1u);
    EXPECT_FLOAT_EQ(probe->damages[0], bolt->damage);
    EXPECT_EQ(probe->sources[0], SourceTakeDamage::Bullet);
    EXPECT_EQ(probe->bleedings, 1);
    EXPECT_EQ(errors(), 0u);
}

// While paused a hovering bolt keeps drifting toward its hover point, but starts no search and
// no strike; after the resume it strikes.
TEST_F(SelfActingWeaponsTest, PausedBoltDriftsButNeverStrikes) {
    Stand(ObjectID::TomatoMan, 2.5f);
    Seconds(0.3f);
    auto* bolt = Make<ThunderBoltController>(ObjectID::ThunderBolt, {0, 2});
    ASSERT_NE(bolt, nullptr);
    Pause();
    bolt->Active();
    const float y0 = At(bolt).y;
    Seconds(2);
    EXPECT_GT(At(bolt).y, y0 + 0.5f) << "drifts up while paused";
    EXPECT_EQ(bolt->strikes(), 0);
    Resume();
    EXPECT_TRUE(StepUntil([&] { return bolt->strikes() > 0; }, 30));
    EXPECT_EQ(errors(), 0u);
}

// The staff spins at para1 while its auto attack is on, stops with its rotation below 360 in
// magnitude keeping its sign; its sound stops at a pause and comes back only while spinning.
TEST_F(SelfActingWeaponsTest, StaffSpinsAndStops) {
    auto* staff = Make<WukongStaffController>(ObjectID::WukongStaff, {0, 40});
    ASSERT_NE(staff, nullptr);
    Rigidbody2D* body = staff->mRigidbody2D.Get();
    body->SetGravityScale(0);
    auto* sound = staff->gameObject()->GetComponent<Platform::AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(staff->angularVelocityActive, 720);
    staff->AutoAttack(true);
    EXPECT_TRUE(staff->goTrailHead1->activeSelf());
    Seconds(1.1f);
    EXPECT_NEAR(body->angularVelocity(), 720, 1);
    EXPECT_GT(body->rotation(), 360);
    EXPECT_TRUE(sound->isPlaying());
    Pause();
    EXPECT_FALSE(sound->isPlaying());
    Resume();
    EXPECT_TRUE(sound->isPlaying());
    staff->AutoAttack(false);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_FLOAT_EQ(body->angularVelocity(), 0);
    EXPECT_GE(body->rotation(), 0);
    EXPECT_LT(body->rotation(), 360);
    EXPECT_FALSE(staff->goTrailHead2->activeSelf());
    Pause();
    Resume();
    EXPECT_FALSE(sound->isPlaying()) << "not spinning";

    body->SetRotation(-400);
    staff->AutoAttack(true);
    staff->AutoAttack(false);
    EXPECT_NEAR(body->rotation(), -40, 1e-3f);
    EXPECT_EQ(errors(), 0u);
}

// What the staff touches while spinning takes its damage and is pushed away from it; nothing
// while it rests.
TEST_F(SelfActingWeaponsTest, SpinningStaffHurtsAndKnocksBack) {
    Testing::HitProbe* probe = Probe(0.5f, 40.6f, 0.3f, 0.3f, true);
    probe->mRigidbody2D = probe->gameObject()->GetComponent<Rigidbody2D>();
    probe->mRigidbody2D->SetGravityScale(0);
    auto* staff = Make<WukongStaffController>(ObjectID::WukongStaff, {0, 40});
    ASSERT_NE(staff, nullptr);
    staff->mRigidbody2D->SetGravityScale(0);
    Seconds(0.3f);
    EXPECT_TRUE(probe->damages.empty()) << "at rest";
    staff->AutoAttack(true);
    ASSERT_TRUE(StepUntil([&] { return !probe->damages.empty(); }, 60));
    EXPECT_FLOAT_EQ(probe->damages[0], staff->damage);
    EXPECT_EQ(probe->sources[0], SourceTakeDamage::Trigger);
    Frames(2);
    Vector2 away = At(probe) - At(staff);
    EXPECT_GT(Vector2::Dot(probe->mRigidbody2D->velocity(), away), 0) << "knocked away";
    EXPECT_EQ(errors(), 0u);
}

class MagicbookTest : public SelfActingWeaponsTest {
protected:
    /// The chased targets, in the order the balls were sent.
    static std::vector<GameObject*> Chased(MagicbookController* book) {
        std::vector<GameObject*> out;
        for (auto& e : book->dictLightningBallTarget)
            if (e.target && e.ball) out.push_back(e.target->gameObject());
        return out;
    }
    int Balls() { return CountLive("LightningCircle"); }
};

// Held with para2 = 2 and three living things around, the first search ends with two balls (the
// third takes one of the first two's places); later searches change nothing while both live.
// When a chased one dies, the unchased one replaces a ball at random. The holder is never a
// target, a teammate is. Dropped, every ball goes and gravity comes back.
TEST_F(MagicbookTest, BallsChaseUpToTheMostAndGoOnDrop) {
    HumanController* holder = Stand(ObjectID::TomatoMan, 0, TeamLivingType::Red);
    HumanController* a = Stand(ObjectID::TomatoMan, -2, TeamLivingType::Red);
    HumanController* b = Stand(ObjectID::TomatoMan, 2);
    HumanController* c = Stand(ObjectID::TomatoMan, 3.5f);
    ASSERT_TRUE(holder && a && b && c);
    Seconds(0.5f);
    auto* book = Held<MagicbookController>(ObjectID::Magicbook, holder);
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->maxLightningBall, 2);
    const float gravity = 1;
    EXPECT_TRUE(book->mAnimator->IsInState("Fly"));
    Seconds(1);
    EXPECT_EQ(Balls(), 0) << "the holder does not attack";
    EXPECT_GT(At(book).y, At(holder).y) << "over his head";

    book->AutoAttack(true);
    Seconds(0.25f);
    auto first = Chased(book);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(Balls(), 2);
    for (GameObject* g : first) EXPECT_NE(g, holder->gameObject());
    Seconds(0.6f);
    EXPECT_EQ(Chased(book), first) << "both live and stay within reach";

    GameObject* unchased = nullptr;
    for (HumanController* h : {a, b, c})
        if (std::find(first.begin(), first.end(), h->gameObject()) == first.end()) unchased = h->gameObject();
    ASSERT_NE(unchased, nullptr);
    first[0]->GetComponent<HumanController>()->Dead();
    Seconds(0.25f);
    auto second = Chased(book);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NE(std::find(second.begin(), second.end(), unchased), second.end());

    book->Pin(false);  // an unpin without a pin keeps the gravity cached at the pick-up
    holder->Dead();    // drops the book
    Frames(2);
    EXPECT_FALSE(book->isHumanHolding);
    EXPECT_TRUE(book->dictLightningBallTarget.empty());
    EXPECT_EQ(Balls(), 0);
    EXPECT_FLOAT_EQ(book->mRigidbody2D->gravityScale(), gravity);
    EXPECT_TRUE(book->mAnimator->IsInState("Default"));
    EXPECT_EQ(errors(), 0u);
}

// A ball strikes first 2 s after it is sent, then every 1.8 to 2.2 s, only while the holder
// attacks; a teammate is chased like anyone; a ball whose target walks out beyond 1.2 x para1
// vanishes.
TEST_F(MagicbookTest, StrikesOnTheirClockAndBallsLeaveWithTheirTarget) {
    HumanController* holder = Stand(ObjectID::TomatoMan, 0, TeamLivingType::Red);
    HumanController* target = Stand(ObjectID::TomatoMan, 2.5f, TeamLivingType::Red);
    ASSERT_TRUE(holder && target);
    Seconds(0.5f);
    auto* book = Held<MagicbookController>(ObjectID::Magicbook, holder);
    ASSERT_NE(book, nullptr);
    book->AutoAttack(true);
    ASSERT_TRUE(StepUntil([&] { return Balls() == 1; }, 30));
    Seconds(1.9f);
    EXPECT_EQ(book->strikes(), 0);
    Seconds(0.2f);
    EXPECT_EQ(book->strikes(), 1);
    EXPECT_GT(CountLive("lightningBolt"), 1) << "two bolts drawn";
    Seconds(1.75f);
    EXPECT_EQ(book->strikes(), 1);
    Seconds(0.5f);
    EXPECT_EQ(book->strikes(), 2);

    book->AutoAttack(false);
    Seconds(2.5f);
    EXPECT_EQ(book->strikes(), 2) << "follows without striking";
    EXPECT_EQ(Balls(), 1);

    for (auto& p : target->bodyParts)
        if (p) p->transform()->SetPosition(p->transform()->position() + Vector3{book->radiusAttack * 1.3f, 0, 0});
    Frames(3);
    EXPECT_EQ(Balls(), 0);
    EXPECT_TRUE(book->dictLightningBallTarget.empty());
    EXPECT_EQ(errors(), 0u);
}

// A human is found by its head only: the search circle reaching another of its parts does not
// make it a target.
TEST_F(MagicbookTest, FoundByTheHeadOnly) {
    HumanController* other = Stand(ObjectID::TomatoMan, 1);
    ASSERT_NE(other, nullptr);
    Seconds(0.3f);
    auto* book = Gun<MagicbookController>(ObjectID::Magicbook, {0, 0});
    ASSERT_NE(book, nullptr);
    auto* head = other->gameObject()->GetComponent<Platform::Collider2D>();
    ASSERT_NE(head, nullptr);
    // Over the body below the head, clear of the head.
    Vector3 h = other->transform()->position();
    book->radiusAttack = 0.25f;
    book->transform()->SetPosition({h.x, h.y - 0.55f, 0});
    book->mRigidbody2D->SetPosition({h.x, h.y - 0.55f});
    book->FindLiveObjects();
    EXPECT_TRUE(book->dictLightningBallTarget.empty());
    book->transform()->SetPosition({h.x + 0.28f, h.y, 0});
    book->mRigidbody2D->SetPosition({h.x + 0.28f, h.y});
    book->FindLiveObjects();
    ASSERT_EQ(book->dictLightningBallTarget.size(), 1u);
    EXPECT_EQ(book->dictLightningBallTarget[0].target->gameObject(), other->gameObject());
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
