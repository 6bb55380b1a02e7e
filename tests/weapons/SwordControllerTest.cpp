#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "humans/BodyPartSnow.h"
#include "humans/HumanController.h"
#include "platform/assets/Instantiator.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/FrictionJoint2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/tween/Tweens.h"
#include "playfield/ModelObjectData.h"
#include "tests/weapons/BladeProbe.h"
#include "weapons/ExcaliburController.h"
#include "weapons/IceSwordController.h"
#include "weapons/LightSaberController.h"
#include "weapons/NeedleController.h"
#include "weapons/SwordController.h"

using namespace Tumbleworks;
using Platform::Vector2;
using Testing::BladeProbe;

namespace {

class SwordControllerTest : public Testing::BladesFixture {
protected:
    SwordController* Katana(Vector2 at = {0, 40}) {
        auto* sword = Make<SwordController>(ObjectID::Katana, at);
        if (sword) sword->mRigidbody2D->SetBodyType(Platform::RigidbodyType2D::Kinematic);
        return sword;
    }
    static std::vector<std::string> Texts(const std::vector<ParaValue>& values) {
        std::vector<std::string> out;
        for (const auto& v : values) {
            if (auto* s = std::get_if<std::string>(&v)) out.push_back(*s);
            else if (auto* f = std::get_if<float>(&v)) out.push_back(std::to_string(*f));
        }
        return out;
    }
};

// A stab wounds what may be pierced (damage x |y scale|, bleeding, a slider joint and the
// friction joint) and leaves what refuses piercing untouched.
TEST_F(SwordControllerTest, StabWoundsOnlyWhatMayBePierced) {
    for (bool pierceable : {true, false}) {
        SCOPED_TRACE(pierceable);
        auto* sword = Katana();
        ASSERT_NE(sword, nullptr);
        sword->Resize(2);
        auto* target = Target({0, 41});
        target->pierceable = pierceable;
        sword->BladeContact(target->gameObject(), {0, 40.8f});
        if (pierceable) {
            ASSERT_EQ(target->damages.size(), 1u);
            EXPECT_FLOAT_EQ(target->damages[0], sword->damage * 2);
            EXPECT_EQ(target->sources[0], SourceTakeDamage::Trigger);
            EXPECT_EQ(target->bleedings, 1);
            EXPECT_EQ(sword->dictSliderJoints.size(), 1u);
            EXPECT_TRUE(sword->frictionJoint2D);
            EXPECT_TRUE(sword->isPierce);
            EXPECT_FALSE(sword->IsHumanCanHold());  // a sword holding anything refuses a human
        } else {
            EXPECT_TRUE(target->damages.empty());
            EXPECT_EQ(target->bleedings, 0);
            EXPECT_TRUE(sword->dictSliderJoints.empty());
            EXPECT_FALSE(sword->frictionJoint2D);
            EXPECT_TRUE(sword->IsHumanCanHold());
        }
    }
}

// The sixteenth object is wounded but not held; an object already held gets no second joint;
// the stab point is clamped to the blade's reach.
TEST_F(SwordControllerTest, HoldsAtMostFifteenEachOnce) {
    auto* sword = Katana();
    ASSERT_NE(sword, nullptr);
    std::vector<BladeProbe*> targets;
    for (int i = 0; i < 16; ++i) targets.push_back(Target({0, 41}));
    for (auto* t : targets) sword->BladeContact(t->gameObject(), {0, 45});  // far past the tip
    EXPECT_EQ(sword->dictSliderJoints.size(), 15u);
    EXPECT_FALSE(sword->IsHeld(targets[15]->gameObject()));
    EXPECT_EQ(targets[15]->damages.size(), 1u);
    EXPECT_EQ(sword->gameObject()->GetComponents<Platform::FrictionJoint2D>().size(), 1u);
    sword->BladeContact(targets[0]->gameObject(), {0, 40.5f});
    EXPECT_EQ(sword->gameObject()->GetComponents<Platform::SliderJoint2D>().size(), 15u);
    EXPECT_EQ(targets[0]->damages.size(), 2u);
    // The anchor went to the break distance along the blade, not to the point touched.
    Platform::SliderJoint2D* joint = sword->dictSliderJoints[1].second.Get();
    Platform::Vector3 anchorWorld =
        targets[1]->transform()->TransformPoint({joint->connectedAnchor().x, joint->connectedAnchor().y, 0});
    EXPECT_NEAR(sword->transform()->InverseTransformPoint(anchorWorld).y, sword->jointTranslationBreak, 1e-3f);
}

// A held object that goes is let go; the friction joint stays while another is held and goes
// with the last one.
TEST_F(SwordControllerTest, ReleaseOfTheLastRemovesTheFriction) {
    auto* sword = Katana();
    ASSERT_NE(sword, nullptr);
    auto* a = Target({0, 40.5f});
    auto* b = Target({0, 40.7f});
    sword->BladeContact(a->gameObject(), {0, 40.5f});
    sword->BladeContact(b->gameObject(), {0, 40.7f});
    EXPECT_EQ(sword->ThreadPiece(), 2);
    a->gameObject()->SetActive(false);
    Frames(5);
    EXPECT_EQ(sword->dictSliderJoints.size(), 1u);
    EXPECT_TRUE(sword->frictionJoint2D);
    EXPECT_EQ(sword->ThreadPiece(), 1);
    Platform::Engine::Get().Destroy(b->gameObject());
    Frames(5);
    EXPECT_TRUE(sword->dictSliderJoints.empty());
    EXPECT_FALSE(sword->frictionJoint2D);
    EXPECT_EQ(sword->ThreadPiece(), 0);
}

// Two held objects save six values; loading them re-pierces both without damage or friction;
// two values re-pierce nothing; a triple naming nothing or with a broken anchor is skipped.
TEST_F(SwordControllerTest, SavedHoldsComeBack) {
    auto* sword = Katana();
    ASSERT_NE(sword, nullptr);
    auto* a = Target({0, 40.5f});
    auto* b = Target({0, 40.7f});
    sword->BladeContact(a->gameObject(), {0, 40.5f});
    sword->BladeContact(b->gameObject(), {0, 40.7f});
    std::vector<std::string> saved = Texts(sword->GetParasObject());
    ASSERT_EQ(saved.size(), 6u);
    EXPECT_EQ(saved[0], a->gameObject()->name);

    auto* loaded = Katana({3, 40});
    ModelObjectData record;
    const size_t before = a->damages.size() + b->damages.size();
    loaded->SetParasObject(saved, record);
    EXPECT_EQ(loaded->dictSliderJoints.size(), 2u);
    EXPECT_FALSE(loaded->frictionJoint2D);
    EXPECT_EQ(a->damages.size() + b->damages.size(), before);
    EXPECT_FALSE(loaded->offTriggerEvent);

    loaded->SetParasObject({saved[0], saved[1]}, record);
    EXPECT_TRUE(loaded->dictSliderJoints.empty());

    const size_t warned = warnings();
    loaded->SetParasObject({"NoSuchObject", "0", "0", saved[0], "x", "0", saved[3], saved[4], saved[5]}, record);
    ASSERT_EQ(loaded->dictSliderJoints.size(), 1u);
    EXPECT_EQ(loaded->dictSliderJoints[0].first.Get(), b->gameObject());
    EXPECT_EQ(warnings(), warned + 2);
}

// Excalibur sets burning what it touches, pierceable or not, and joins only what may be
// pierced; after StopBurn it pierces and wounds without fire until it is enabled again.
TEST_F(SwordControllerTest, ExcaliburBurnsUntilPutOut) {
    auto* sword = Make<ExcaliburController>(ObjectID::Excalibur, {0, 40});
    ASSERT_NE(sword, nullptr);
    sword->mRigidbody2D->SetBodyType(Platform::RigidbodyType2D::Kinematic);
    ASSERT_TRUE(sword->fireParticle && sword->sparkles);
    auto* flesh = Target({0, 40.5f});
    auto* metal = Target({0, 40.6f});
    metal->pierceable = false;
    sword->BladeContact(flesh->gameObject(), {0, 40.5f});
    sword->BladeContact(metal->gameObject(), {0, 40.6f});
    EXPECT_GE(flesh->burns, 1);
    EXPECT_GE(metal->burns, 1);
    EXPECT_TRUE(sword->IsHeld(flesh->gameObject()));
    EXPECT_FALSE(sword->IsHeld(metal->gameObject()));
    EXPECT_TRUE(metal->damages.empty());

    sword->StopBurn();
    EXPECT_FALSE(sword->fireParticle->activeSelf());
    auto* more = Target({0, 40.7f});
    sword->BladeContact(more->gameObject(), {0, 40.7f});
    EXPECT_EQ(more->burns, 0);
    EXPECT_EQ(more->damages.size(), 1u);
    EXPECT_TRUE(sword->IsHeld(more->gameObject()));

    sword->gameObject()->SetActive(false);
    sword->gameObject()->SetActive(true);
    EXPECT_FALSE(sword->isOffFire);
    EXPECT_TRUE(sword->fireParticle->activeSelf());
}

// A flaming Excalibur melts a snow man's part it touches for good: it goes on losing health long
// after the six steps any fire gives, until it is gone; a put-out sword does not start it.
TEST_F(SwordControllerTest, ExcaliburMeltsSnowForGood) {
    auto prefab = game().prefabMgr->GetPrefab(VexaFramework::PrefabKey(ObjectID::SnowMan));
    ASSERT_TRUE(prefab);
    for (bool putOut : {false, true}) {
        SCOPED_TRACE(putOut);
        Platform::GameObject* man =
            Platform::Instantiator::Instantiate(*prefab, {putOut ? 6.0f : -6.0f, 40, 0}, 0, field().goMap.Get());
        ASSERT_NE(man, nullptr);
        auto* human = man->GetComponent<HumanController>();
        ASSERT_NE(human, nullptr);
        auto* part = human->GetPart({BodyType::UpperBody, true});
        ASSERT_NE(part, nullptr);
        auto* snow = part->GetComponent<BodyPartSnow>();
        ASSERT_NE(snow, nullptr);
        auto* sword = Make<ExcaliburController>(ObjectID::Excalibur, {0, 30});
        ASSERT_NE(sword, nullptr);
        sword->mRigidbody2D->SetBodyType(Platform::RigidbodyType2D::Kinematic);
        if (putOut) sword->StopBurn();
        sword->BurnContact(part);
        EXPECT_EQ(Platform::Tweens::IsPlaying(snow->tweenSmeltEndless), !putOut);
        const float before = snow->Health();
        // Six melt steps of fire take 30; a second of endless melt takes about 80.
        Seconds(1.0f);
        if (putOut) {
            EXPECT_FLOAT_EQ(snow->Health(), before);
        } else {
            EXPECT_LT(snow->Health(), before - 6 * BodyPartSnow::kMeltDamage - 10);
            EXPECT_TRUE(Platform::Tweens::IsPlaying(snow->tweenSmeltEndless)) << "it does not stop by itself";
        }
    }
}

// The needle ties a rope even to a sixteenth object it does not skewer, and a second stab of a
// tied object adds no rope.
TEST_F(SwordControllerTest, NeedleTiesOneRopePerObject) {
    auto* needle = Make<NeedleController>(ObjectID::Needle, {0, 40});
    ASSERT_NE(needle, nullptr);
    needle->mRigidbody2D->SetBodyType(Platform::RigidbodyType2D::Kinematic);
    ASSERT_TRUE(needle->trTail);
    EXPECT_GT(needle->defDistanceConnect, 0);
    std::vector<BladeProbe*> targets;
    for (int i = 0; i < 16; ++i) targets.push_back(Target({0.5f, 40}));
    for (auto* t : targets) needle->BladeContact(t->gameObject(), {0, 40.1f});
    needle->BladeContact(targets[3]->gameObject(), {0, 40.1f});
    EXPECT_EQ(needle->dictSliderJoints.size(), 15u);
    auto ropes = needle->gameObject()->GetComponents<Platform::DistanceJoint2D>();
    ASSERT_EQ(ropes.size(), 16u);
    EXPECT_FLOAT_EQ(ropes[0]->distance(), needle->defDistanceConnect);
    EXPECT_TRUE(ropes[0]->maxDistanceOnly());
    EXPECT_EQ(ropes.back()->connectedBody(), targets[15]->mRigidbody2D.Get());
    for (const auto& l : logLines)
        if (l.level == Platform::LogLevel::Error) ADD_FAILURE() << l.text;
}

// The ice sword and the light saber wound and bleed both flesh and what refuses piercing, join
// only flesh, and freeze or set burning; a human who takes one frees what it held.
TEST_F(SwordControllerTest, IceSwordAndLightSaberTable) {
    for (ObjectID id : {ObjectID::IceSword, ObjectID::LightSaberBlue}) {
        SCOPED_TRACE(VexaFramework::EnumName(id));
        auto* sword = Make<SwordController>(id, {0, 40});
        ASSERT_NE(sword, nullptr);
        sword->mRigidbody2D->SetBodyType(Platform::RigidbodyType2D::Kinematic);
        sword->Resize(2);
        auto* flesh = Target({0, 40.5f});
        auto* metal = Target({0, 40.6f});
        metal->pierceable = false;
        for (auto* t : {flesh, metal}) {
            sword->BladeContact(t->gameObject(), {0, 40.5f});
            ASSERT_EQ(t->damages.size(), 1u);
            EXPECT_FLOAT_EQ(t->damages[0], sword->damage);  // no scale factor
            EXPECT_EQ(t->bleedings, 1);
            if (id == ObjectID::IceSword) EXPECT_EQ(t->freezes, 1);
            else EXPECT_GE(t->burns, 1);
        }
        EXPECT_TRUE(sword->IsHeld(flesh->gameObject()));
        EXPECT_FALSE(sword->IsHeld(metal->gameObject()));
        EXPECT_EQ(static_cast<bool>(sword->frictionJoint2D), id == ObjectID::IceSword);
        EXPECT_TRUE(sword->IsHumanCanHold());
        sword->HumanPickup(sword->gameObject()->layer(), nullptr);
        EXPECT_TRUE(sword->dictSliderJoints.empty());
        EXPECT_TRUE(sword->GetParasObject().empty());
    }
}

// Switched on while paused, the light saber lights only at the resume, growing in 0.1 s.
TEST_F(SwordControllerTest, LightSaberLightsAtTheResume) {
    auto* saber = Make<LightSaberController>(ObjectID::LightSaberRed, {0, 40});
    ASSERT_NE(saber, nullptr);
    ASSERT_TRUE(saber->trBlade);
    EXPECT_FALSE(saber->IsBladeOn());
    Pause();
    saber->Active();
    EXPECT_TRUE(saber->GetStateAction(ActionObjectType::Active));
    EXPECT_FALSE(saber->IsBladeOn());
    Resume();
    EXPECT_TRUE(saber->IsBladeOn());
    EXPECT_LT(saber->trBlade->localScale().y, 0.5f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(saber->trBlade->localScale().y, 1);
    saber->Deactive();
    EXPECT_FALSE(saber->IsBladeOn());
}

// A katana dropped point first onto something pierceable skewers it and carries it.
TEST_F(SwordControllerTest, DroppedKatanaSkewers) {
    auto* sword = Make<SwordController>(ObjectID::Katana, {0, 42});
    ASSERT_NE(sword, nullptr);
    sword->FlipVerticle();  // point down
    auto* target = Target({0, 40}, {0.6f, 0.6f}, false);
    ASSERT_TRUE(StepUntil([&] { return !sword->dictSliderJoints.empty(); }, 120));
    EXPECT_GE(target->damages.size(), 1u);
    EXPECT_GE(target->bleedings, 1);
    for (const auto& l : logLines)
        if (l.level == Platform::LogLevel::Error) ADD_FAILURE() << l.text;
}

}  // namespace
