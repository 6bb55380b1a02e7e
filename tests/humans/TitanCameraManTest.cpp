#include <gtest/gtest.h>

#include <cmath>

#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/LayermaskConfig.h"
#include "framework/PrefabsMgr.h"
#include "humans/HammerTitanCameraManController.h"
#include "humans/LaserController.h"
#include "humans/TitanCameraManController.h"
#include "platform/assets/Instantiator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "playfield/IDamage.h"
#include "tests/humans/HumanFixture.h"
#include "tests/support/FakeWeapons.h"

using namespace Platform;
using namespace Tumbleworks;
using VexaFramework::LayermaskConfig;

namespace {

/// Something that adds up the damage it takes.
class DamageProbe : public Behaviour, public IDamage {
public:
    float total = 0;
    int calls = 0;
    void TakeDamage(float d, Vector2, SourceTakeDamage) override {
        total += d;
        ++calls;
    }
};

class MaterialProbe : public Testing::FakeHeldObject {
public:
    MaterialType material = MaterialType::Meat;
    MaterialType GetMaterialObject() override { return material; }
};

class TitanCameraManTest : public Testing::HumanFixture {
protected:
    static constexpr int kOwn = 10, kOther = 11;

    /// A box with a body on a layer, its collider offset from its object.
    DamageProbe* Probe(Vector2 at, int layer, Vector2 size = {0.5f, 2}, Vector2 offset = {}) {
        GameObject* g = GameObject::Create("probe");
        g->SetLayer(layer);
        g->transform()->SetPosition({at.x, at.y, 0});
        g->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        auto* box = g->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetOffset(offset);
        return g->AddComponent<DamageProbe>();
    }

    /// A laser at (0, 1) on layer kOwn facing +x, under a parent of that x scale.
    LaserController* Laser(float scale = 1) {
        GameObject* parent = GameObject::Create("bearer");
        parent->transform()->SetLocalScale({scale, std::fabs(scale), 1});
        parent->transform()->SetPosition({0, 1, 0});
        GameObject* g = GameObject::Create("laser", parent);
        g->SetActive(false);
        g->SetLayer(kOwn);
        GameObject::Create("contain", g)->SetActive(false);
        GameObject::Create("particleEnd", g)->SetActive(false);
        GameObject::Create("particleHead", g);
        auto* laser = g->AddComponent<LaserController>();
        g->SetActive(true);
        laser->SetPara(15, 0.1f, 20, 600);
        return laser;
    }

