#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/SimplePool.h"
#include "platform/core/Layers.h"
#include "tests/weapons/WeaponsFixture.h"
#include "weapons/BaseBulletController.h"
#include "weapons/BulletHitMaterial.h"
#include "weapons/PistolGunController.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Ref;
using Platform::Vector2;
using VexaFramework::SoundID;

namespace {

class BaseBulletControllerTest : public Testing::WeaponsFixture {
protected:
    /// A pistol bullet from its pool at the point, facing +x (or the angle), launched.
    BaseBulletController* Fire(Vector2 at, float scale = 1, float damage = 20, float angle = 0, bool noSpark = false) {
        auto prefab = game().prefabMgr->GetPrefab(PrefabName::BulletPistol);
        GameObject* g = VexaFramework::SimplePool::Spawn(prefab, {at.x, at.y, 0}, angle);
        auto* b = g->GetComponent<BaseBulletController>();
        b->iGorneSpawnEffect = noSpark;
        b->StartMove(damage, scale, -1, {});
        return b;
    }
    static bool Flying(BaseBulletController* b) { return b->gameObject()->activeInHierarchy(); }
};

// The hit table: nine rows, blood on flesh, no spark on what is made of nothing, a brick spark
// on what is not a placed object.
TEST_F(BaseBulletControllerTest, MaterialTable) {
    using E = BulletHitMaterial::Effect;
    struct Case {
        std::optional<MaterialType> material;  // none: a plain object
        E expected;
    };
    const Case cases[] = {
        {MaterialType::None, {}},
        {MaterialType::Meat, {PrefabName::BloodSpark, std::nullopt}},
        {MaterialType::Plastic, {PrefabName::PlasticSpark, std::nullopt}},
        {MaterialType::Wood, {PrefabName::WoodSpark, SoundID::WallHit}},
        {MaterialType::Metal, {PrefabName::MetalSpark, SoundID::SteelHit}},
        {MaterialType::Concrete, {PrefabName::BrickSpark, SoundID::WallHit}},
        {MaterialType::Fabric, {PrefabName::BrickSpark, std::nullopt}},
        {MaterialType::Snow, {PrefabName::SnowSpark, SoundID::WallHit}},
        {std::nullopt, {PrefabName::BrickSpark, std::nullopt}},
    };
    for (const Case& c : cases) {
        GameObject* g;
        if (c.material) g = Probe(0, 0, 0.2f, 1, false, *c.material)->gameObject();
        else g = GameObject::Create("plain");
        EXPECT_EQ(BulletHitMaterial::Lookup(g), c.expected)
            << (c.material ? VexaFramework::EnumName(*c.material) : "plain object");
    }
    // Another weapon's own rows through the same lookup.
    const BulletHitMaterial::Row rows[] = {{MaterialType::Meat, PrefabName::MetalSpark, SoundID::LaserShot}};
    auto* meat = Probe(0, 0, 0.2f, 1, false, MaterialType::Meat);
    EXPECT_EQ(BulletHitMaterial::Lookup(meat->gameObject(), rows), (E{PrefabName::MetalSpark, SoundID::LaserShot}));
}

// A hit deals damage times the scale, bleeds, sparks by material and pushes; at scale 2 the
// projectile is twice as large and fast while its ray and its push stay; a template's
// iGorneSpawnEffect keeps the damage and drops the spark.
TEST_F(BaseBulletControllerTest, HitScalesDamageNotRayOrPush) {
    struct Case {
        float scale;
        bool noSpark;
    };
    float push1 = 0;
    for (Case c : {Case{1, false}, Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(c.scale);
        auto* target = Probe(6, 40, 0.4f, 4, true, MaterialType::Meat);
        target->mRigidbody2D->SetGravityScale(0);
        int sparks = CountLive("BloodSpark");
        auto* b = Fire({0, 40}, c.scale, 20, 0, c.noSpark);
        EXPECT_FLOAT_EQ(b->transform()->localScale().x, c.scale);
        Ref<GameObject> ref = b->gameObject();
        Frames(1);
        if (c.scale == 1) {
            EXPECT_FLOAT_EQ(b->lastRayLength(), b->distanceRaycast) << "a frame's flight is within it";
        }
        Vector2 after1{b->transform()->position().x, b->transform()->position().y};
        EXPECT_NEAR(after1.x, b->speedMove * c.scale / 60, 0.05f);
        EXPECT_TRUE(StepUntil([&] { return !target->damages.empty(); }, 60));
        EXPECT_FALSE(Flying(b)) << "back in its pool";
        ASSERT_EQ(target->damages.size(), 1u);
        EXPECT_FLOAT_EQ(target->damages[0], 20 * c.scale);
        EXPECT_EQ(target->sources[0], SourceTakeDamage::Bullet);
        EXPECT_EQ(target->bleedings, 1);
        EXPECT_EQ(CountLive("BloodSpark") - sparks, c.noSpark ? 0 : 1);
        Frames(2);  // a frame of 1/60 s may run no physics step
        float v = target->mRigidbody2D->velocity().x;
        EXPECT_GT(v, 0);
        if (c.scale == 1 && !c.noSpark) push1 = v;
        else EXPECT_NEAR(v, push1, push1 * 0.01f) << "the push ignores the scale";
        Platform::Engine::Get().Destroy(target->gameObject());
        Frames(1);
    }
}

// A projectile at scale 5 over a third of a second still hits a 0.1 wall: the ray of a long
// step covers the whole stretch flown.
TEST_F(BaseBulletControllerTest, LongStepSweepsThinWall) {
    auto* wall = Probe(30, 40, 0.1f, 4);
    auto* b = Fire({0, 40}, 5);
    Step(1, 1.0f / 3.0f);
    EXPECT_GT(b->lastRayLength(), b->distanceRaycast);
    Step(2, 1.0f / 3.0f);
    ASSERT_EQ(wall->damages.size(), 1u);
    EXPECT_FLOAT_EQ(wall->damages[0], 100);
    EXPECT_FALSE(Flying(b));
}

// Water splashes once per flight and lets it pass; a refire splashes again. The holder's layer
// and the excluded objects are flown through.
TEST_F(BaseBulletControllerTest, LiquidsAndExclusions) {
    auto* water = Probe(3, 40, 1, 4);
    water->gameObject()->SetLayer(Platform::Layers::NameToLayer("Water"));
    water->gameObject()->tag = "Water";
    auto* target = Probe(8, 40, 0.4f, 4);
    auto* b = Fire({0, 40});
    EXPECT_TRUE(StepUntil([&] { return !target->damages.empty(); }, 60));
    EXPECT_TRUE(water->damages.empty());
    EXPECT_EQ(CountLive("WaterSplash"), 1);
    b = Fire({0, 40});
    EXPECT_TRUE(StepUntil([&] { return target->damages.size() == 2; }, 60));
    EXPECT_EQ(CountLive("WaterSplash"), 2);

    int human = Platform::Layers::NameToLayer("Human4");
    target->gameObject()->SetLayer(human);
    auto prefab = game().prefabMgr->GetPrefab(PrefabName::BulletPistol);
    auto* held = VexaFramework::SimplePool::Spawn(prefab, {0, 40, 0}, 0)->GetComponent<BaseBulletController>();
    auto* wall = Probe(12, 40, 0.4f, 4);
    held->StartMove(20, 1, human, {Ref<GameObject>(wall->gameObject())});
    Seconds(1);
    EXPECT_EQ(target->damages.size(), 2u) << "the holder's layer is passed";
    EXPECT_TRUE(wall->damages.empty()) << "an excluded object is passed";
    (void)b;
}

// Clearing the map removes flying and pooled projectiles.
TEST_F(BaseBulletControllerTest, ResetRemovesFlyingAndPooled) {
    auto* pooled = Fire({0, 40});
    Ref<GameObject> pooledRef = pooled->gameObject();
    auto* wall = Probe(2, 40);
    ASSERT_TRUE(StepUntil([&] { return !Flying(pooled); }, 30));
    auto* flying = Fire({0, 30}, 1, 20, 180);
    Ref<GameObject> flyingRef = flying->gameObject();
    Frames(1);
    ASSERT_TRUE(Flying(flying));
    field().ResetGame();
    Frames(1);
    EXPECT_FALSE(pooledRef);
    EXPECT_FALSE(flyingRef);
    (void)wall;
}

// A casing falls from the gun and goes at its first contact.
TEST_F(BaseBulletControllerTest, CasingGoesAtFirstContact) {
    auto* gun = Gun<PistolGunController>(ObjectID::Pistol, {0, 40});
    ASSERT_TRUE(gun->isSpawnShellBullet);
    auto* ground = Probe(-3, 39, 6, 0.2f);
    ground->gameObject()->SetLayer(Platform::Layers::NameToLayer("Ground"));
    gun->Active();
    EXPECT_EQ(CountLive("ShellsCasingPistol"), 1);
    EXPECT_TRUE(StepUntil([&] { return CountLive("ShellsCasingPistol") == 0; }, 120));
}

}  // namespace
