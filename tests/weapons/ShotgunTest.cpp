/*
 * Checks how a shotgun takes on the settings of a user-made item record. Record builds a full
 * record, which the tests vary in pellet count, colliders or picture; ApplyMobData puts it on a
 * gun from the fixture, and the test then fires with Active or reads the gun's fields. The record
 * must go on before the shot, since it sets both the fan and the fire delay.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/DataMobShotGun.h"
#include "framework/TransformExtension.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngCodec.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/weapons/WeaponsFixture.h"
#include "weapons/ShotgunController.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Vector2;

namespace {

class ShotgunTest : public Testing::WeaponsFixture {
protected:
    ShotgunController* Shotgun() { return Gun<ShotgunController>(ObjectID::Shotgun); }

    // Rounded to hundredths so float noise cannot break the exact comparison with whole degrees. A
    // pellet whose reference is already empty is skipped, which leaves the list short and fails
    // that comparison.
    static std::vector<float> Angles(ShotgunController* gun) {
        std::vector<float> out;
        for (auto& p : gun->lastShot())
            if (GameObject* g = p.Get()) out.push_back(std::round(g->transform()->rotationZ() * 100) / 100);
        return out;
    }

    // The picture is a real encoded image, so applying the record can decode it. No colliders are
    // set, which leaves the template's in place until a test adds some.
    static DataMobShotGun Record(int pellets) {
        DataMobShotGun r;
        r.idItem = ObjectID::Shotgun;
        r.scaleTexture = 2;
        Platform::Texture picture(32, 16);
        r.textureData = Platform::PngCodec::Encode(picture);
        r.damageBullet = 7;
        r.fireRate = 0.5f;
        r.maxBulletPerShot = pellets;
        r.isShellBullet = false;
        r.isMuzzleFlash = false;
        r.bulletPos = {0.6f, 0.05f};
        r.muzzlePos = {0.62f, 0.06f};
        r.shellPos = {0.1f, 0.1f};
        return r;
    }
};

// The fan starts at pellets x -3 degrees and steps 6: off centre, as the template's row asks.
TEST_F(ShotgunTest, FanOfPellets) {
    struct Case {
        int pellets;
        std::vector<float> angles;
    } cases[] = {{5, {-15, -9, -3, 3, 9}}, {1, {-3}}};
    for (const Case& c : cases) {
        auto* gun = Shotgun();
        ASSERT_NE(gun, nullptr);
        // Must hold in both turns: a record applied to one gun may not leak into the next.
        EXPECT_EQ(gun->maxBulletPerShot, 6) << "from the item row";
        gun->ApplyMobData(Record(c.pellets));
        gun->Active();
        EXPECT_EQ(Angles(gun), c.angles) << c.pellets << " pellets";
        EXPECT_EQ(gun->shotsFired(), 1);
        gun->Active();
        EXPECT_EQ(gun->shotsFired(), 1) << "the record's fire delay";
        // Outlasts the record's 0.5 s fire delay.
        Seconds(0.6f);
    }
}

// A record's colliders replace every collider of the template; none keeps them. The drawing
// takes 100 / scaleTexture pixels a unit and the three points move where the record puts them.
TEST_F(ShotgunTest, UserMadeGun) {
    auto* gun = Shotgun();
    ASSERT_NE(gun, nullptr);
    size_t own = gun->gameObject()->GetComponents<Platform::Collider2D>().size();
    ASSERT_GT(own, 1u);
    DataMobShotGun none = Record(3);
    gun->ApplyMobData(none);
    Frames(1);
    EXPECT_EQ(gun->gameObject()->GetComponents<Platform::Collider2D>().size(), own);
    EXPECT_FLOAT_EQ(gun->damage, 7);
    EXPECT_FLOAT_EQ(gun->delaySpawnBullet, 0.5f);
    // 3 pellets x -3 degrees.
    EXPECT_FLOAT_EQ(gun->startMarkAngleBullet, -9);
    EXPECT_FALSE(gun->isMuzzleFlash);
    auto* main = VexaFramework::TransformExtension::FindTransformRecursive(gun->transform(), "mainSprite");
    auto* renderer = main->gameObject()->GetComponent<Platform::SpriteRenderer>();
    ASSERT_TRUE(renderer->sprite);
    // 100 / 2, from the record's scaleTexture.
    EXPECT_FLOAT_EQ(renderer->sprite->pixelsPerUnit, 50);
    ASSERT_TRUE(gun->goHighlight);
    EXPECT_FALSE(gun->goHighlight->activeSelf());
    EXPECT_NEAR(gun->trPointSpawnBullet->localPosition().x, 0.6f, 1e-5);
    EXPECT_NEAR(gun->trPointSpawnShells->localPosition().y, 0.1f, 1e-5);
    EXPECT_NEAR(gun->particleMuzzle->transform()->localPosition().x, 0.62f, 1e-5);

    DataMobShotGun boxes = Record(3);
    boxes.colliders = {{ColliderType::Box, {}, 0.1f, 0, 0.5f, 0.2f}, {ColliderType::Box, {}, -0.2f, -0.1f, 0.1f, 0.2f}};
    gun->ApplyMobData(boxes);
    Frames(1);
    auto colliders = gun->gameObject()->GetComponents<Platform::Collider2D>();
    ASSERT_EQ(colliders.size(), 2u);
    // The count alone would also pass if the template had exactly two colliders of its own.
    for (auto* c : colliders) EXPECT_NE(dynamic_cast<Platform::BoxCollider2D*>(c), nullptr);

    // A drawing that does not decode keeps the one shown.
    auto shown = renderer->sprite;
    DataMobShotGun broken = Record(3);
    broken.textureData = {1, 2, 3};
    gun->ApplyMobData(broken);
    EXPECT_EQ(renderer->sprite, shown);
    // One in all, though ApplyMobData has run three times: the two good records must stay silent.
    EXPECT_EQ(warnings(), 1u);
}

}  // namespace
