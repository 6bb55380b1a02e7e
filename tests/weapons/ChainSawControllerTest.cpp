#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/Collision2D.h"
#include "tests/weapons/BladeProbe.h"
#include "weapons/BaseSawSeparate.h"
#include "weapons/ChainSawController.h"
#include "weapons/SpikeSawController.h"

using namespace Tumbleworks;
using Platform::Vector2;
using Testing::BladeProbe;

namespace {

/// A character's hand that carries a saw and hands it its own contacts.
class SawCarrier : public Platform::Behaviour {
public:
    Platform::Ref<BaseSawSeparate> saw;
    void OnCollisionEnter2D(Platform::Collision2D& c) override { saw->InheritOnCollisionEnter2D(c); }
    void OnCollisionStay2D(Platform::Collision2D& c) override { saw->InheritOnCollisionStay2D(c); }
    void OnCollisionExit2D(Platform::Collision2D& c) override { saw->InheritOnCollisionExit2D(c); }
};

class ChainSawControllerTest : public Testing::BladesFixture {
protected:
    /// A switched-on chainsaw that neither falls nor turns, its blade's top at y = 40.055 from
    /// x = -0.095 to 0.365.
    ChainSawController* Saw(bool on = true) {
        auto* saw = Make<ChainSawController>(ObjectID::Chainsaw, {0, 40});
        if (!saw) return nullptr;
        saw->mRigidbody2D->SetBodyType(Platform::RigidbodyType2D::Kinematic);
        saw->damage = 100;
        if (on) saw->Active();
        return saw;
    }
    /// Something resting on the blade at x.
    template <class P = BladeProbe>
    P* OnBlade(float x, MaterialType material = MaterialType::Meat) {
        return Target<P>({x, 40.12f}, {0.12f, 0.12f}, true, material);
    }
};

// On flesh: 100 at once, then 10 every 0.2 s (the row's tick) with one looping blood splash;
// both end with the contact.
TEST_F(ChainSawControllerTest, CutsFleshUntilTheContactEnds) {
    auto* saw = Saw();
    ASSERT_NE(saw, nullptr);
    auto* flesh = OnBlade(0.13f);
    ASSERT_TRUE(StepUntil([&] { return !flesh->damages.empty(); }, 60));
    EXPECT_FLOAT_EQ(flesh->damages[0], 100);
    EXPECT_EQ(flesh->sawTriggers, 1);
    Seconds(1.05f);
    ASSERT_GE(flesh->damages.size(), 5u);
    EXPECT_LE(flesh->damages.size(), 7u);
    EXPECT_FLOAT_EQ(flesh->damages[1], 10);
    EXPECT_EQ(CountLive("BloodSplash"), 1);
    EXPECT_EQ(saw->dictEffectTrigger.entries.size(), 1u);

    flesh->transform()->SetPosition({20, 40, 0});
    flesh->mRigidbody2D->SetBodyType(Platform::RigidbodyType2D::Static);
    Frames(3);
    const size_t after = flesh->damages.size();
    Seconds(0.5f);
    EXPECT_EQ(flesh->damages.size(), after);
    EXPECT_EQ(CountLive("BloodSplash"), 0);
    EXPECT_TRUE(saw->dictEffectTrigger.entries.empty());
    EXPECT_EQ(flesh->sawExits, 1);
}

// Fabric is cut without an effect; something without IDamage gets the effect and SawTrigger
// only; three contacts keep three entries; an off saw cuts nothing.
TEST_F(ChainSawControllerTest, WhatEachContactGets) {
    auto* saw = Saw();
    ASSERT_NE(saw, nullptr);
    auto* cloth = OnBlade(-0.03f, MaterialType::Fabric);
    auto* wood = OnBlade<Testing::SawOnlyProbe>(0.13f);
    auto* flesh = OnBlade(0.29f);
    Seconds(0.5f);
    EXPECT_GE(cloth->damages.size(), 2u);
    EXPECT_GE(cloth->sawTriggers, 1);
    EXPECT_GE(wood->sawTriggers, 1);
    EXPECT_EQ(saw->dictEffectTrigger.entries.size(), 3u);
    EXPECT_EQ(CountLive("BloodSplash"), 1);
    EXPECT_EQ(CountLive("WoodSparkLoop"), 1);

    auto* off = Make<ChainSawController>(ObjectID::Chainsaw, {10, 40});
    off->mRigidbody2D->SetBodyType(Platform::RigidbodyType2D::Kinematic);
    auto* untouched = Target({10.13f, 40.12f}, {0.12f, 0.12f});
    Seconds(0.5f);
    EXPECT_TRUE(untouched->damages.empty());
    EXPECT_EQ(untouched->sawTriggers, 0);
    EXPECT_TRUE(off->dictEffectTrigger.entries.empty());
}

// Switching off, or disabling, ends every cut: no tick, no effect, SawExit once per object.
TEST_F(ChainSawControllerTest, SwitchingOffOrDisablingEndsTheCuts) {
    for (bool disable : {false, true}) {
        SCOPED_TRACE(disable);
        auto* saw = Saw();
        ASSERT_NE(saw, nullptr);
        auto* flesh = OnBlade(0.13f);
        auto* wood = OnBlade(0.29f, MaterialType::Wood);
        Seconds(0.5f);
        ASSERT_EQ(saw->dictEffectTrigger.entries.size(), 2u);
        if (disable) saw->gameObject()->SetActive(false);
        else saw->Deactive();
        const size_t cuts = flesh->damages.size();
        Seconds(1);
        EXPECT_EQ(flesh->damages.size(), cuts);
        EXPECT_TRUE(saw->dictEffectTrigger.entries.empty());
        EXPECT_EQ(CountLive("BloodSplash"), 0);
        EXPECT_EQ(CountLive("WoodSparkLoop"), 0);
        EXPECT_EQ(flesh->sawExits, 1);
        EXPECT_EQ(wood->sawExits, 1);
        Platform::Engine::Get().Destroy(saw->gameObject());
        Platform::Engine::Get().Destroy(flesh->gameObject());
        Platform::Engine::Get().Destroy(wood->gameObject());
        Frames(2);
    }
}

// A saw built into a character cuts with the damage and tick its carrier sets, only while on;
// switching it off ends the cut.
TEST_F(ChainSawControllerTest, BuiltInSawCutsWhileOn) {
    auto* hand = Platform::GameObject::Create("SawHand");
    hand->SetActive(false);
    hand->transform()->SetPosition({0, 40, 0});
    hand->AddComponent<Platform::Rigidbody2D>()->SetBodyType(Platform::RigidbodyType2D::Kinematic);
    auto* blade = Platform::GameObject::Create("saw_verticle", hand);
    blade->AddComponent<Platform::BoxCollider2D>()->SetSize({0.4f, 0.1f});
    auto* saw = hand->AddComponent<BaseSawSeparate>();
    hand->AddComponent<SawCarrier>()->saw = saw;
    hand->SetActive(true);
    ASSERT_EQ(saw->sawColliders.size(), 1u);
    EXPECT_EQ(blade->tag, "Untagged");
    saw->SetSawPara(10, 0.05f);
    auto* idle = OnBlade(-0.1f);
    idle->transform()->SetPosition({-0.1f, 40.12f, 0});
    Seconds(0.3f);
    EXPECT_TRUE(idle->damages.empty());  // off: the contact began untagged
    saw->TurnOn();
    auto* flesh = Target({0.12f, 40.12f}, {0.12f, 0.12f});
    Seconds(0.5f);
    ASSERT_GE(flesh->damages.size(), 5u);
    EXPECT_FLOAT_EQ(flesh->damages[0], 10);
    EXPECT_FLOAT_EQ(flesh->damages[1], 1);
    saw->TurnOff();
    const size_t cuts = flesh->damages.size();
    Seconds(0.3f);
    EXPECT_EQ(flesh->damages.size(), cuts);
    EXPECT_EQ(flesh->sawExits, 1);
    EXPECT_EQ(CountLive("BloodSplash"), 0);
}

// A spike saw turned upside down keeps cutting with its one blade.
TEST_F(ChainSawControllerTest, FlippedSpikeSawCuts) {
    auto* saw = Make<SpikeSawController>(ObjectID::SpikeSaw, {0, 40});
    ASSERT_NE(saw, nullptr);
    saw->mRigidbody2D->SetBodyType(Platform::RigidbodyType2D::Kinematic);
    ASSERT_EQ(saw->sawColliders.size(), 1u);
    saw->FlipVerticle();
    saw->Active();
    // The disc now hangs below the handle, centred 0.31 under the root; flesh rises onto it.
    auto* flesh = Target({0, 39.69f - 0.21f - 0.12f}, {0.2f, 0.2f});
    flesh->mRigidbody2D->SetGravityScale(-1);
    Seconds(0.5f);
    EXPECT_GE(flesh->damages.size(), 1u);
    for (const auto& l : logLines)
        if (l.level == Platform::LogLevel::Error) ADD_FAILURE() << l.text;
}

}  // namespace
