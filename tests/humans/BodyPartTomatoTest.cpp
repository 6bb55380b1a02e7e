#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/LayermaskConfig.h"
#include "humans/BodyPartShin.h"
#include "humans/BodyPartTomato.h"
#include "humans/ClothesPartController.h"
#include "humans/HumanController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/FrictionJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/routine/Routines.h"
#include "tests/humans/HumanFixture.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

constexpr BodyPartKey kChest{BodyType::UpperBody, true}, kArm{BodyType::Arm, true}, kHand{BodyType::Hand, true};
constexpr BodyPartKey kFoot{BodyType::Foot, true}, kHead{BodyType::Head, true};
constexpr Color kSkin{0.5f, 0.5f, 0.5f, 1};

class BodyPartTomatoTest : public Testing::HumanFixture {
protected:
    void SetUp() override {
        HumanFixture::SetUp();
        UseTestTable();  // total health 940, the chest 150, an arm 80
        Random::Seed(11);
    }
    HumanController* Flesh() { return MakeHuman(Options().Flesh()); }
    static BodyPartTomato* Meat(HumanController* h, BodyPartKey key) {
        return dynamic_cast<BodyPartTomato*>(Part(h, key));
    }
    static ClothesPartController* Wear(BaseBodyPartController* part, float health) {
        auto* piece = GameObject::Create("armor", part->gameObject())->AddComponent<ClothesPartController>();
        piece->currentHealth = health;
        part->armor = piece;
        return piece;
    }
    static Vector2 Centre(BaseBodyPartController* part) {
        Vector3 p = part->transform()->position();
        return {p.x, p.y};
    }
    /// A flesh part on its own with an opaque w x h picture, a bone and a fire child.
    BodyPartTomato* LonePart(int w, int h) {
        GameObject* g = GameObject::Create("lone");
        g->SetActive(false);
        auto tex = std::make_shared<Texture>(w, h);
        tex->Fill(kSkin);
        g->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(tex);
        GameObject* bone = GameObject::Create("bone", g);
        bone->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(std::make_shared<Texture>(2, h));
        GameObject::Create("fireParticle", g)->SetActive(false);
        auto* part = g->AddComponent<BodyPartTomato>();
        g->SetActive(true);
        part->SetStartHealth(100);
        return part;
    }
    static int Changed(const Texture& t, Color32 original) {
        int n = 0;
        for (const Color32& c : t.GetPixels32()) n += !(c == original);
        return n;
    }
    static int Changed(const Texture& t, const std::vector<Color32>& original) {
        std::vector<Color32> now = t.GetPixels32();
        int n = 0;
        for (size_t i = 0; i < now.size() && i < original.size(); ++i) n += !(now[i] == original[i]);
        return n;
    }
    static int ActiveRoots(const std::string& prefix) {
        int n = 0;
        for (auto& root : Engine::Get().activeScene().roots())
            if (root->name.rfind(prefix, 0) == 0 && root->activeInHierarchy() && !root->IsDestroying()) ++n;
        return n;
    }
};

// The impact table: above 55 the part and the human lose the impulse (armour first), above 80
// the human dies and the part shows a red mark at the contact.
TEST_F(BodyPartTomatoTest, ImpactsHurtAbove55AndKillAbove80) {
    struct Case {
        float impulse;
        std::optional<float> armor;
        float part, human, armorAfter;
        bool dead;
    };
    const Case cases[] = {
        {55, {}, 150, 940, 0, false}, {56, {}, 94, 884, 0, false},      {80, {}, 70, 860, 0, false},
        {81, {}, 69, 859, 0, true},   {70, 5.0f, 150, 870, -65, false}, {70, 100.0f, 150, 940, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.impulse);
        HumanController* h = Flesh();
        BodyPartTomato* chest = Meat(h, kChest);
        ClothesPartController* piece = c.armor ? Wear(chest, *c.armor) : nullptr;
        const Color32 before =
            chest->textureSprite->GetPixel32(chest->pivotMatrixTexture.x, chest->pivotMatrixTexture.y);
        Vector2 at = chest->GetWorldPosFromMatrix(chest->pivotMatrixTexture);
        chest->TakeImpact(c.impulse, &at);
        EXPECT_FLOAT_EQ(chest->Health(), c.part);
        EXPECT_FLOAT_EQ(h->Health(), c.human);
        if (piece) {
            EXPECT_FLOAT_EQ(piece->currentHealth, c.armorAfter);
        }
        EXPECT_EQ(h->isDied, c.dead);
        Color32 after = chest->textureSprite->GetPixel32(chest->pivotMatrixTexture.x, chest->pivotMatrixTexture.y);
        if (c.dead) EXPECT_EQ(after.a, 0) << "the mark's centre is punched";
        else EXPECT_EQ(after, before);
        Engine::Get().Destroy(h->gameObject());
        Step();
    }
}

