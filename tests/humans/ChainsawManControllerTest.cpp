#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/GameDataMgr.h"
#include "framework/LayermaskConfig.h"
#include "framework/TagConfig.h"
#include "humans/BaseBodyPartController.h"
#include "humans/ChainsawManController.h"
#include "humans/ChainsawPartController.h"
#include "platform/assets/Instantiator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "playfield/IDamage.h"
#include "tests/humans/HumanFixture.h"
#include "tests/support/FakeWeapons.h"

using namespace Platform;
using namespace Tumbleworks;
using namespace VexaFramework;

namespace {

/// Something a saw can cut: its material is the case's; it counts hits and saw calls.
class CutProbe : public Testing::FakeHeldObject, public IDamage {
public:
    MaterialType material = MaterialType::Metal;
    std::vector<float> damages;
    int sawTriggers = 0, sawExits = 0;
    MaterialType GetMaterialObject() override { return material; }
    void TakeDamage(float d, Vector2, SourceTakeDamage) override { damages.push_back(d); }
    void SawTrigger(Vector2, GameObject*) override { ++sawTriggers; }
    void SawExit(GameObject*) override { ++sawExits; }
};

class ChainsawManControllerTest : public Testing::HumanFixture {
protected:
    ChainsawManController* Drop() {
        const std::string path = game->gameDataMgr->GetDataItem(ObjectID::ChainsawMan).prefabPath;
        GameObject* g = Instantiator::Instantiate(path, Vector3{0, 1.62f, 0}, 0);
        if (!g) return nullptr;
        auto* man = g->GetComponent<ChainsawManController>();
        man->SetInitLayer(10);
        man->EndDrag();
        return man;
    }

    /// A saw alone, held still high above the ground: its blade along x from 0 to 0.4, its top
    /// at y = 40.05.
    ChainsawPartController* Saw() {
        GameObject* g = GameObject::Create("SawPart");
        g->SetActive(false);
        g->transform()->SetPosition({0, 40, 0});
        g->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        GameObject* contain = GameObject::Create("ContainSaw", g);
        contain->AddComponent<Animator>();
        const float ys[] = {0, 0.04f, -0.04f};
        const char* names[] = {"saw", "saw_top", "saw_down"};
        for (int i = 0; i < 3; ++i) {
            GameObject* blade = GameObject::Create(names[i], contain);
            blade->transform()->SetLocalPosition({0.2f, ys[i], 0});
            blade->AddComponent<BoxCollider2D>()->SetSize({0.4f, i == 0 ? 0.07f : 0.02f});
        }
        auto* saw = g->AddComponent<ChainsawPartController>();
        g->SetActive(true);
        return saw;
    }

    CutProbe* OnBlade(float x, MaterialType material) {
        auto* p = Testing::MakeFakeObject<CutProbe>(ObjectID::Wood, {x, 40.12f}, 0, {0, 0}, {0.1f, 0.1f});
        p->material = material;
        return p;
    }

