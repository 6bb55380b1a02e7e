/*
 * Drives the liquids of an entered map through the events of the item menu and the level slider,
 * then hands colliders straight to their trigger handler, so no physics step is needed to bring
 * about an entry. The fixture gathers the pools once and the tests choose among them by tag. What
 * is shown, hidden and scaled is a pool's parent, while the trigger and the reaction belong to the
 * pool itself. Probes count the calls a liquid makes on them. A liquid has to be picked before the
 * slider can raise it, so the tests that need a filled one pick first and slide second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/GameEvents.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "playfield/IBodyPartController.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"
#include "tests/playfield/MaterialFixture.h"
#include "world/AcidPoolController.h"
#include "world/LavaPoolController.h"
#include "world/WaterPoolController.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Vector2;

namespace {

/// Something placed that records what a liquid does to it.
class LiquidProbe : public BaseObjectController, public IDamage {
public:
    int burns = 0, stopBurns = 0;
    float damage = 0;
    void StartBurn() override { ++burns; }
    void StopBurn() override { ++stopBurns; }
    // The source is checked in here, so a blow from a liquid with another source fails the running
    // test, while the amount is still added up for the caller to compare.
    void TakeDamage(float d, Vector2, SourceTakeDamage source) override {
        damage += d;
        EXPECT_EQ(source, SourceTakeDamage::Trigger);
    }
};

/// A body part: it also takes the effects a human's parts take.
class PartProbe : public LiquidProbe, public IBodyPartController, public IEffectHuman {
public:
    // Kept apart from the inherited `burns`, because lava is expected to call both forms of
    // StartBurn on a part, once each.
    int partBurns = 0, acid = 0;
    IHumanController* GetHumanController() const override { return nullptr; }
    bool IsBreaked() const override { return false; }
    void BleedingEffect(Vector2, int, float) override {}
    // Declaring this overload hides the inherited StartBurn() by name; the using-declaration below
    // makes both callable on a PartProbe again.
    void StartBurn(BaseBodyPartController*) override { ++partBurns; }
    void Freeze(BaseBodyPartController*) override {}
    void InjectAcid(Vector2) override { ++acid; }
    void InjectDead(Vector2) override {}
    void InjectZombie(Vector2) override {}
    void InjectRevive(Vector2) override {}
    void InfectPoisonGas() override {}
    using LiquidProbe::StartBurn;
};

/// Map 1 entered, with its three liquids.
class LiquidPoolsTest : public Testing::MaterialFixture {
protected:
    void SetUp() override {
        MaterialFixture::SetUp();
        // A fatal failure here makes the framework skip the test body, which would otherwise work
        // with missing pools.
        ASSERT_TRUE(EnterMap(0));
        // Passing true takes in inactive objects too. It is needed because the liquids start
        // hidden. Acid and lava are found by the water type as well, so one list holds the three.
        for (auto& root : Platform::Engine::Get().activeScene().roots())
            for (auto* pool : root->GetComponentsInChildren<WaterPoolController>(true)) pools.push_back(pool);
        ASSERT_EQ(pools.size(), 3u);
    }
    // Gives null for an unknown tag, and the tests use the result unchecked; the count asserted in
    // SetUp is their guard.
    WaterPoolController* Pool(const char* tag) {
        for (auto* p : pools)
            if (p->gameObject()->CompareTag(tag)) return p;
        return nullptr;
    }
    static GameObject* Level(WaterPoolController* p) { return p->transform()->parent()->gameObject(); }
    // The handlers run inside Invoke, so a test can check the result on its next line without
    // running a frame.
    static void Pick(ObjectID id) { VexaFramework::GameMgr::instance->gameEvents->onClickItem.Invoke(id); }
    static void Slide(float v) { VexaFramework::GameMgr::instance->gameEvents->onChangeLevelLiquid.Invoke(v); }
    /// A probe whose collider's point nearest its own position lies `below` under the surface.
    template <class T>
    T* Probe(WaterPoolController* pool, float below) {
        // Read once, when the probe is made, so show and raise the liquid before placing a probe.
        // A negative `below` puts the probe above the surface.
        float surface = pool->trSurfacePoint->position().y;
        GameObject* g = GameObject::Create("probe");
        g->transform()->SetPosition({2, surface - below, 0});
        // The box is centred on its object, so its nearest point to the object's position is that
        // position, and the size does not alter the distance under test.
        g->AddComponent<Platform::BoxCollider2D>()->SetSize({0.2f, 0.2f});
        return g->AddComponent<T>();
    }
    int Splashes() { return CountLive("WaterSplash") + CountLive("AcidSplash") + CountLive("LavaSplash"); }
    std::vector<WaterPoolController*> pools;
};

TEST_F(LiquidPoolsTest, TheMenuShowsOneLiquidAndTheSliderRaisesOnlyAShownOne) {
    for (auto* p : pools) EXPECT_FALSE(Level(p)->activeSelf()) << "every liquid starts hidden";
    // A level sent while nothing is shown must not reveal a liquid, nor be kept: acid picked next
    // still starts at height 0, not 0.5.
    Slide(0.5f);
    for (auto* p : pools) EXPECT_FALSE(Level(p)->activeSelf());
    Pick(ObjectID::LevelAcid);
    EXPECT_TRUE(Level(Pool("Acid"))->activeSelf());
    EXPECT_FALSE(Level(Pool("Water"))->activeSelf());
    EXPECT_FALSE(Level(Pool("Lava"))->activeSelf());
    EXPECT_FLOAT_EQ(Level(Pool("Acid"))->transform()->localScale().y, 0) << "shown empty";
    Slide(0.4f);
    EXPECT_FLOAT_EQ(Level(Pool("Acid"))->transform()->localScale().y, 0.4f);
    Pick(ObjectID::Knife);
    EXPECT_TRUE(Level(Pool("Acid"))->activeSelf()) << "another item leaves it shown";
    Pick(ObjectID::LevelWater);
    EXPECT_FALSE(Level(Pool("Acid"))->activeSelf());
    EXPECT_TRUE(Level(Pool("Water"))->activeSelf());
    // The 0.4 given to acid is not handed on to water.
    EXPECT_FLOAT_EQ(Level(Pool("Water"))->transform()->localScale().y, 0);
}

TEST_F(LiquidPoolsTest, AnEntryNearTheSurfaceSplashesAndEveryEntryReacts) {
    Pick(ObjectID::LevelWater);
    Slide(0.5f);
    WaterPoolController* water = Pool("Water");
    // The cases straddle a limit of 0.3 on both sides of the surface: 0.29 splashes, 0.31 does
    // not, above as well as below. The limit itself is left out, since rounding could tip it
    // either way.
    struct Case {
        float below;
        bool splash;
    } cases[] = {{0.29f, true}, {-0.29f, true}, {0.31f, false}, {-0.31f, false}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.below);
        // No frame runs between cases, so earlier splashes may still be alive; the difference is
        // compared, not the total.
        int before = Splashes();
        auto* probe = Probe<LiquidProbe>(water, c.below);
        water->OnTriggerEnter2D(probe->gameObject()->GetComponent<Platform::Collider2D>());
        EXPECT_EQ(Splashes(), before + (c.splash ? 1 : 0));
        EXPECT_EQ(probe->stopBurns, 1) << "the reaction comes anyway";
    }
}

TEST_F(LiquidPoolsTest, EachLiquidReactsInItsOwnWay) {
    for (const char* tag : {"Water", "Acid", "Lava"}) {
        SCOPED_TRACE(tag);
        WaterPoolController* pool = Pool(tag);
        // Fresh probes for each liquid start their counts at zero. A depth of 1 is well outside
        // the splash band.
        auto* box = Probe<LiquidProbe>(pool, 1);
        auto* part = Probe<PartProbe>(pool, 1);
        auto* root = Probe<Testing::FakeHuman>(pool, 1);
        for (GameObject* g : {box->gameObject(), part->gameObject(), root->gameObject()})
            pool->OnTriggerEnter2D(g->GetComponent<Platform::Collider2D>());
        // Copied into a string so that == compares the text and not the pointers.
        std::string kind = tag;
        if (kind == "Water") {
            EXPECT_EQ(box->stopBurns, 1);
            EXPECT_EQ(part->acid, 0);
            EXPECT_FALSE(root->died);
        } else if (kind == "Acid") {
            EXPECT_EQ(box->stopBurns, 1);
            EXPECT_EQ(part->acid, 1);
            // Acid does two things to a part: it injects it and also puts out its fire.
            EXPECT_EQ(part->stopBurns, 1);
            EXPECT_TRUE(root->died) << "a human's root dies in acid at once";
        } else {
            EXPECT_FLOAT_EQ(box->damage, LavaPoolController::kDamage);
            EXPECT_EQ(box->burns, 1);
            EXPECT_FLOAT_EQ(part->damage, 0) << "a body part burns, takes no blow";
            EXPECT_EQ(part->partBurns, 1);
            EXPECT_EQ(part->burns, 1);
            EXPECT_FALSE(root->died);
        }
    }
}

// An empty liquid switches its trigger off rather than shrinking it to nothing.
TEST_F(LiquidPoolsTest, AnEmptyLiquidHasNoTriggerAndARisenOneTakesEntries) {
    // Picking shows the liquid at height 0, which gives the empty state checked first.
    Pick(ObjectID::LevelLava);
    WaterPoolController* lava = Pool("Lava");
    auto* trigger = lava->gameObject()->GetComponent<Platform::Collider2D>();
    EXPECT_FALSE(trigger->enabled()) << "empty: no sliver of a trigger";
    Slide(0.3f);
    EXPECT_TRUE(trigger->enabled());
    Slide(0);
    EXPECT_FALSE(trigger->enabled());
    // Going from empty to filled and back must not log a warning either.
    EXPECT_EQ(warnings(), 0u);
}

}  // namespace