// TakeDamage that leaves the part below half its health kills; an impact that does the same
// does not (impacts use the base's damage).
TEST_F(BodyPartTomatoTest, TakeDamageHasTheHalfHealthRuleAndImpactsDoNot) {
    HumanController* a = Flesh();
    Meat(a, kChest)->TakeDamage(76.5f, {}, SourceTakeDamage::Bullet);
    EXPECT_NEAR(Meat(a, kChest)->GetPercentHealth(), 0.49f, 1e-4);
    EXPECT_TRUE(a->isDied);

    HumanController* b = Flesh();
    Meat(b, kChest)->TakeImpact(76.5f, nullptr);
    EXPECT_NEAR(Meat(b, kChest)->GetPercentHealth(), 0.49f, 1e-4);
    EXPECT_FALSE(b->isDied);

    // Armour that the hit wears out costs the human the whole hit.
    HumanController* c = Flesh();
    ClothesPartController* piece = Wear(Meat(c, kChest), 3);
    Meat(c, kChest)->TakeDamage(10, {}, SourceTakeDamage::Bullet);
    EXPECT_FLOAT_EQ(piece->currentHealth, -7);
    EXPECT_FLOAT_EQ(Meat(c, kChest)->Health(), 150);
    EXPECT_FLOAT_EQ(c->Health(), 930);
}

// A saw takes the part to -1 at once, or wears armour down 10 a contact first.
TEST_F(BodyPartTomatoTest, SawsCutThroughArmourAtTenAContact) {
    HumanController* h = Flesh();
    BodyPartTomato* arm = Meat(h, kArm);
    arm->SawTrigger(Centre(arm), nullptr);
    EXPECT_FLOAT_EQ(arm->Health(), -1);
    EXPECT_FLOAT_EQ(arm->hingeJoint2d->breakForce(), 0);

    BodyPartTomato* chest = Meat(h, kChest);
    ClothesPartController* piece = Wear(chest, 15);
    chest->SawTrigger(Centre(chest), nullptr);
    EXPECT_FLOAT_EQ(piece->currentHealth, 5);
    chest->SawTrigger(Centre(chest), nullptr);
    EXPECT_FLOAT_EQ(piece->currentHealth, -5);
    EXPECT_FLOAT_EQ(chest->Health(), 150);
    chest->SawTrigger(Centre(chest), nullptr);
    EXPECT_FLOAT_EQ(piece->currentHealth, -5);
    EXPECT_FLOAT_EQ(chest->Health(), -1);
}

