#include <gtest/gtest.h>

#include <cmath>

#include "framework/TransformExtension.h"
#include "platform/assets/Instantiator.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/weapons/WeaponsFixture.h"
#include "weapons/GunTitanFanManController.h"

using namespace Tumbleworks;
using Platform::GameObject;

namespace {

class GunTitanFanManTest : public Testing::WeaponsFixture {
protected:
    /// The fan titan's front gun, the titan held still high in the sky.
    GunTitanFanManController* Gun(float facing) {
        GameObject* titan = Platform::Instantiator::Instantiate("Items/TitanFanMan", Platform::Vector3{0, 40, 0}, 0);
        if (!titan) return nullptr;
        Platform::Vector3 s = titan->transform()->localScale();
        titan->transform()->SetLocalScale({facing * s.x, s.y, s.z});
        for (auto* body : titan->GetComponentsInChildren<Platform::Rigidbody2D>()) body->SetGravityScale(0);
        Platform::Transform* gun =
            VexaFramework::TransformExtension::FindTransformRecursive(titan->transform(), "gunFront");
        return gun ? gun->gameObject()->GetComponent<GunTitanFanManController>() : nullptr;
    }
    static float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }
};

// Bursts of one, two and three bullets come a quarter, a half and a quarter of the time; every
// bullet has its own spread within 5 degrees of the muzzle, turned round when facing left; only
// the last takes the gun's layer, and nothing pushes the titan back.
TEST_F(GunTitanFanManTest, BurstsOfOneToThreeEachWithItsOwnSpread) {
    Platform::Random::Seed(45);
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        GunTitanFanManController* gun = Gun(facing);
        ASSERT_NE(gun, nullptr);
        Frames(1);
        int bursts[4] = {0, 0, 0, 0};
        int spreadDiffers = 0;
        for (int i = 0; i < 400; ++i) {
            const float muzzle = gun->trPointSpawnBullet->rotationZ() + (facing > 0 ? 0 : 180);
            gun->SpawnBullet();
            const auto& burst = gun->lastBurst();
            ASSERT_GE(burst.size(), 1u);
            ASSERT_LE(burst.size(), 3u);
            ++bursts[burst.size()];
            float first = 0;
            for (size_t b = 0; b < burst.size(); ++b) {
                GameObject* bullet = burst[b].Get();
                ASSERT_NE(bullet, nullptr);
                float off = Wrap(bullet->transform()->rotationZ() - muzzle);
                EXPECT_LE(std::fabs(off), 5.0f + 1e-3f);
                if (b == 0) first = off;
                else if (off != first) ++spreadDiffers;
            }
            EXPECT_EQ(burst.back()->layer(), gun->gameObject()->layer());
            Frames(1);  // bullets fly off and return to their pool
        }
        EXPECT_NEAR(bursts[1], 100, 30);
        EXPECT_NEAR(bursts[2], 200, 35);
        EXPECT_NEAR(bursts[3], 100, 30);
        EXPECT_GT(spreadDiffers, 0);
        engine->Destroy(gun->transform()->root()->gameObject());
        Frames(1);
    }
}

}  // namespace
