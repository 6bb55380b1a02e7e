#include <gtest/gtest.h>

#include "framework/SimplePool.h"
#include "tests/weapons/BladeProbe.h"
#include "weapons/ArrowController.h"
#include "weapons/BaseGunController.h"
#include "weapons/BulletCandy.h"
#include "weapons/HwachaArrowController.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Ref;
using Platform::Vector2;

namespace {

class ArrowControllerTest : public Testing::BladesFixture {
protected:
    template <class T>
    T* Spawn(PrefabName name, Vector2 at, float angle = 0) {
        auto prefab = game().prefabMgr->GetPrefab(name);
        GameObject* g = VexaFramework::SimplePool::Spawn(prefab, {at.x, at.y, 0}, angle);
        return g ? g->GetComponent<T>() : nullptr;
    }
};

// An arrow's damage is |scale| x the shooter's and it flies along its up axis at speed x scale;
// it stabs what it meets like a sword.
TEST_F(ArrowControllerTest, DamageAndSpeedByScale) {
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        auto* arrow = Spawn<ArrowController>(PrefabName::Arrow, {0, 40}, -90);  // up axis along +x
        ASSERT_NE(arrow, nullptr);
        arrow->mRigidbody2D->SetGravityScale(0);
        arrow->StartMove(20, scale, -1, {});
        EXPECT_FLOAT_EQ(arrow->damage, 20 * scale);
        Vector2 v = arrow->mRigidbody2D->velocity();
        EXPECT_NEAR(v.x, arrow->speed * scale, 1e-3f);
        EXPECT_NEAR(v.y, 0, 1e-3f);
        EXPECT_LE(arrow->speed * scale, 100);
        EXPECT_EQ(arrow->GetMaterialObject(), MaterialType::Wood);
        EXPECT_FALSE(arrow->IsHumanCanHold());
        auto* target = Target({3, 40}, {0.4f, 1}, false);
        ASSERT_TRUE(StepUntil([&] { return !arrow->dictSliderJoints.empty(); }, 60));
        EXPECT_FLOAT_EQ(target->damages.at(0), 20 * scale * scale);  // the sword's |y scale| too
        Platform::Engine::Get().Destroy(target->gameObject());
        Platform::Engine::Get().Destroy(arrow->gameObject());
        Frames(1);
    }
}

// A candy is gone 2 s after it was fired, stuck or not; a Hwacha arrow that missed goes back to
// its pool after 3 s, a stuck one stays.
TEST_F(ArrowControllerTest, CandyAndHwachaLifetimes) {
    for (bool stuck : {false, true}) {
        SCOPED_TRACE(stuck);
        auto* candy = Spawn<BulletCandy>(PrefabName::BulletCandy, {0, 40}, -90);
        ASSERT_NE(candy, nullptr);
        EXPECT_FLOAT_EQ(candy->mRigidbody2D->mass(), 3);
        auto* hwacha = Spawn<HwachaArrowController>(PrefabName::HwachaArrow, {0, 45}, -90);
        ASSERT_NE(hwacha, nullptr);
        for (auto* a : {static_cast<ArrowController*>(candy), static_cast<ArrowController*>(hwacha)}) {
            a->mRigidbody2D->SetGravityScale(0);
            a->StartMove(10, 1, -1, {});
        }
        if (stuck) {
            Target({1.5f, 40}, {0.4f, 1}, false);
            Target({1.5f, 45}, {0.4f, 1}, false);
        }
        Ref<GameObject> c = candy->gameObject(), h = hwacha->gameObject();
        Seconds(1.9f);
        EXPECT_TRUE(c);
        Seconds(0.2f);
        EXPECT_FALSE(c);
        Seconds(1.0f);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->activeInHierarchy(), stuck);
        Platform::Engine::Get().Destroy(h.Get());
        Frames(1);
    }
}

// The candy gun fires candies along its barrel.
TEST_F(ArrowControllerTest, CandyGunFiresCandies) {
    auto* gun = Gun<BaseGunController>(ObjectID::CandyGun, {0, 40});
    ASSERT_NE(gun, nullptr);
    gun->Active();
    Frames(3);
    GameObject* candy = VexaFramework::SimplePool::GetLastActiveobj(gun->bulletPrefab.get());
    ASSERT_NE(candy, nullptr);
    auto* body = candy->GetComponent<BulletCandy>()->mRigidbody2D.Get();
    EXPECT_GT(body->velocity().x, 5);
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