// A wound records its point, paints it, hangs a drip on the part (three at most) and leaves a
// splash on the ground under it (none in the air); healthy armour stops all of it; a frozen part
// does not drip.
TEST_F(BodyPartTomatoTest, BleedingPaintsDripsAndSplashes) {
    HumanController* h = Flesh();
    BodyPartTomato* chest = Meat(h, kChest);
    const std::vector<Color32> skin = chest->textureSprite->GetPixels32();
    ClothesPartController* piece = Wear(chest, 20);
    chest->BleedingEffect(Centre(chest), 4, 0.9f);
    EXPECT_EQ(chest->cntPosBleeding, 0);
    EXPECT_EQ(Changed(*chest->textureSprite, skin), 0);
    EXPECT_TRUE(chest->poolBloods.empty());
    EXPECT_EQ(ActiveRoots("BloodSplash"), 0);
    piece->currentHealth = 0;
    // Nothing under the wound: a drip on the part, no splash hanging in the air.
    chest->BleedingEffect(Centre(chest), 4, 0.9f);
    EXPECT_EQ(chest->poolBloods.size(), 1u);
    EXPECT_EQ(ActiveRoots("BloodSplash"), 0);
    chest->cntPosBleeding = 0;
    // Ground a little below the chest and the arm: their wounds stain it.
    auto* floor = GameObject::Create("floor");
    floor->SetLayer(Platform::Layers::NameToLayer(VexaFramework::LayermaskConfig::Layer_Ground));
    floor->transform()->SetPosition({Centre(chest).x, Centre(chest).y - 0.28f, 0});
    floor->AddComponent<Platform::BoxCollider2D>()->SetSize({3, 0.04f});
    Step(1);

    for (int i = 0; i < 6; ++i) chest->BleedingEffect(Centre(chest) + Vector2{0.03f * (i - 3), 0}, 4, 0.9f);
    EXPECT_EQ(chest->cntPosBleeding, 5) << "the sixth point is not stored";
    EXPECT_GT(Changed(*chest->textureSprite, skin), 6 * 9 / 2);
    ASSERT_EQ(chest->poolBloods.size(), 3u) << "three drips, the later wounds move them";
    for (auto& drip : chest->poolBloods) {
        ASSERT_TRUE(drip);
        EXPECT_EQ(drip->parent(), chest->gameObject());
        EXPECT_TRUE(drip->activeSelf());
    }
    EXPECT_EQ(ActiveRoots("BloodSplash"), 6);

    BodyPartTomato* arm = Meat(h, kArm);
    arm->Freeze(nullptr);
    arm->BleedingEffect({Centre(arm).x, floor->transform()->position().y + 0.1f}, 4, 0.9f);
    EXPECT_TRUE(arm->poolBloods.empty());
    EXPECT_EQ(ActiveRoots("BloodSplash"), 7);
    // Thawing and freezing show and hide the drips of the chest.
    chest->Freeze(nullptr);
    for (auto& drip : chest->poolBloods) EXPECT_FALSE(drip->activeSelf());
    chest->UnFreeze();
    for (auto& drip : chest->poolBloods) EXPECT_TRUE(drip->activeSelf());
}

// Four stages: 80 % of the opaque pixels plus one pulled toward dark red, dark brown and black,
// then every one made clear; the bone darkens with the stages; the fire dies down at the end.
TEST_F(BodyPartTomatoTest, TheBurnChangesThePictureInFourStages) {
    BodyPartTomato* part = LonePart(5, 4);  // 20 opaque pixels
    const Color32 skin = part->textureSprite->GetPixel32(0, 0);
    SpriteRenderer* bone = part->spriteBone.Get();
    ASSERT_NE(bone, nullptr);
    part->StartBurn(nullptr);
    EXPECT_TRUE(part->isBurning);
    EXPECT_FLOAT_EQ(part->Health(), 90);
    ASSERT_TRUE(part->goFireEffect);
    EXPECT_TRUE(part->goFireEffect->activeSelf());

    const Color32 stage0 = Color32::From(Color::Lerp(skin.ToColor(), BodyPartTomato::colorBurnFrequency[0], 0.6f));
    std::map<int, int> changedAtStageEnd;
    int stage = 0;
    for (int frame = 0; frame < 3000 && Routines::IsRunning(part->corouBurn); ++frame) {
        Step();
        if (part->currentStageBurn != stage) {
            stage = part->currentStageBurn;
            if (stage == 1) {
                changedAtStageEnd[0] = Changed(*part->textureSprite, skin);
                for (const Color32& c : part->textureSprite->GetPixels32())
                    if (!(c == skin)) {
                        EXPECT_NEAR(c.r, stage0.r, 1);
                        EXPECT_NEAR(c.g, stage0.g, 1);
                        EXPECT_EQ(c.a, 255);
                    }
                EXPECT_FLOAT_EQ(bone->color.r, 0.75f);
            }
            if (stage == 3) {
                int black = 0;
                for (const Color32& c : part->textureSprite->GetPixels32()) black += c == Color32{0, 0, 0, 255};
                EXPECT_GE(black, 17) << "stage 2 pulls all the way to black";
                EXPECT_FLOAT_EQ(bone->color.r, 0.25f);
            }
        }
    }
    EXPECT_EQ(changedAtStageEnd[0], 17) << "floor(0.8 * 20) + 1";
    EXPECT_EQ(part->currentStageBurn, 3);
    EXPECT_TRUE(part->IsTextureCleared());
    for (const Color32& c : part->textureSprite->GetPixels32()) EXPECT_EQ(c.a, 0);
    EXPECT_NEAR(bone->color.r, 0.05f, 1e-5);
    EXPECT_TRUE(part->isBurning) << "an erased part stays marked burning";
    Step(30);
    EXPECT_FALSE(part->goFireEffect->activeSelf()) << "the fire shrinks away in 0.5 s";

    // A burn on the erased part costs health but shows no fire.
    part->StopBurn();
    part->StartBurn(nullptr);
    EXPECT_FLOAT_EQ(part->Health(), 80);
    EXPECT_FALSE(part->goFireEffect->activeSelf());
}