    static int Live(const std::string& name) {
        int n = 0;
        for (auto& root : Engine::Get().activeScene().roots())
            if (root->name.rfind(name, 0) == 0 && root->activeInHierarchy() && !root->IsDestroying()) ++n;
        return n;
    }
    static bool Tagged(ChainsawPartController* saw, const std::string& tag) {
        for (auto& c : saw->sawColliders)
            if (c->gameObject()->tag != tag) return false;
        return saw->sawColliders.size() == 3;
    }
};

// Active on any part toggles the three saws together and never picks up the knife lying at
// his feet; on a dead man it does nothing, and death switches the saws off.
TEST_F(ChainsawManControllerTest, ActiveTogglesTheSawsAndNeverPicksUpAWeapon) {
    LogCounter log;
    ChainsawManController* man = Drop();
    ASSERT_NE(man, nullptr);
    Step(1);
    EXPECT_EQ(log.errors() + log.warnings(), 0u);
    ASSERT_EQ(man->chainsawParts.size(), 3u);
    auto* knife = Testing::MakeFakeObject<Testing::FakeHeldObject>(ObjectID::Knife, {0.3f, 0.9f},
                                                                   Layers::NameToLayer(LayermaskConfig::Layer_Weapon));
    auto* hand = Part(man, {BodyType::Hand, true});
    auto allOn = [&](bool on) {
        for (auto& saw : man->chainsawParts) {
            if (saw->IsRunning() != on || !Tagged(saw.Get(), on ? TagConfig::Saw : TagConfig::Untagged)) return false;
            if (saw->mAnimator->enabled() != on) return false;
        }
        return true;
    };
    EXPECT_TRUE(allOn(false)) << "a new man's saws are off";
    hand->Active();
    EXPECT_TRUE(man->isActived);
    EXPECT_TRUE(allOn(true));
    Part(man, {BodyType::Head, true})->Active();
    EXPECT_FALSE(man->isActived);
    EXPECT_TRUE(allOn(false));
    hand->Active();
    man->Dead();
    EXPECT_TRUE(allOn(false)) << "death stops the saws";
    EXPECT_TRUE(man->isActived) << "and keeps the flag";
    hand->Active();
    EXPECT_TRUE(man->isActived) << "a dead man's Active does nothing";
    EXPECT_EQ(knife->pickups, 0);
    EXPECT_FALSE(man->IsHoldingWeapon());
}

// Per material: 120 at once, 12 every 0.1 s while the contact lasts, the material's loop effect
// (none on snow); all of it ends with the contact, and again when the saw is switched off.
TEST_F(ChainsawManControllerTest, CutsByMaterialUntilTheContactEndsOrTheSawStops) {
    struct Case {
        MaterialType material;
        const char* effect;  // null: none
        bool endByTurnOff;
    };
    for (const Case& c : {Case{MaterialType::Metal, "MetalSparkLoop", false},
                          Case{MaterialType::Meat, "BloodSplash", true}, Case{MaterialType::Snow, nullptr, false}}) {
        SCOPED_TRACE(EnumName(c.material));
        ChainsawPartController* saw = Saw();
        saw->TurnOn();
        CutProbe* probe = OnBlade(0.2f, c.material);
        for (int i = 0; i < 60 && probe->damages.empty(); ++i) Step(1);
        ASSERT_FALSE(probe->damages.empty());
        EXPECT_FLOAT_EQ(probe->damages[0], 120);
        EXPECT_EQ(probe->sawTriggers, 1);
        const size_t first = probe->damages.size();
        Step(50);  // one second
        EXPECT_NEAR(static_cast<int>(probe->damages.size() - first), 10, 1);
        EXPECT_FLOAT_EQ(probe->damages.back(), 12);
        for (const char* name : {"MetalSparkLoop", "BloodSplash", "SnowSparkLoop"})
            EXPECT_EQ(Live(name), c.effect && std::string(c.effect) == name ? 1 : 0) << name;
        EXPECT_EQ(saw->dictEffectTrigger.entries.size(), 1u);
        if (c.endByTurnOff) {
            saw->TurnOff();
        } else {
            probe->transform()->SetPosition({5, 45, 0});
            Step(2);
        }
        EXPECT_TRUE(saw->dictEffectTrigger.entries.empty());
        EXPECT_EQ(probe->sawExits, 1);
        if (c.effect) EXPECT_EQ(Live(c.effect), 0);
        const size_t after = probe->damages.size();
        Step(20);
        EXPECT_EQ(probe->damages.size(), after) << "no tick after the cut ended";
        engine->Destroy(saw->gameObject());
        engine->Destroy(probe->gameObject());
        Step(1);
    }
}

// Three things on one running blade are three cuts; a saw that is off cuts nothing.
TEST_F(ChainsawManControllerTest, EachContactIsItsOwnCutAndAnOffSawCutsNothing) {
    ChainsawPartController* saw = Saw();
    std::vector<CutProbe*> probes = {OnBlade(0.06f, MaterialType::Metal), OnBlade(0.2f, MaterialType::Wood),
                                     OnBlade(0.34f, MaterialType::Plastic)};
    Step(30);
    for (CutProbe* p : probes) EXPECT_TRUE(p->damages.empty()) << "off";
    saw->TurnOn();
    // Lift and drop them again so that new contacts begin on the running blade.
    for (CutProbe* p : probes) p->transform()->SetPosition({p->transform()->position().x, 40.3f, 0});
    Step(40);
    EXPECT_EQ(saw->dictEffectTrigger.entries.size(), 3u);
    for (CutProbe* p : probes) {
        ASSERT_FALSE(p->damages.empty());
        EXPECT_FLOAT_EQ(p->damages[0], 120);
    }
    EXPECT_EQ(Live("MetalSparkLoop") + Live("WoodSparkLoop") + Live("PlasticSparkLoop"), 3);
}

// A contact that has no point shows the effect but is neither hurt nor told of the cut; the
// effect goes when the contact ends.
TEST_F(ChainsawManControllerTest, AContactWithoutAPointGetsOnlyTheEffect) {
    ChainsawPartController* saw = Saw();
    saw->TurnOn();
    CutProbe* probe = OnBlade(3, MaterialType::Metal);
    Collision2D c;
    c.otherCollider = saw->sawColliders[0].Get();
    c.collider = probe->gameObject()->GetComponent<Collider2D>();
    c.gameObject = probe->gameObject();
    c.contactId = 77;
    saw->OnCollisionEnter2D(c);
    EXPECT_EQ(Live("MetalSparkLoop"), 1);
    Step(20);
    EXPECT_TRUE(probe->damages.empty());
    EXPECT_EQ(probe->sawTriggers, 0);
    saw->OnCollisionExit2D(c);
    EXPECT_EQ(Live("MetalSparkLoop"), 0);
    EXPECT_EQ(probe->sawExits, 1);
}

}  // namespace
