#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/GameDataMgr.h"
#include "framework/GameEvents.h"
#include "framework/LayermaskConfig.h"
#include "framework/PopupMgr.h"
#include "humans/HumanController.h"
#include "platform/core/Engine.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/FrictionJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RelativeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/SaveLoadMapMgr.h"
#include "tests/playfield/SavedGroupFixture.h"
#include "tests/support/FakeBodyPart.h"
#include "tests/support/FakeHuman.h"
#include "world/AccessoryWearing.h"
#include "world/JetpackController.h"
#include "world/ParachuteController.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Vector2;
using Platform::Vector3;

namespace {

std::vector<std::string> Texts(const std::vector<ParaValue>& values) {
    std::vector<std::string> out;
    for (const auto& v : values)
        if (auto* s = std::get_if<std::string>(&v)) out.push_back(*s);
    return out;
}

/// A living middle body of a creature that answers its own item (the alien bug answers AlienBug).
class LiveMiddle : public Testing::FakeBodyPart {
public:
    BodyType GetBodyType() const override { return BodyType::MiddleBody; }
    bool IsParentDied() override { return false; }
};

/// Map 1's play field with real humans and the worn items from their templates.
class WornMechanismsTest : public Testing::SavedGroupFixture {
protected:
    void SetUp() override {
        SavedGroupFixture::SetUp();
        // The boot goes on to the home screen a few seconds in, which would take a field entered
        // earlier with it.
        ASSERT_TRUE(StepUntil(
            [] { return VexaFramework::GameMgr::instance->popupMgr->CheckPopupActive(UIName::UIHome); }, 600));
        ASSERT_TRUE(EnterMap(0, 3));
    }
    VexaFramework::GameMgr& game() { return *VexaFramework::GameMgr::instance; }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    /// A human dropped as a tap drops one, its soles on the ground below x (or high in the air).
    HumanController* Human(ObjectID id, float x, bool inTheAir = false) {
        Platform::RaycastHit2D hit =
            Platform::Physics2D::Raycast({x, 30}, {0, -1}, 60, VexaFramework::LayermaskConfig::maskGround);
        if (!hit) {
            ADD_FAILURE() << "no ground below " << x;
            return nullptr;
        }
        GameObject* g = Place(id, {x, hit.point.y + (inTheAir ? 12.0f : 1.63f)});
        return g ? g->GetComponent<HumanController>() : nullptr;
    }
    template <class T>
    T* Item(ObjectID id, Vector2 at) {
        GameObject* g = Place(id, at);
        return g ? g->GetComponent<T>() : nullptr;
    }
    static GameObject* PartOf(HumanController* h, BodyType type) { return h->GetPart({type, true}); }
    static float GroundBelow(float x) {
        return Platform::Physics2D::Raycast({x, 30}, {0, -1}, 60, VexaFramework::LayermaskConfig::maskGround).point.y;
    }
};

// Both are put on by contact only while dragged, only on their own part of a living human; worn
// at their size and place on it; a second one on a taken part stays loose where it lies, with no
// wearer.
TEST_F(WornMechanismsTest, WearingTable) {
    HumanController* alive = Human(ObjectID::TomatoMan, -3);
    HumanController* dead = Human(ObjectID::TomatoMan, 3);
    ASSERT_TRUE(alive && dead);
    Frames(10);
    dead->Dead();
    struct Case {
        ObjectID id;
        BodyType part, wrong;
        float scale;
        Vector2 offset;
    };
    const Case cases[] = {
        {ObjectID::JetPack, BodyType::MiddleBody, BodyType::UpperBody, 0.95f, {-0.025f, 0}},
        {ObjectID::Parachute, BodyType::UpperBody, BodyType::LowerLeg, 1, {-0.031f, -0.06f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(VexaFramework::EnumName(c.id));
        auto* item = Item<BaseObjectController>(c.id, {0, 20});
        ASSERT_NE(item, nullptr);
        auto* accessory = item->gameObject()->GetComponent<IAccessoryObject>();
        ASSERT_NE(accessory, nullptr);
        EXPECT_FALSE(item->IsHumanCanHold());
        EXPECT_EQ(accessory->TargetBodyPartApply(), c.part);
        auto wears = [&](GameObject* part) {
            return AccessoryWearing::CanWearOn(*item, part, c.part, c.id == ObjectID::JetPack);
        };
        EXPECT_FALSE(wears(PartOf(alive, c.part))) << "not dragged";
        item->isHolding = true;
        EXPECT_FALSE(wears(PartOf(alive, c.wrong)));
        EXPECT_FALSE(wears(PartOf(dead, c.part)));
        ASSERT_TRUE(wears(PartOf(alive, c.part)));
        accessory->ApplyAccessoryToHuman(item->gameObject(), PartOf(alive, c.part), false);
        EXPECT_TRUE(item->isHumanHolding);
        EXPECT_EQ(item->transform()->parent(), PartOf(alive, c.part)->transform());
        const Vector3 at = item->transform()->localPosition(), s = item->transform()->localScale();
        EXPECT_NEAR(at.x, c.offset.x, 1e-5f);
        EXPECT_NEAR(at.y, c.offset.y, 1e-5f);
        EXPECT_NEAR(s.x, c.scale, 1e-5f);
        EXPECT_FALSE(wears(PartOf(alive, c.part))) << "worn already";

        auto* second = Item<BaseObjectController>(c.id, {5, 20});
        second->isHolding = true;
        const Vector3 lies = second->transform()->position();
        Platform::Transform* lying = second->transform()->parent();
        second->gameObject()->GetComponent<IAccessoryObject>()->ApplyAccessoryToHuman(second->gameObject(),
                                                                                      PartOf(alive, c.part), false);
        EXPECT_FALSE(second->isHumanHolding);
        EXPECT_EQ(second->transform()->parent(), lying);
        EXPECT_NEAR(second->transform()->position().x, lies.x, 1e-5f);
        EXPECT_NEAR(second->transform()->localScale().x, 1, 1e-5f);
        EXPECT_EQ(Texts(second->GetParasObject()), std::vector<std::string>{""});
        second->Active();
        EXPECT_FALSE(second->GetStateAction(ActionObjectType::Active)) << "a loose one does not switch on";
    }

    // The jetpack refuses the alien bug's middle body, not the same part of another creature.
    auto* jet = Item<JetpackController>(ObjectID::JetPack, {8, 20});
    jet->isHolding = true;
    for (ObjectID creature : {ObjectID::AlienBug, ObjectID::TomatoMan}) {
        auto* g = GameObject::Create("MiddleBody");
        g->SetActive(false);
        auto* root = GameObject::Create("creature");
        auto* human = root->AddComponent<Testing::FakeHuman>();
        auto* part = g->AddComponent<LiveMiddle>();
        part->root = root;
        part->human = human;
        g->AddComponent<BaseObjectController>()->objectID = creature;
        g->SetActive(true);
        EXPECT_EQ(AccessoryWearing::CanWearOn(*jet, g, BodyType::MiddleBody, true), creature != ObjectID::AlienBug)
            << VexaFramework::EnumName(creature);
    }
    EXPECT_EQ(errors(), 0u) << "the templates hold what the controllers look for";
}

// A meat wearer's forces come from the rainbow man's mass; another's are the template's. Flying,
// each balance step sets the root's force: up below the hover height, down above it, forward
// the way the wearer faces while it walks (set by its walk and cleared by its stop), toward a
// chased target; the root turns 8 % of the shorter arc to upright.
TEST_F(WornMechanismsTest, JetpackForcesWhileFlying) {
    HumanController* plastic = Human(ObjectID::PlasticMan, 4);
    HumanController* man = Human(ObjectID::TomatoMan, 0);
    ASSERT_TRUE(man && plastic);
    Frames(10);
    auto* other = Item<JetpackController>(ObjectID::JetPack, {4, 20});
    const float templateUp = other->forceFlyingUp, templateDown = other->forceFlyingDown;
    other->ApplyAccessoryToHuman(other->gameObject(), PartOf(plastic, BodyType::MiddleBody), false);
    ASSERT_TRUE(other->isHumanHolding);
    EXPECT_FLOAT_EQ(other->forceFlyingUp, templateUp);
    EXPECT_FLOAT_EQ(other->forceFlyingDown, templateDown);

    auto* jet = Item<JetpackController>(ObjectID::JetPack, {0, 20});
    jet->ApplyAccessoryToHuman(jet->gameObject(), PartOf(man, BodyType::MiddleBody), false);
    ASSERT_TRUE(jet->isHumanHolding);
    const float mass = game().gameDataMgr->GetMassCharacter(ObjectID::RainbowBlue);
    ASSERT_GT(mass, 0);
    EXPECT_FLOAT_EQ(jet->forceFlyingUp, 14.5f * mass);
    EXPECT_FLOAT_EQ(jet->forceFlyingDown, 11 * mass);
    const float up = jet->forceFlyingUp, down = jet->forceFlyingDown;

    // The wearer's pick-up switches it on; the hover height is above the ground below.
    man->PickWeaponNearest(HumanController::kPickRadius);
    ASSERT_TRUE(man->isUsingJetpack);
    ASSERT_TRUE(jet->IsFlying());
    EXPECT_TRUE(jet->engineEffect->activeSelf());
    const float ground = GroundBelow(jet->transform()->position().x);
    EXPECT_GE(jet->targetHeightFlying, ground + 2.5f - 1e-3f);
    EXPECT_LE(jet->targetHeightFlying, ground + 3 + 1e-3f);
    jet->Active();  // a second Active of a flying jetpack changes nothing
    EXPECT_TRUE(jet->IsFlying());

    Platform::ConstantForce2D* head = jet->constantForceHead.Get();
    Platform::Rigidbody2D* root = jet->rigiBodyHeadHuman.Get();
    ASSERT_TRUE(head && root);
    auto force = [&](float heightAbove) {
        jet->targetHeightFlying = root->position().y - heightAbove;
        jet->BalanceStep();
        return head->force;
    };
    EXPECT_EQ(force(0), (Vector2{0, up})) << "at the height: up";
    EXPECT_EQ(force(0.01f), (Vector2{0, down}));
    EXPECT_EQ(force(-1), (Vector2{0, up}));

    man->RunAnimWalk();
    EXPECT_TRUE(jet->isFlyingForward);
    EXPECT_NEAR(force(-1).x, 0.05f * up, 1e-3f);
    man->FlipAllPart(false);
    EXPECT_NEAR(force(-1).x, -0.05f * up, 1e-3f) << "facing left";
    man->CleanAnim();
    EXPECT_FALSE(jet->isFlyingForward);

    // Chasing a target 4 to the right and 1 below: facing it again, down while above it.
    auto* mark = GameObject::Create("chased");
    const Vector2 at = root->position();
    mark->transform()->SetPosition({at.x + 4, at.y - 1, 0});
    jet->AutoAttack(true);
    jet->trTarget = mark->transform();
    jet->CommandWalk(true);
    Vector2 chase = force(-5);
    EXPECT_NEAR(chase.x, 60, 1e-2f);
    EXPECT_FLOAT_EQ(chase.y, down) << "more than 0.2 above the target";
    EXPECT_GT(man->transform()->localScale().x, 0) << "turned toward the target";
    Platform::Engine::Get().Destroy(mark);
    Frames(1);
    EXPECT_EQ(force(-5), (Vector2{0, up})) << "no target: it only hovers, no forward push";
    jet->AutoAttack(false);

    // The shorter arc to upright.
    for (float from : {20.0f, 350.0f, 100.0f}) {
        root->SetRotation(from);
        jet->BalanceStep();
        const float expected = std::remainder(from, 360.0f) * 0.92f;
        EXPECT_NEAR(std::remainder(root->rotation() - expected, 360.0f), 0, 1e-2f) << from;
        EXPECT_EQ(root->angularVelocity(), 0);
    }

    // Taken away while it flies, it leaves no push on the root.
    ASSERT_TRUE(jet->IsFlying());
    ASSERT_NE(head->force, (Vector2{0, 0}));
    Platform::Engine::Get().Destroy(jet->gameObject());
    Frames(1);
    EXPECT_EQ(head->force, (Vector2{0, 0}));
}

// Switched on, a jetpack lifts its wearer off the ground to about its hover height; when the
// wearer dies it switches itself off and leaves no push on the root. The wearer's drop switches
// it off too.
TEST_F(WornMechanismsTest, JetpackLiftsItsWearerAndStopsForADeadOne) {
    HumanController* man = Human(ObjectID::TomatoMan, 0);
    ASSERT_NE(man, nullptr);
    Seconds(1);
    auto* jet = Item<JetpackController>(ObjectID::JetPack, {0, 20});
    jet->ApplyAccessoryToHuman(jet->gameObject(), PartOf(man, BodyType::MiddleBody), false);
    ASSERT_TRUE(jet->isHumanHolding);
    const float standing = man->transform()->position().y;
    man->PickWeaponNearest(HumanController::kPickRadius);
    ASSERT_TRUE(jet->IsFlying());
    float highest = standing;
    for (int i = 0; i < 8; ++i) {
        Seconds(0.5f);
        highest = std::max(highest, man->transform()->position().y);
    }
    const float flying = man->transform()->position().y;
    EXPECT_GT(highest, standing + 0.2f) << "lifted off its feet";
    EXPECT_NEAR(flying, jet->targetHeightFlying, 0.6f) << "and held near the hover height";
    EXPECT_NEAR(std::remainder(jet->rigiBodyHeadHuman->rotation(), 360.0f), 0, 25) << "kept upright";

    man->DropWeapon();
    EXPECT_FALSE(jet->IsFlying());
    EXPECT_FALSE(man->isUsingJetpack);
    EXPECT_FALSE(jet->engineEffect->activeSelf());

    man->PickWeaponNearest(HumanController::kPickRadius);
    ASSERT_TRUE(jet->IsFlying());
    man->Dead();
    Frames(6);
    EXPECT_FALSE(jet->IsFlying()) << "a dead wearer's jetpack switches off";
    EXPECT_EQ(jet->constantForceHead->force, (Vector2{0, 0}));
}

// Saved values: a loose jetpack saves one empty text and restores loose; a worn one saves its
// wearer and part and is put back on them; a missing part puts it on the root; a wearer that is
// not there leaves it loose with a warning.
TEST_F(WornMechanismsTest, JetpackSavedWearer) {
    HumanController* man = Human(ObjectID::TomatoMan, 0);
    ASSERT_NE(man, nullptr);
    auto* loose = Item<JetpackController>(ObjectID::JetPack, {3, 20});
    EXPECT_EQ(Texts(loose->GetParasObject()), std::vector<std::string>{""});
    loose->SetParasObject({""}, {});
    EXPECT_FALSE(loose->isHumanHolding);

    auto* jet = Item<JetpackController>(ObjectID::JetPack, {0, 20});
    jet->ApplyAccessoryToHuman(jet->gameObject(), PartOf(man, BodyType::MiddleBody), false);
    const std::vector<std::string> saved = Texts(jet->GetParasObject());
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0], man->gameObject()->name);
    EXPECT_EQ(saved[1], PartOf(man, BodyType::MiddleBody)->name);
    Platform::Engine::Get().Destroy(jet->gameObject());
    Frames(1);

    loose->SetParasObject(saved, {});
    EXPECT_TRUE(loose->isHumanHolding);
    EXPECT_EQ(loose->transform()->parent(), PartOf(man, BodyType::MiddleBody)->transform());

    auto* onRoot = Item<JetpackController>(ObjectID::JetPack, {5, 20});
    onRoot->SetParasObject({saved[0], "NoSuchPart"}, {});
    EXPECT_TRUE(onRoot->isHumanHolding);
    EXPECT_EQ(onRoot->transform()->parent(), man->transform());

    auto* nobody = Item<JetpackController>(ObjectID::JetPack, {6, 20});
    Platform::Transform* lying = nobody->transform()->parent();
    const size_t warned = warnings();
    nobody->SetParasObject({"NoSuchMan", saved[1]}, {});
    EXPECT_FALSE(nobody->isHumanHolding);
    EXPECT_EQ(nobody->transform()->parent(), lying);
    EXPECT_EQ(warnings(), warned + 1);
}

// The drag point's friction by the wearer's material; a loose parachute does not open.
TEST_F(WornMechanismsTest, ParachuteFrictionByMaterial) {
    struct Case {
        ObjectID human;
        float friction;
    };
    const float row = 450;  // the Parachute row's para1
    const Case cases[] = {
        {ObjectID::TomatoMan, 500}, {ObjectID::PlasticMan, 400}, {ObjectID::MetalMan, 5500}, {ObjectID::SnowMan, row}};
    float x = -6;
    for (const Case& c : cases) {
        SCOPED_TRACE(VexaFramework::EnumName(c.human));
        HumanController* h = Human(c.human, x += 3);
        ASSERT_NE(h, nullptr);
        auto* chute = Item<ParachuteController>(ObjectID::Parachute, {x, 20});
        ASSERT_NE(chute->DragFriction(), nullptr);
        EXPECT_FLOAT_EQ(chute->DragFriction()->maxForce(), row) << "the row's, while loose";
        chute->Active();
        Seconds(0.5f);
        EXPECT_FALSE(chute->IsOpen());
        EXPECT_EQ(chute->trContain->localScale().x, 0);
        chute->ApplyAccessoryToHuman(chute->gameObject(), PartOf(h, BodyType::UpperBody), false);
        ASSERT_TRUE(chute->isHumanHolding);
        EXPECT_FLOAT_EQ(chute->DragFriction()->maxForce(), c.friction);
    }
}

// Worn, it opens in 0.35 s and ties the part to the drag point; it folds in 0.3 s and the tie
// goes. A dead wearer's stays open. After a pause it goes on toward the state it had.
TEST_F(WornMechanismsTest, ParachuteOpensFoldsAndStaysOpenOnTheDead) {
    HumanController* man = Human(ObjectID::TomatoMan, 0, true);
    ASSERT_NE(man, nullptr);
    auto* chute = Item<ParachuteController>(ObjectID::Parachute, {0, 25});
    GameObject* upper = PartOf(man, BodyType::UpperBody);
    chute->ApplyAccessoryToHuman(chute->gameObject(), upper, false);
    ASSERT_TRUE(chute->isHumanHolding);
    chute->Active();
    EXPECT_TRUE(chute->IsOpen());
    Seconds(0.2f);
    EXPECT_FALSE(chute->joint2DConnectPoint) << "not tied while it unfolds";
    Seconds(0.2f);
    EXPECT_NEAR(chute->trContain->localScale().x, 1, 1e-4f);
    ASSERT_TRUE(chute->joint2DConnectPoint);
    EXPECT_EQ(chute->joint2DConnectPoint->gameObject(), upper);
    EXPECT_EQ(chute->joint2DConnectPoint->connectedBody(),
              chute->trPointHold->gameObject()->GetComponent<Platform::Rigidbody2D>());
    EXPECT_FLOAT_EQ(chute->joint2DConnectPoint->maxForce(), 1000000);
    EXPECT_TRUE(chute->trPointHold->gameObject()->activeSelf());

    // Paused half way through folding, it goes on folding after the resume.
    chute->Deactive();
    Seconds(0.1f);
    game().gameEvents->onPauseGame.Invoke();
    game().gameEvents->onResumeGame.Invoke();
    Seconds(0.4f);
    EXPECT_FALSE(chute->IsOpen());
    EXPECT_EQ(chute->trContain->localScale().x, 0);
    EXPECT_FALSE(chute->joint2DConnectPoint);
    EXPECT_FALSE(chute->trPointHold->gameObject()->activeSelf());

    chute->Active();
    Seconds(0.4f);
    man->Dead();
    chute->Deactive();
    Seconds(0.4f);
    EXPECT_TRUE(chute->IsOpen()) << "a dead wearer's parachute stays open";
    EXPECT_TRUE(chute->joint2DConnectPoint);
}

// The human drives it: a human thrown up from the ground, unheld, opens it as it leaves the
// ground and folds it when it lands; under the open canopy it comes down slower than without.
TEST_F(WornMechanismsTest, TheWearerOpensItInTheAirAndFoldsItOnLanding) {
    HumanController* man = Human(ObjectID::TomatoMan, 0);
    ASSERT_NE(man, nullptr);
    auto* chute = Item<ParachuteController>(ObjectID::Parachute, {0, 25});
    chute->ApplyAccessoryToHuman(chute->gameObject(), PartOf(man, BodyType::UpperBody), false);
    ASSERT_TRUE(chute->isHumanHolding);
    Seconds(1.5f);
    ASSERT_TRUE(man->IsOnGround());
    EXPECT_FALSE(chute->IsOpen());
    for (auto* body : man->gameObject()->GetComponentsInChildren<Platform::Rigidbody2D>()) body->SetVelocity({0, 14});
    ASSERT_TRUE(StepUntil([&] { return !man->IsOnGround(); }, 120));
    EXPECT_TRUE(chute->IsOpen()) << "opened as it left the ground";
    Platform::Rigidbody2D* root = man->gameObject()->GetComponent<Platform::Rigidbody2D>();
    float fastest = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            fastest = std::max(fastest, -root->velocity().y);
            return man->IsOnGround();
        },
        1200))
        << "it comes down in the end";
    // Thrown up at 14 it would fall back at 14 without the canopy.
    EXPECT_LT(fastest, 7) << "braked";
    EXPECT_FALSE(chute->IsOpen()) << "folded on landing";
}