// Fire runs over the joints 0.2 s a joint from the part that caught it, and goes on after the
// burn has killed the human.
TEST_F(BodyPartTomatoTest, FireSpreadsAJointEveryTwoTenthsAndOutlivesTheHuman) {
    HumanController* h = Flesh();
    Step();
    Meat(h, kFoot)->StartBurn(nullptr);
    EXPECT_TRUE(h->isDied) << "the burn kills at its first step";
    auto burning = [&] {
        int n = 0;
        for (auto& p : h->bodyParts) n += p->isBurning;
        return n;
    };
    Seconds(0.1f);
    EXPECT_EQ(burning(), 1);
    Seconds(0.2f);
    EXPECT_EQ(burning(), 2) << "foot, then the lower leg";
    Seconds(2);
    EXPECT_EQ(burning(), 14);
}

// Frost covers the part, joins it to its parent with a friction joint and halves what the
// hinge takes; it spreads 0.15 s a joint. Thawing one part undoes that part only.
TEST_F(BodyPartTomatoTest, FreezeAndThawAtFullAndHalfHealth) {
    for (float share : {1.0f, 0.5f}) {
        SCOPED_TRACE(share);
        HumanController* h = Flesh();
        Step();
        BodyPartTomato* arm = Meat(h, kArm);
        HingeJoint2D* hinge = arm->hingeJoint2d.Get();
        arm->Health(arm->maxHealth * share);
        arm->Freeze(nullptr);
        EXPECT_TRUE(arm->isFreeze);
        ASSERT_TRUE(arm->frictionJointFreeze);
        EXPECT_FLOAT_EQ(arm->frictionJointFreeze->maxForce(), 2000);
        EXPECT_FLOAT_EQ(arm->frictionJointFreeze->maxTorque(), 800);
        EXPECT_NEAR(hinge->breakForce(), arm->defHingeJointBreakForce * 0.5f * share, 1e-3);
        EXPECT_NEAR(hinge->breakTorque(), arm->defHingeJointBreakTorque * 0.5f * share, 1e-3);
        ASSERT_TRUE(arm->spriteFreeze);
        EXPECT_TRUE(arm->spriteFreeze->gameObject()->activeSelf());
        Seconds(0.1f);
        EXPECT_FALSE(Meat(h, kHand)->isFreeze);
        Seconds(0.1f);
        EXPECT_TRUE(Meat(h, kHand)->isFreeze);
        EXPECT_TRUE(Meat(h, kChest)->isFreeze);
        Seconds(2);
        for (auto& p : h->bodyParts) EXPECT_TRUE(p->isFreeze) << p->gameObject()->name;
        EXPECT_NEAR(arm->spriteFreeze->color.a, 150 / 255.0f, 1e-3);

        arm->UnFreeze();
        EXPECT_FALSE(arm->isFreeze);
        EXPECT_FALSE(arm->frictionJointFreeze);
        EXPECT_NEAR(hinge->breakForce(), arm->defHingeJointBreakForce * share, 1e-3);
        Seconds(0.6f);
        EXPECT_FALSE(arm->spriteFreeze->gameObject()->activeSelf());
        EXPECT_TRUE(Meat(h, kHand)->isFreeze) << "thawing does not spread";
        Engine::Get().Destroy(h->gameObject());
        Step();
    }
}

// Fire and frost exclude each other: burning thaws, freezing ends the burn and keeps its colours.
TEST_F(BodyPartTomatoTest, FireThawsAndFrostPutsOutFire) {
    BodyPartTomato* part = LonePart(6, 6);
    part->Freeze(nullptr);
    part->StartBurn(nullptr);
    EXPECT_TRUE(part->isBurning);
    EXPECT_FALSE(part->isFreeze);
    Seconds(1);
    std::vector<Color32> charred = part->textureSprite->GetPixels32();
    part->Freeze(nullptr);
    EXPECT_FALSE(part->isBurning);
    EXPECT_TRUE(part->isFreeze);
    EXPECT_FALSE(part->goFireEffect->activeSelf());
    Seconds(1);
    EXPECT_EQ(part->textureSprite->GetPixels32(), charred);

    // In a pool nothing catches fire.
    BodyPartTomato* wet = LonePart(6, 6);
    wet->transform()->SetPosition({5, 5, 0});
    GameObject* pool = GameObject::Create("pool");
    pool->SetLayer(Layers::NameToLayer("Water"));
    pool->transform()->SetPosition({5, 5, 0});
    pool->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    Step();
    wet->StartBurn(nullptr);
    EXPECT_FALSE(wet->isBurning);
    EXPECT_FLOAT_EQ(wet->Health(), 100);
}

