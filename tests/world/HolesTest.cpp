/*
 * Checks how a black hole pulls, wears down and swallows what is near it, how a bomb turns into
 * one, and how a moving shadow hole travels. Bodies without gravity are placed at known distances,
 * so the speed they gain comes from the pull alone. Most cases call PullStep or OnTriggerEnter2D
 * directly to separate pulling from swallowing, while the last two run real frames at 60 a second.
 * Holes come from the pool, so a finished one is expected to be inactive and not destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/PopupMgr.h"
#include "framework/SimplePool.h"
#include "platform/assets/Resources.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IDamage.h"
#include "playfield/ITurretObject.h"
#include "tests/playfield/MaterialFixture.h"
#include "world/BlackholeBombController.h"
#include "world/BlackholeController.h"
#include "world/BlackholeShinShadow.h"
#include "world/ExplosionBlast.h"
#include "world/GrenadeController.h"
#include "world/PickupTruck.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Vector2;

namespace {

/// Something damageable that notes the hits; a turret when asked to be one.
class HoleProbe : public Platform::Behaviour, public IDamage {
public:
    // The source is kept with the amount because the slow wear and the final swallow differ in
    // both.
    std::vector<std::pair<float, SourceTakeDamage>> hits;
    // Only records, so the probe outlives a swallowing hit and can still be read afterwards.
    void TakeDamage(float d, Vector2, SourceTakeDamage s) override { hits.emplace_back(d, s); }
};

// Counts the calls that release a turret from its wall, without needing a real joint.
class TurretProbe : public Platform::Behaviour, public ITurretObject {
public:
    int unpinned = 0;
    void DestroyJointPinWall() override { ++unpinned; }
};

class HolesTest : public Testing::MaterialFixture {
protected:
    static constexpr float kF = 60;
    static constexpr float kR = 4;

    BlackholeController* Hole(Vector2 at = {0, 40}) {
        GameObject* g =
            VexaFramework::SimplePool::Spawn(ExplosionBlast::LoadEffect(PrefabName::BlackHole), {at.x, at.y, 0}, 0);
        if (!g) return nullptr;
        auto* hole = g->GetComponent<BlackholeController>();
        // Fixed values replace the spawned ones, so the expected numbers below depend only on kF
        // and kR.
        hole->forceAttract = kF;
        hole->radiusEffect = kR;
        return hole;
    }
    /// A weightless body of that mass with a small box, on the weapons' layer.
    Platform::Rigidbody2D* Body(Vector2 at, float mass, GameObject** out = nullptr) {
        GameObject* g = GameObject::Create("probe");
        g->SetLayer(Platform::Layers::NameToLayer("Weapon"));
        g->transform()->SetPosition({at.x, at.y, 0});
        auto* body = g->AddComponent<Platform::Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetMass(mass);
        g->AddComponent<Platform::BoxCollider2D>()->SetSize({0.1f, 0.1f});
        if (out) *out = g;
        return body;
    }
    /// Velocity after one pull and one physics step of dt.
    static constexpr float kDt = 0.02f;
};

// Up to a mass of 100 the factor is the mass itself, and above that a third of it: 150 gives 50
// and 300 gives 100. The force falls from 60 at the centre to 60 / 1.5 = 40 at the rim and stays
// there further out.
TEST_F(HolesTest, ThePullTableByMassAndDistance) {
    struct Case {
        float mass, factor;
    };
    for (Case c : {Case{150, 50}, Case{100, 100}, Case{90, 90}, Case{300, 100}})
        EXPECT_FLOAT_EQ(BaseHoleAttract::MassFactor(c.mass), c.factor) << c.mass;
    EXPECT_FLOAT_EQ(BaseHoleAttract::ForceAt(kF, 0, kR), kF);
    EXPECT_FLOAT_EQ(BaseHoleAttract::ForceAt(kF, kR, kR), kF / 1.5f);
    EXPECT_FLOAT_EQ(BaseHoleAttract::ForceAt(kF, 3 * kR, kR), kF / 1.5f) << "clamped beyond the rim";
}

// The force is the distance value times the mass factor, so a body up to mass 100 accelerates the
// same whatever it weighs, and a heavier one gets a third of that.
TEST_F(HolesTest, BodiesAreDrawnInByMassFactorExceptAtTheCentreAndTheIgnoredOnes) {
    auto* hole = Hole();
    ASSERT_NE(hole, nullptr);
    // With the trigger on, the hole could swallow the bodies during the physics step, before their
    // speeds are read.
    hole->gameObject()->GetComponent<Platform::Collider2D>()->SetEnabled(false);  // the pull alone
    auto* centre = Body({0, 40}, 5);
    auto* rim = Body({kR - 0.01f, 40}, 10);
    auto* heavy = Body({0, 40 + kR / 2}, 150);
    auto* spared = Body({-1, 40}, 5);
    hole->SetIgnoreAttractObjects({spared});
    hole->PullStep();
    Step(1, kDt);
    EXPECT_NEAR(centre->velocity().Magnitude(), 0, 1e-5f) << "no direction at the centre";
    // Factor 10 over mass 10 cancels out, leaving 40 * 0.02 = 0.8 towards the hole. The tolerance
    // covers the probe standing 0.01 inside the rim.
    EXPECT_NEAR(rim->velocity().x, -kF / 1.5f * kDt, 0.02f) << "F / 1.5 per unit of mass just inside the rim";
    float f = BaseHoleAttract::ForceAt(kF, kR / 2, kR);
    EXPECT_NEAR(heavy->velocity().y, -f * 50 / 150 * kDt, 0.01f) << "a third of the mass above 100";
    EXPECT_NEAR(spared->velocity().Magnitude(), 0, 1e-6f);
    // Placed after the first pull, at 5 from the centre with a radius of 4, so it must stay still
    // although the hole pulls again.
    auto* outside = Body({kR + 1, 40}, 5);
    hole->PullStep();
    Step(1, kDt);
    EXPECT_NEAR(outside->velocity().Magnitude(), 0, 1e-6f);
}

// Each pull also chips at damageable things, more strongly the nearer they are: 2.5 at a distance
// of 2. The body at the centre has no distance to divide by and must be left out. No physics step
// is needed, as the hits come from PullStep itself.
TEST_F(HolesTest, ThePullWearsThingsDownAndFreesATurretFromItsWall) {
    auto* hole = Hole();
    ASSERT_NE(hole, nullptr);
    GameObject* g = nullptr;
    Body({2, 40}, 5, &g);
    auto* probe = g->AddComponent<HoleProbe>();
    auto* turret = g->AddComponent<TurretProbe>();
    GameObject* c = nullptr;
    Body({0, 40}, 5, &c);
    auto* atCentre = c->AddComponent<HoleProbe>();
    hole->PullStep();
    ASSERT_EQ(probe->hits.size(), 1u);
    EXPECT_FLOAT_EQ(probe->hits[0].first, 5.0f / 2);
    EXPECT_EQ(probe->hits[0].second, SourceTakeDamage::Trigger);
    EXPECT_EQ(turret->unpinned, 1);
    EXPECT_TRUE(atCentre->hits.empty()) << "no unbounded chip damage at the centre";
}

// Entering the trigger is what swallows, and the outcome depends on what enters. The handler is
// called directly, so each object is judged alone and no pull gets in the way.
TEST_F(HolesTest, SwallowedThingsLeaveTheFieldEachByItsOwnRule) {
    auto* hole = Hole();
    ASSERT_NE(hole, nullptr);
    // A grenade vanishes without its blast: a neighbour takes nothing.
    auto* grenade = Make<GrenadeController>(ObjectID::Grenade, {0, 40});
    ASSERT_NE(grenade, nullptr);
    GameObject* n = nullptr;
    Body({0.5f, 40}, 1, &n);
    auto* neighbour = n->AddComponent<HoleProbe>();
    GameObject* gg = grenade->gameObject();
    hole->OnTriggerEnter2D(gg->GetComponent<Platform::Collider2D>());
    EXPECT_TRUE(Gone(gg));
    EXPECT_EQ(field().FindEntry(gg), nullptr);
    EXPECT_TRUE(neighbour->hits.empty());

    // A vehicle shows an explosion where it was and is removed.
    auto* truck = Make<PickupTruck>(ObjectID::PickupTruck, {20, 40});
    ASSERT_NE(truck, nullptr);
    // Either of the two effects may be the one shown, so their counts are added and the sum must
    // rise by exactly one.
    int effects = CountLive("TimeBombExplosion") + CountLive("BombExplosion");
    GameObject* tg = truck->gameObject();
    hole->OnTriggerEnter2D(tg->GetComponent<Platform::Collider2D>());
    EXPECT_EQ(CountLive("TimeBombExplosion") + CountLive("BombExplosion"), effects + 1);
    EXPECT_TRUE(Gone(tg));
    EXPECT_EQ(field().FindEntry(tg), nullptr);

    // Anything damageable takes the swallowing blast; the ignored and the ground are spared.
    GameObject* p = nullptr;
    Body({1, 40}, 1, &p);
    auto* probe = p->AddComponent<HoleProbe>();
    hole->OnTriggerEnter2D(p->GetComponent<Platform::Collider2D>());
    ASSERT_EQ(probe->hits.size(), 1u);
    EXPECT_FLOAT_EQ(probe->hits[0].first, BaseHoleAttract::kSwallowDamage);
    EXPECT_EQ(probe->hits[0].second, SourceTakeDamage::Explosion);
    GameObject* s = nullptr;
    auto* sparedBody = Body({1, 40}, 1, &s);
    // The ignore list holds bodies, and it protects them from being swallowed as well as from
    // being pulled.
    hole->SetIgnoreAttractObjects({sparedBody});
    hole->OnTriggerEnter2D(s->GetComponent<Platform::Collider2D>());
    EXPECT_FALSE(Gone(s));
    GameObject* ground = nullptr;
    Body({1, 40}, 1, &ground);
    ground->SetLayer(Platform::Layers::NameToLayer("Ground"));
    hole->OnTriggerEnter2D(ground->GetComponent<Platform::Collider2D>());
    EXPECT_FALSE(Gone(ground)) << "the hole never eats the map";
}

// Follows one hole through its whole life: the bomb is replaced at once, the hole grows from
// nothing, overshoots, settles, and returns to the pool. The frames are added up along the way, so
// putting in another wait shifts the final checks.
TEST_F(HolesTest, ABombBecomesAHolePopsInAndIsGoneAfterTwentySeconds) {
    // The boot's way to the home screen clears the field once: past it, the 20 s are the hole's own.
    ASSERT_TRUE(StepUntil([this] { return game().popupMgr->CheckPopupActive(UIName::UIHome); }, 600));
    ASSERT_NE(GameplayMgr::Current(), nullptr);
    auto* bomb = Make<BlackholeBombController>(ObjectID::BlackholeBomb, {0, 40});
    ASSERT_NE(bomb, nullptr);
    bomb->mRigidbody2D->SetGravityScale(0);
    GameObject* bg = bomb->gameObject();
    bomb->Active();
    EXPECT_TRUE(Gone(bg));
    EXPECT_EQ(field().FindEntry(bg), nullptr) << "the spent bomb leaves the registry";
    GameObject* hg =
        VexaFramework::SimplePool::GetLastActiveobj(ExplosionBlast::LoadEffect(PrefabName::BlackHole).get());
    ASSERT_NE(hg, nullptr);
    const auto* entry = field().FindEntry(hg);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->id.has_value()) << "registered without an id";
    auto* hole = hg->GetComponent<BlackholeController>();
    EXPECT_FLOAT_EQ(hole->forceAttract, ExplosionBlast::Para(ObjectID::BlackholeBomb, 2));
    EXPECT_FLOAT_EQ(hole->radiusEffect, ExplosionBlast::Para(ObjectID::BlackholeBomb, 3));
    float s = hole->initScale.x;
    // The hole starts at zero size, so its intended size is taken from initScale and not from the
    // transform.
    EXPECT_FLOAT_EQ(hg->transform()->localScale().x, 0);
    Frames(18);
    EXPECT_NEAR(hg->transform()->localScale().x, 2 * s, 0.05f * s) << "twice its size at 0.3 s";
    Frames(12);
    EXPECT_NEAR(hg->transform()->localScale().x, s, 0.05f * s) << "settled at 0.5 s";

    // A second bomb swallowed by this hole turns into a hole of its own.
    auto* other = Make<BlackholeBombController>(ObjectID::BlackholeBomb, {30, 40});
    GameObject* og = other->gameObject();
    hole->OnTriggerEnter2D(og->GetComponent<Platform::Collider2D>());
    EXPECT_TRUE(Gone(og));
    GameObject* second =
        VexaFramework::SimplePool::GetLastActiveobj(ExplosionBlast::LoadEffect(PrefabName::BlackHole).get());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, hg);
    // The new hole opens where the second bomb stood and not at the hole that swallowed it.
    EXPECT_NEAR(second->transform()->position().x, 30, 1e-3f);

    Platform::Ref<GameObject> ref(hg);
    // 30 frames have already run for the growth, and 20 are held back: 1180 frames in total, just
    // short of the 1200 that make 20 s. The next 40 go past it.
    Frames(60 * 20 - 30 - 20);  // 19.7 s after the spawn
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->activeSelf()) << "still there";
    Frames(40);  // 20.3 s
    ASSERT_TRUE(ref) << "returned to its pool, not destroyed";
    EXPECT_FALSE(ref->activeSelf()) << "back in its pool";
    EXPECT_EQ(field().FindEntry(ref.Get()), nullptr) << "and out of the registry";
}

// The shadow's own speed, force and radius are kept as spawned, so they are only checked to be
// positive. The caster stands at x = 1, in the line of flight, which would expose it to the pull
// if the ignore list failed.
TEST_F(HolesTest, AShadowHoleFliesAheadAndSparesItsCaster) {
    // Pooled, as its caster spawns it: on arrival it goes back to the pool.
    auto prefab = Platform::Resources::Load<Platform::Template>("Other/BlackHoleShinshadow");
    ASSERT_NE(prefab, nullptr);
    GameObject* sg = VexaFramework::SimplePool::Spawn(prefab, {0, 40, 0}, 0);
    ASSERT_NE(sg, nullptr);
    auto* shadow = sg->GetComponent<BlackholeShinShadow>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_GT(shadow->speed, 0);
    EXPECT_GT(shadow->forceAttract, 0);
    EXPECT_GT(shadow->radiusEffect, 0);
    auto* caster = Body({1, 40}, 5);
    shadow->SetIgnoreAttractObjects({caster});
    shadow->StartMove();
    // 5.5 is the longest flight the test accepts, so its duration plus 5 frames also covers a
    // shorter one.
    float flight = 5.5f / shadow->speed;
    Frames(static_cast<int>(flight * 60) + 5);
    EXPECT_NEAR(caster->velocity().Magnitude(), 0, 1e-6f) << "the caster is never pulled";
    EXPECT_TRUE(Gone(sg)) << "gone on arrival";
    // The pooled object still exists and keeps its last position, so the place of arrival can be
    // read after it has gone.
    float x = sg->transform()->position().x;
    EXPECT_GE(x, 3.8f - 1e-3f);
    EXPECT_LE(x, 5.5f + 1e-3f);
}

}  // namespace