// A group saved with a worn parachute and loaded again has it back on the same part of the
// loaded human.
TEST_F(WornMechanismsTest, ParachuteGroupRoundTrip) {
    HumanController* man = Human(ObjectID::TomatoMan, 0);
    ASSERT_NE(man, nullptr);
    auto* chute = Item<ParachuteController>(ObjectID::Parachute, {0, 25});
    chute->ApplyAccessoryToHuman(chute->gameObject(), PartOf(man, BodyType::UpperBody), false);
    ASSERT_TRUE(chute->isHumanHolding);
    Frames(5);
    field().multilObjectSelected.clear();
    field().multilObjectSelected.push_back(man->gameObject());
    field().multilObjectSelected.push_back(chute->gameObject());
    ASSERT_EQ(groups().SaveGroupObjects("chute"), SaveLoadMapMgr::SaveResult::Saving);
    Frames(1);
    field().ClearEverything();
    Frames(1);
    ASSERT_EQ(groups().SpawnGroupSaveAtPos("chute", {4, 2}), SaveLoadMapMgr::DropResult::Dropped);
    ParachuteController* copy = nullptr;
    HumanController* wearer = nullptr;
    for (auto& e : field().allObjects)
        if (GameObject* g = e.object.Get(); g && !g->IsDestroying()) {
            if (auto* c = g->GetComponent<ParachuteController>()) copy = c;
            if (auto* h = g->GetComponent<HumanController>()) wearer = h;
        }
    ASSERT_TRUE(copy && wearer);
    EXPECT_TRUE(copy->isHumanHolding);
    EXPECT_EQ(copy->transform()->parent(), PartOf(wearer, BodyType::UpperBody)->transform());
}

}  // namespace