// A torn-off limb bleeds at its joint on both sides; losing an arm kills, a hand does not, and a
// zombie man survives any loss.
TEST_F(BodyPartTomatoTest, TearingOffBleedsOnBothSidesOfTheJoint) {
    HumanController* h = Flesh();
    Step();
    BodyPartTomato* hand = Meat(h, kHand);
    BodyPartTomato* arm = Meat(h, kArm);
    hand->OnJointBreak2D(hand->hingeJoint2d.Get());
    EXPECT_EQ(hand->cntPosBleeding, 1);
    EXPECT_EQ(arm->cntPosBleeding, 1);
    EXPECT_EQ(hand->poolBloods.size(), 1u);
    EXPECT_FALSE(h->isDied);
    EXPECT_TRUE(h->isBreakedPart);
    arm->OnJointBreak2D(arm->hingeJoint2d.Get());
    EXPECT_TRUE(h->isDied);
    EXPECT_EQ(Meat(h, kChest)->cntPosBleeding, 1);

    HumanController* zombie = MakeHuman(Options().Flesh().Character(ObjectID::ZombieMan).At({3, 0}));
    BodyPartTomato* leg = Meat(zombie, {BodyType::UpperLeg, true});
    leg->Freeze(nullptr);
    ASSERT_TRUE(leg->frictionJointFreeze);
    leg->OnJointBreak2D(leg->hingeJoint2d.Get());
    EXPECT_FALSE(zombie->isDied);
    EXPECT_FALSE(leg->frictionJointFreeze);
}

// The serums: acid eats the part and kills after 0.5 s, the death serum marks and kills, the
// zombie serum marks about four parts in five.
TEST_F(BodyPartTomatoTest, AcidDeathAndZombieSerums) {
    HumanController* h = Flesh();
    Step();
    BodyPartTomato* chest = Meat(h, kChest);
    chest->InjectAcid(Centre(chest));
    ASSERT_EQ(chest->corouErodes.size(), 1u);
    EXPECT_EQ(chest->sourceInjectAcids.size(), 1u);
    Seconds(0.4f);
    EXPECT_FALSE(h->isDied);
    Seconds(0.2f);
    EXPECT_TRUE(h->isDied);

    HumanController* d = MakeHuman(Options().Flesh().At({3, 0}));
    BodyPartTomato* head = Meat(d, kHead);
    Vector2 at = head->GetWorldPosFromMatrix(head->pivotMatrixTexture);
    head->InjectDead(at);
    EXPECT_TRUE(d->isDied);
    EXPECT_EQ(head->textureSprite->GetPixel32(head->pivotMatrixTexture.x, head->pivotMatrixTexture.y).a, 0);

    HumanController* z = MakeHuman(Options().Flesh().At({-3, 0}));
    Step();
    int marked = 0, tries = 0;
    for (int round = 0; round < 10; ++round) {
        std::vector<std::vector<Color32>> before;
        for (auto& p : z->bodyParts) before.push_back(p->textureSprite->GetPixels32());
        Meat(z, kChest)->InjectZombie(Centre(Meat(z, kChest)));
        for (size_t i = 0; i < z->bodyParts.size(); ++i, ++tries)
            marked += z->bodyParts[i]->textureSprite->GetPixels32() != before[i];
    }
    EXPECT_GT(marked, tries * 7 / 10);
    EXPECT_LT(marked, tries * 9 / 10);
}

