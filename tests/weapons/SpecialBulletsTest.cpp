#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/SimplePool.h"
#include "platform/core/Layers.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "playfield/AutoDespawnLeaveGame.h"
#include "tests/support/FakeBodyPart.h"
#include "tests/weapons/WeaponsFixture.h"
#include "weapons/BulletJavelinController.h"
#include "weapons/BulletRocketLauncher.h"
#include "weapons/RubberBulletController.h"
#include "weapons/SonicBulletController.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Ref;
using Platform::Vector2;

namespace {

class SpecialBulletsTest : public Testing::WeaponsFixture {
protected:
    template <class T>
    T* Spawn(PrefabName name, Vector2 at, float angle = 0) {
        auto prefab = game().prefabMgr->GetPrefab(name);
        GameObject* g = VexaFramework::SimplePool::Spawn(prefab, {at.x, at.y, 0}, angle);
        return g ? g->GetComponent<T>() : nullptr;
    }
    static bool Live(const Platform::Component* c) { return c->gameObject()->activeInHierarchy(); }
    /// A dynamic box in zero gravity on a layer blasts reach.
    Testing::HitProbe* Target(float x, float y, float size = 0.4f) {
        auto* p = Probe(x, y, size, size, true);
        p->gameObject()->SetLayer(Platform::Layers::NameToLayer("Weapon"));
        p->mRigidbody2D->SetGravityScale(0);
        return p;
    }
};

// A rocket hits with the launcher's damage, then every collider in the blast takes the
// rocket's row damage fading to 0 at the radius, once per collider (a body of three colliders
// in range is hit three times); the blast is centred on the rocket and pushes outward.
TEST_F(SpecialBulletsTest, RocketBlast) {
    auto* wall = Target(4, 40, 0.6f);
    wall->mRigidbody2D->SetBodyType(Platform::RigidbodyType2D::Static);
    auto* near = Target(4, 41.2f);
    auto* triple = Target(4, 38.8f);
    for (float dy : {0.3f, -0.3f}) triple->gameObject()->AddComponent<Platform::BoxCollider2D>()->SetOffset({0, dy});
    auto* far = Target(30, 40);
    auto* rocket = Spawn<BulletRocketLauncher>(PrefabName::Rocket, {0, 40});
    ASSERT_NE(rocket, nullptr);
    float d = rocket->damage;
    float r = rocket->radiusEffect;
    ASSERT_GT(d, 0);
    rocket->StartMove(150, 1, -1, {});
    ASSERT_TRUE(StepUntil([&] { return !Live(rocket); }, 120));
    // Static colliders have no body to push and no place in a blast; the direct hit counts.
    ASSERT_GE(wall->damages.size(), 1u);
    EXPECT_FLOAT_EQ(wall->damages[0], 150);
    EXPECT_EQ(wall->sources[0], SourceTakeDamage::Bullet);
    ASSERT_EQ(near->damages.size(), 1u);
    EXPECT_EQ(near->sources[0], SourceTakeDamage::Explosion);
    EXPECT_GT(near->damages[0], 0);
    EXPECT_LT(near->damages[0], d);
    ASSERT_EQ(triple->damages.size(), 3u) << "once per collider";
    EXPECT_TRUE(far->damages.empty());
    EXPECT_EQ(CountLive("RocketExplosion"), 1);
    Frames(2);
    EXPECT_GT(near->mRigidbody2D->velocity().y, 0) << "pushed away from the blast";
    EXPECT_LT(triple->mRigidbody2D->velocity().y, near->mRigidbody2D->velocity().y);
    (void)r;
}

// At scale 2 the blast reaches twice as far and its effect is twice as large.
TEST_F(SpecialBulletsTest, BlastScalesWithTheProjectile) {
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        auto* rocket = Spawn<BulletRocketLauncher>(PrefabName::Rocket, {0, 40});
        float r = rocket->radiusEffect;
        auto* wall = Probe(2, 40, 0.2f, 0.4f);
        auto* reached = Target(2.2f, 40 + r * 1.5f, 0.2f);
        rocket->StartMove(10, scale, -1, {});
        ASSERT_TRUE(StepUntil([&] { return !Live(rocket); }, 120));
        EXPECT_EQ(reached->damages.size(), scale == 2 ? 1u : 0u);
        auto* fx =
            VexaFramework::SimplePool::GetLastActiveobj(game().prefabMgr->GetPrefab(PrefabName::RocketExplosion).get());
        ASSERT_NE(fx, nullptr);
        EXPECT_FLOAT_EQ(fx->transform()->localScale().x, scale);
        Platform::Engine::Get().Destroy(wall->gameObject());
        Platform::Engine::Get().Destroy(reached->gameObject());
        Frames(1);
    }
}

// A rocket splashes once over water and flies on; a javelin missile bursts on it.
TEST_F(SpecialBulletsTest, WaterPassesRocketsNotMissiles) {
    auto* water = Probe(3, 40, 1, 4);
    water->gameObject()->SetLayer(Platform::Layers::NameToLayer("Water"));
    water->gameObject()->tag = "Water";
    auto* wall = Probe(10, 40, 0.4f, 4);
    auto* rocket = Spawn<BulletRocketLauncher>(PrefabName::Rocket, {0, 40});
    rocket->StartMove(10, 1, -1, {});
    ASSERT_TRUE(StepUntil([&] { return !Live(rocket); }, 200));
    EXPECT_EQ(wall->damages.size(), 1u);
    EXPECT_EQ(CountLive("WaterSplash"), 1);

    auto* missile = Spawn<BulletJavelinController>(PrefabName::BulletJavelin, {0, 40});
    missile->StartMove(nullptr, 10, 1, -1, {});
    ASSERT_TRUE(StepUntil([&] { return !Live(missile); }, 200));
    EXPECT_EQ(wall->damages.size(), 1u) << "burst on the water";
    EXPECT_EQ(water->damages.size(), 1u);
}

