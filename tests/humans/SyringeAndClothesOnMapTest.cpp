#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "framework/GameMgr.h"
#include "framework/LayermaskConfig.h"
#include "framework/PrefabsMgr.h"
#include "humans/BaseClothes.h"
#include "humans/BaseSyringe.h"
#include "humans/HumanController.h"
#include "platform/assets/Instantiator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/GameplayMgr.h"
#include "playfield/ModelObjectData.h"
#include "tests/support/GameFixture.h"

using namespace Platform;
using namespace Tumbleworks;
using VexaFramework::GameMgr;

namespace {

/// The game booted headless onto map 1, where the play field finds humans and placed objects.
class SyringeAndClothesOnMapTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(BootToHome());
        ASSERT_TRUE(EnterMap(0, 3));
    }
    GameplayMgr& field() { return *GameplayMgr::Current(); }
    /// A human placed as a tap drop places it, its soles on the ground below x.
    HumanController* Drop(ObjectID id, float x) {
        RaycastHit2D hit = Physics2D::Raycast({x, 20}, {0, -1}, 40, VexaFramework::LayermaskConfig::maskGround);
        EXPECT_TRUE(hit);
        auto prefab = GameMgr::instance->prefabMgr->GetPrefab(VexaFramework::PrefabKey(id));
        GameObject* g = Instantiator::Instantiate(*prefab, Vector3{x, 0, 0}, 0, field().goMap.Get());
        g->transform()->SetPosition({x, hit.point.y + 1.63f, 0});
        auto* human = g->GetComponent<HumanController>();
        std::optional<int> layer = field().TakeHumanLayer();
        human->SetInitLayer(layer.value_or(0));
        field().livingObjects.push_back(g);
        field().AddObjectToList(g, VexaFramework::PrefabKey(id), layer.value_or(-1));
        human->EndDrag();
        return human;
    }
    template <class T>
    T* Item(ObjectID id, Vector2 at) {
        auto prefab = GameMgr::instance->prefabMgr->GetPrefab(VexaFramework::PrefabKey(id));
        GameObject* g = Instantiator::Instantiate(*prefab, Vector3{at.x, at.y, 0}, 0, field().goMap.Get());
        field().AddObjectToList(g, VexaFramework::PrefabKey(id));
        return g->GetComponent<T>();
    }
};

// Active throws a free syringe needle first at a human within 1.5 of it, at 6; with none in
// range, or while it pierces something, nothing more happens.
TEST_F(SyringeAndClothesOnMapTest, ActiveThrowsTheSyringeAtTheNearestHuman) {
    HumanController* h = Drop(ObjectID::TomatoMan, 4);
    Frames(30);
    const Vector3 head = h->transform()->position();
    auto* near = Item<BaseSyringe>(ObjectID::SyringeDead, {head.x + 1.2f, head.y});
    auto* far = Item<BaseSyringe>(ObjectID::SyringeDead, {head.x + 3, head.y});
    near->mRigidbody2D->SetGravityScale(0);
    far->mRigidbody2D->SetGravityScale(0);
    near->Active();
    far->Active();
    const Vector2 v = near->mRigidbody2D->velocity();
    EXPECT_NEAR(v.Magnitude(), 6, 1e-3);
    EXPECT_LT(v.x, -5.9f) << "toward the head, on its left";
    EXPECT_NEAR(std::fmod(near->mRigidbody2D->rotation() + 360, 360), 90, 0.5)
        << "its up axis, the needle, at the head";
    EXPECT_EQ(far->mRigidbody2D->velocity().Magnitude(), 0);
    Frames(20);
    ASSERT_EQ(near->dictSliderJoints.size(), 1u) << "stuck in the head";
    const Vector2 still = near->mRigidbody2D->velocity();
    near->Active();
    EXPECT_EQ(near->mRigidbody2D->velocity(), still) << "a stuck syringe is not thrown";
    EXPECT_TRUE(h->isDied) << "the death serum";
}

// A worn set saves [true, the human's name] and loading puts it back on that human; a loose
// set, or a name no placed human has, stays loose.
TEST_F(SyringeAndClothesOnMapTest, AWornSetIsSavedAndPutBackOnItsHuman) {
    HumanController* h = Drop(ObjectID::MetalMan, 6);
    Frames(10);
    auto* worn = Item<BaseClothes>(ObjectID::MilitaryHelmet, {2, 4});
    worn->ApplyToHuman(h);
    std::vector<std::string> saved;
    for (const ParaValue& v : worn->GetParasObject()) saved.push_back(ModelObjectData::ParaText(v));
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1], h->gameObject()->name);

    auto* loaded = Item<BaseClothes>(ObjectID::MilitaryHelmet, {2, 4});
    loaded->SetParasObject(saved, ModelObjectData{});
    EXPECT_TRUE(loaded->isApplyToHuman);
    EXPECT_EQ(loaded->targetApply.Get(), h->transform());

    auto* stray = Item<BaseClothes>(ObjectID::MilitaryBoots, {2, 4});
    stray->SetParasObject({"True", "nobody"}, ModelObjectData{});
    EXPECT_FALSE(stray->isApplyToHuman);
    stray->SetParasObject({"False"}, ModelObjectData{});
    EXPECT_FALSE(stray->isApplyToHuman);
    stray->SetParasObject({"yes", h->gameObject()->name}, ModelObjectData{});
    EXPECT_FALSE(stray->isApplyToHuman) << "not a flag";
}

}  // namespace