// A revive clears fire, frost and the dead flag, restarts the balance and paints the part back;
// a human with a part torn off cannot be revived.
TEST_F(BodyPartTomatoTest, ReviveRestoresAndIsRefusedAfterALoss) {
    HumanController* h = Flesh();
    Step();
    BodyPartTomato* chest = Meat(h, kChest);
    const std::vector<Color32> whole = chest->textureSprite->GetPixels32();
    chest->BleedingEffect(Centre(chest), 4, 0.9f);
    chest->StartBurn(nullptr);
    EXPECT_TRUE(h->isDied);
    Seconds(3);  // the whole body burns
    Meat(h, kArm)->Freeze(nullptr);
    Seconds(2);  // and the frost has put it out
    EXPECT_TRUE(chest->isFreeze);
    chest->InjectRevive(Centre(chest));
    EXPECT_FALSE(h->isDied);
    EXPECT_EQ(LogCount("human revive"), 1u);
    EXPECT_FALSE(chest->isBurning);
    auto* headForce = h->gameObject()->GetComponent<ConstantForce2D>();
    EXPECT_TRUE(headForce->enabled());
    ASSERT_EQ(chest->corouRevives.size(), 1u);
    for (int frame = 0; frame < 20000 && Routines::IsRunning(chest->corouRevives[0]); ++frame) Step();
    EXPECT_FALSE(Routines::IsRunning(chest->corouRevives[0]));
    EXPECT_EQ(chest->textureSprite->GetPixels32(), whole) << "painted back from the undamaged copy";
    for (auto& drip : chest->poolBloods) EXPECT_FALSE(drip->activeSelf());
    for (auto& p : h->bodyParts) EXPECT_FALSE(p->isFreeze) << p->gameObject()->name;

    HumanController* torn = MakeHuman(Options().Flesh().At({3, 0}));
    Step();
    Meat(torn, kHand)->OnJointBreak2D(Meat(torn, kHand)->hingeJoint2d.Get());
    torn->Dead();
    Meat(torn, kChest)->InjectRevive(Centre(Meat(torn, kChest)));
    EXPECT_TRUE(torn->isDied);
    EXPECT_TRUE(Meat(torn, kChest)->corouRevives.empty());
}

// A burning, freezing, eroding human destroyed while its fire, frost, acid death and fades are
// still to come: nothing runs on it afterwards.
TEST_F(BodyPartTomatoTest, AHumanDestroyedMidSpreadLeavesNothingRunning) {
    for (float after : {0.05f, 0.17f, 0.3f}) {
        SCOPED_TRACE(after);
        HumanController* h = Flesh();
        Step();
        Meat(h, kFoot)->StartBurn(nullptr);
        Meat(h, kHead)->Freeze(nullptr);
        Meat(h, kHand)->InjectAcid(Centre(Meat(h, kHand)));
        Meat(h, kChest)->BleedingEffect(Centre(Meat(h, kChest)), 4, 0.9f);
        Seconds(after);
        Engine::Get().Destroy(h->gameObject());
        Step();
        size_t errorsBefore = errors();
        Seconds(2);
        EXPECT_EQ(errors(), errorsBefore);
    }
    // Only a limb going: the fire that was to spread from it goes with it.
    HumanController* h = Flesh();
    Step();
    Meat(h, kFoot)->StartBurn(nullptr);
    Seconds(0.1f);
    Engine::Get().Destroy(Part(h, {BodyType::LowerLeg, true})->gameObject());
    Seconds(2);
    EXPECT_FALSE(Meat(h, kChest)->isBurning) << "the fire had to pass the lower leg";
}

// The Shin flesh takes no impact damage, no clothes and no zombie serum, and tells its human
// about foot contacts.
TEST_F(BodyPartTomatoTest, ShinFleshIgnoresImpactsClothesAndZombies) {
    HumanController* h =
        MakeHuman(Options().Custom(kChest, [](GameObject* g) { return g->AddComponent<BodyPartShin>(); }));
    auto* chest = dynamic_cast<BodyPartShin*>(Part(h, kChest));
    ASSERT_NE(chest, nullptr);
    EXPECT_NE(dynamic_cast<IgnoreApplyClothes*>(chest), nullptr);
    auto* piece = GameObject::Create("armor")->AddComponent<ClothesPartController>();
    chest->ApplyArmor(piece, ClothesType::Armor);
    EXPECT_FALSE(chest->armor);
    std::vector<std::vector<Color32>> whole;
    for (auto& p : h->bodyParts) whole.push_back(p->textureSprite->GetPixels32());
    chest->InjectZombie(Centre(chest));
    for (size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(h->bodyParts[i]->textureSprite->GetPixels32(), whole[i]);
    Step(50);  // standing and touching: no damage
    EXPECT_FLOAT_EQ(chest->Health(), chest->maxHealth);
}

}  // namespace