// The arc's control point lies above the line for a target on either side; without a target,
// or with a destroyed one, the missile flies straight along its right axis.
TEST_F(SpecialBulletsTest, JavelinArcAndStraightFlight) {
    struct Case {
        Vector2 p, t, expected;
    };
    for (Case c : {Case{{0, 0}, {8, 0}, {4, 1}}, Case{{0, 0}, {-8, 0}, {-4, 1}}, Case{{0, 0}, {0, 0}, {0, 0}}}) {
        Vector2 m = BulletJavelinController::ControlPoint(c.p, c.t);
        EXPECT_NEAR(m.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(m.y, c.expected.y, 1e-5f);
    }

    auto* target = Target(10, 40);
    auto* missile = Spawn<BulletJavelinController>(PrefabName::BulletJavelin, {0, 40});
    missile->StartMove(target->transform(), 10, 1, -1, {});
    float highest = 40;
    ASSERT_TRUE(StepUntil(
        [&] {
            highest = std::max(highest, missile->transform()->position().y);
            return !Live(missile);
        },
        240));
    EXPECT_GT(highest, 40.5f) << "arced over the line";
    EXPECT_FALSE(target->damages.empty());

    auto* gone = Target(-10, 40);
    Platform::Transform* goneTr = gone->transform();
    Platform::Engine::Get().Destroy(gone->gameObject());
    missile = Spawn<BulletJavelinController>(PrefabName::BulletJavelin, {0, 45});
    missile->StartMove(goneTr, 10, 1, -1, {});
    Frames(10);
    EXPECT_NEAR(missile->transform()->position().y, 45, 1e-3f);
    EXPECT_GT(missile->transform()->position().x, 0.5f);
}

// A rubber bullet deals 60 at each of its first ten contacts and is gone at the eleventh.
TEST_F(SpecialBulletsTest, RubberBulletTenHits) {
    auto* bullet = Spawn<RubberBulletController>(PrefabName::RubberBullet, {0, 40});
    ASSERT_NE(bullet, nullptr);
    auto* probe = Probe(1, 40);
    bullet->StartMove(999, 1, -1, {});
    EXPECT_EQ(bullet->gameObject()->layer(), Platform::Layers::NameToLayer("Default"));
    Platform::Collision2D hit;
    hit.gameObject = probe->gameObject();
    for (int i = 0; i < 10; ++i) bullet->OnCollisionEnter2D(hit);
    EXPECT_TRUE(Live(bullet));
    ASSERT_EQ(probe->damages.size(), 10u);
    EXPECT_FLOAT_EQ(probe->total(), 600);
    bullet->OnCollisionEnter2D(hit);
    EXPECT_FALSE(Live(bullet));
    EXPECT_EQ(probe->damages.size(), 10u);
    EXPECT_NE(bullet->gameObject()->GetComponent<AutoDespawnLeaveGame>(), nullptr) << "a map reset clears it";
}

// A sonic wave pushes and hurts body parts only; with its collider off it touches nothing.
TEST_F(SpecialBulletsTest, SonicWaveTouchesBodyParts) {
    auto* gun = GameObject::Create("gun");
    gun->transform()->SetPosition({0, 40, 0});
    auto* part = Probe(1.5f, 40, 0.3f, 0.6f, true);
    part->mRigidbody2D->SetGravityScale(0);
    part->gameObject()->AddComponent<Testing::FakeBodyPart>();
    auto* other = Probe(1.5f, 42, 0.3f, 0.6f, true);
    other->mRigidbody2D->SetGravityScale(0);
    other->transform()->SetPosition({1.65f, 40.2f, 0});

    auto* wave = Spawn<SonicBulletController>(PrefabName::BulletSonicGun, {0.5f, 40});
    wave->StartMove(gun->transform(), -1, 30, 500, false);
    wave->OnTriggerEnter2D(part->gameObject()->GetComponent<Platform::Collider2D>());
    wave->OnTriggerEnter2D(other->gameObject()->GetComponent<Platform::Collider2D>());
    ASSERT_EQ(part->damages.size(), 1u);
    EXPECT_FLOAT_EQ(part->damages[0], 30);
    EXPECT_EQ(part->sources[0], SourceTakeDamage::Explosion);
    EXPECT_TRUE(other->damages.empty()) << "not a body part";
    Frames(2);
    EXPECT_GT(part->mRigidbody2D->velocity().x, 0);

    auto* quiet = Spawn<SonicBulletController>(PrefabName::BulletSonicGun, {0.5f, 40});
    quiet->StartMove(gun->transform(), -1, 30, 500, true);
    EXPECT_FALSE(quiet->gameObject()->GetComponent<Platform::Collider2D>()->enabled());
    EXPECT_GT(quiet->mrigidbody2D->velocity().x, 0);
    Seconds(1);
    EXPECT_FALSE(Live(quiet)) << "gone after its life time";
}

}  // namespace