    TitanCameraManController* Titan() {
        auto prefab = game->prefabMgr->GetPrefab(VexaFramework::PrefabKey(ObjectID::TitanCameraMan));
        if (!prefab) return nullptr;
        GameObject* g = Instantiator::Instantiate(*prefab, Vector3{-20, 2.7f, 0}, 0);
        auto* titan = g->GetComponent<TitanCameraManController>();
        titan->SetInitLayer(kOwn);
        titan->EndDrag();
        Step(1);
        return titan;
    }
};

TEST_F(TitanCameraManTest, LaserSparksAndSoundsByMaterial) {
    using L = LaserController::HitLook;
    using VexaFramework::SoundID;
    struct Case {
        MaterialType material;
        L expected;
    };
    const Case cases[] = {
        {MaterialType::Meat, {PrefabName::BloodSpark, std::nullopt}},
        {MaterialType::Plastic, {PrefabName::PlasticSpark, std::nullopt}},
        {MaterialType::Wood, {PrefabName::WoodSpark, SoundID::WallHit}},
        {MaterialType::Metal, {PrefabName::MetalSpark, SoundID::SteelHit}},
        {MaterialType::Concrete, {PrefabName::BrickSpark, SoundID::WallHit}},
        {MaterialType::Fabric, {PrefabName::BrickSpark, std::nullopt}},
        {MaterialType::Snow, {PrefabName::SnowSpark, SoundID::WallHit}},
        {MaterialType::None, {}},
    };
    for (const Case& c : cases) {
        GameObject* g = GameObject::Create("placed");
        g->AddComponent<Rigidbody2D>();
        g->AddComponent<MaterialProbe>()->material = c.material;
        EXPECT_EQ(LaserController::LookOf(g), c.expected) << VexaFramework::EnumName(c.material);
    }
    EXPECT_EQ(LaserController::LookOf(GameObject::Create("plain")), (L{PrefabName::BrickSpark, std::nullopt}));
}

// The tick hurts the first selectable thing unless it stands on the laser's own layer (a
// teammate in front spares the enemy behind); the beam stops at the first thing of any layer,
// its length in the laser's own units.
TEST_F(TitanCameraManTest, LaserSparesItsLayerAndDrawsToTheFirstObstacle) {
    const int ground = Layers::NameToLayer(LayermaskConfig::Layer_Ground);
    struct Case {
        const char* what;
        int blockerLayer;  // -1: none
        float scale;
        float enemyDamage;
        float beamLength;  // world units; 20 is the full reach
        bool endShown;
    };
    const Case cases[] = {
        {"open line", -1, 1, 15, 3.75f, true},
        {"teammate in front", kOwn, 1, 0, 20, false},
        {"ground in front: drawn to it, enemy hurt", ground, 1, 15, 1.75f, true},
        {"mirrored and twice the size", -1, -2, 15, 3.75f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float dir = c.scale > 0 ? 1 : -1;
        LaserController* laser = Laser(c.scale);
        DamageProbe* enemy = Probe({4 * dir, 1}, kOther);
        DamageProbe* blocker = c.blockerLayer >= 0 ? Probe({2 * dir, 1}, c.blockerLayer) : nullptr;
        laser->TakeDamageTick();
        laser->UpdateBeam();
        EXPECT_FLOAT_EQ(enemy->total, c.enemyDamage);
        if (blocker) EXPECT_EQ(blocker->calls, 0);  // its own layer, or not selectable
        EXPECT_NEAR(laser->trLaser->localScale().x * std::fabs(c.scale), c.beamLength, 1e-3f);
        EXPECT_EQ(laser->particleEnd->activeSelf(), c.endShown);
        Engine::Get().Destroy(laser->transform()->parent()->gameObject());
        Engine::Get().Destroy(enemy->gameObject());
        if (blocker) Engine::Get().Destroy(blocker->gameObject());
        Step(1);
    }
}

// Switched on while paused only the hum plays: no beam, no damage loop.
TEST_F(TitanCameraManTest, LaserOnWhilePausedOnlyHums) {
    LaserController* laser = Laser();
    DamageProbe* enemy = Probe({4, 1}, kOther);
    game->generalVariables->isPauseGame = true;
    laser->Active();
    EXPECT_FALSE(laser->trLaser->gameObject()->activeSelf());
    EXPECT_FALSE(Tweens::IsPlaying(laser->tweenTakeDamage));
    game->generalVariables->isPauseGame = false;
    Seconds(0.5f);
    EXPECT_EQ(enemy->calls, 0);
    laser->Active();
    Seconds(0.51f);
    EXPECT_TRUE(laser->trLaser->gameObject()->activeSelf());
    EXPECT_EQ(enemy->calls, 5);  // a tick every 0.1 s
    laser->Deactive();
    Seconds(0.5f);
    EXPECT_EQ(enemy->calls, 5);
}

// Auto attack steps both cycles at every start, so a second start toggles the laser at once;
// stopping keeps the phase flags, kills the laser and zeroes the hammer's push.
TEST_F(TitanCameraManTest, AutoAttackStepsBothCyclesAndStopKeepsPhases) {
    TitanCameraManController* titan = Titan();
    ASSERT_TRUE(titan);
    LaserController* laser = titan->laserBody.Get();
    ConstantForce2D* hammer = titan->constantForceHammer.Get();
    ASSERT_TRUE(laser && hammer);
    EXPECT_FALSE(laser->trLaser->gameObject()->activeSelf());  // off after the start

    titan->AutoAttack(true);
    EXPECT_TRUE(titan->isFrequencyLaserActive);
    EXPECT_TRUE(laser->trLaser->gameObject()->activeSelf());
    EXPECT_TRUE(titan->isFrequencyHammerAttack);
    EXPECT_FLOAT_EQ(hammer->force.y, titan->forceJump.y);
    Seconds(0.3f);  // past the lift: the slam
    EXPECT_FLOAT_EQ(hammer->force.y, titan->forceStomp.y);

    titan->AutoAttack(true);  // again while on: both step at once
    EXPECT_FALSE(titan->isFrequencyLaserActive);
    EXPECT_FALSE(laser->trLaser->gameObject()->activeSelf());
    EXPECT_FALSE(titan->isFrequencyHammerAttack);
    EXPECT_FLOAT_EQ(hammer->force.y, 0);

    titan->AutoAttack(true);
    titan->AutoAttack(false);  // stopped in an on phase and during a blow
    EXPECT_TRUE(titan->isFrequencyLaserActive);
    EXPECT_TRUE(titan->isFrequencyHammerAttack);
    EXPECT_FALSE(laser->trLaser->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(hammer->force.x, 0);
    EXPECT_FLOAT_EQ(hammer->force.y, 0);
    Seconds(6);
    EXPECT_FALSE(laser->trLaser->gameObject()->activeSelf());

    titan->AutoAttack(true);  // so the next start rests
    EXPECT_FALSE(titan->isFrequencyLaserActive);
    EXPECT_FALSE(titan->isFrequencyHammerAttack);
    EXPECT_FLOAT_EQ(hammer->force.y, 0);
    titan->Dead();
    EXPECT_FALSE(laser->trLaser->gameObject()->activeSelf());
    EXPECT_FALSE(Tweens::IsPlaying(titan->tweenLaserAttack));
    EXPECT_FALSE(Tweens::IsPlaying(titan->tweenHammerAttack));
}

class HammerTest : public TitanCameraManTest {
protected:
    HammerTitanCameraManController* Hammer() {
        GameObject* g = GameObject::Create("Hammer");
        g->SetActive(false);
        g->SetLayer(kOwn);
        g->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        GameObject* head = GameObject::Create("head", g);
        head->tag = "Blade";
        head->SetLayer(kOwn);
        blade = head->AddComponent<BoxCollider2D>();
        blade->SetSize({0.3f, 0.2f});
        auto* hammer = g->AddComponent<HammerTitanCameraManController>();
        hammer->objectID = ObjectID::PowerHammer;
        hammer->delayExplosion = 0.5f;
        hammer->radiusEffect = 1;
        hammer->forceExplosionScale = 100;
        hammer->markForceExplosion = 4;
        g->SetActive(true);
        return hammer;
    }
    void Hit(HammerTitanCameraManController* hammer, float speed, Collider2D* own) {
        Collision2D c;
        c.otherCollider = own;
        c.relativeVelocity = {0, -speed};
        hammer->OnCollisionEnter2D(c);
    }
    BoxCollider2D* blade = nullptr;
};

// A fast blade hit explodes; a slow one, one of another collider, or one within the delay does
// not, and leaves the time of the last blast alone.
TEST_F(HammerTest, OnlyFastBladeHitsOutsideTheDelayExplode) {
    HammerTitanCameraManController* hammer = Hammer();
    EXPECT_FLOAT_EQ(hammer->mRigidbody2D->mass(), 0.1f);
    auto* handle = hammer->gameObject()->AddComponent<BoxCollider2D>();
    Hit(hammer, 3, blade);
    Hit(hammer, 9, handle);
    EXPECT_EQ(hammer->explosions(), 0);
    Hit(hammer, 9, blade);
    EXPECT_EQ(hammer->explosions(), 1);
    const float first = hammer->lastTimeExplosion;
    Step(1, 0.01f);
    Hit(hammer, 9, blade);  // 0.01 s later
    EXPECT_EQ(hammer->explosions(), 1);
    EXPECT_FLOAT_EQ(hammer->lastTimeExplosion, first);
    Seconds(0.5f);
    Hit(hammer, 9, blade);
    EXPECT_EQ(hammer->explosions(), 2);
}

// Damage falls from the full row damage at the point to 0 at the radius, measured to each
// collider's object: a collider reaching in from an object outside is pushed (up in full) but
// unhurt; the hammer's own colliders are skipped.
TEST_F(HammerTest, BlastDamageFallsWithTheObjectsDistance) {
    HammerTitanCameraManController* hammer = Hammer();
    ASSERT_GT(hammer->damage, 0);
    hammer->transform()->SetPosition({0, 0.3f, 0});
    DamageProbe* near = Probe({0.5f, 0}, kOther, {0.2f, 0.2f});
    DamageProbe* reaching = Probe({1.5f, 0}, kOther, {0.4f, 0.2f}, {-0.8f, 0});
    DamageProbe* own = hammer->gameObject()->AddComponent<DamageProbe>();
    hammer->Explode({0, 0});
    EXPECT_NEAR(near->total, hammer->damage * 0.5f, 1e-3f);
    EXPECT_EQ(reaching->calls, 1);
    EXPECT_FLOAT_EQ(reaching->total, 0);
    EXPECT_EQ(own->calls, 0);
    Step(1);
    EXPECT_GT(reaching->gameObject()->GetComponent<Rigidbody2D>()->velocity().y, 0);
    EXPECT_GT(near->gameObject()->GetComponent<Rigidbody2D>()->velocity().x, 0);
}

}  // namespace
