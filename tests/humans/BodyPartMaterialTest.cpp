/*
 * Checks how metal, plastic, snow and titan body parts take impacts, saws, wounds, fire, heat,
 * acid and serums. Cases that involve a human's health or joined parts build a whole body of one
 * material with Make; those that follow a picture to its last pixel use LonePart, whose tiny
 * texture is consumed within seconds. Both go through AddPart, so a part has the same effect
 * children either way. Results are read from part, armour and human health, from the texture's
 * alpha values and from which objects and colliders are still on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "framework/LayermaskConfig.h"
#include "humans/BodyPartPlastic.h"
#include "humans/BodyPartSnow.h"
#include "humans/BodyPartTitanMan.h"
#include "humans/BodypartMetal.h"
#include "humans/ClothesPartController.h"
#include "humans/HumanController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/routine/Routines.h"
#include "tests/humans/HumanFixture.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

constexpr BodyPartKey kChest{BodyType::UpperBody, true}, kHead{BodyType::Head, true};
constexpr BodyPartKey kArm{BodyType::Arm, true};

// A new value needs a case in both AddPart and CharacterOf; without one they fall through to null
// and to TomatoMan. SetUp's list of test tables has to be considered too.
enum class Kind { Metal, Plastic, Snow, Titan };

BaseBodyPartController* AddPart(GameObject* g, Kind kind) {
    switch (kind) {
        case Kind::Metal:
            return g->AddComponent<BodypartMetal>();
        case Kind::Plastic:
            // The effect children come before the component, so they are there for it to find, and
            // they start switched off, as the fire test expects.
            GameObject::Create("fireParticle", g)->SetActive(false);
            GameObject::Create("plasticSmeltEffect", g)->SetActive(false);
            return g->AddComponent<BodyPartPlastic>();
        case Kind::Snow:
            // Left active on purpose: the snow test checks that the part itself switches it off.
            GameObject::Create("snowSmeltEffect", g);
            return g->AddComponent<BodyPartSnow>();
        case Kind::Titan:
            return g->AddComponent<BodyPartTitanMan>();
    }
    return nullptr;
}

ObjectID CharacterOf(Kind kind) {
    switch (kind) {
        case Kind::Metal:
            return ObjectID::MetalMan;
        case Kind::Plastic:
            return ObjectID::PlasticMan;
        case Kind::Snow:
            return ObjectID::SnowMan;
        case Kind::Titan:
            return ObjectID::TitanGunMan;
    }
    return ObjectID::TomatoMan;
}

class BodyPartMaterialTest : public Testing::HumanFixture {
protected:
    void SetUp() override {
        HumanFixture::SetUp();
        // Titan is not in this list, so its health figures differ: the table of impacts below has
        // its chest losing 451, not 151.
        for (Kind k : {Kind::Metal, Kind::Plastic, Kind::Snow}) UseTestTable(CharacterOf(k));  // 940, the chest 150
        // A fixed seed makes the random choices repeat from run to run.
        Random::Seed(7);
    }
    HumanController* Make(Kind kind, Vector2 at = {0, 0}) {
        return MakeHuman(
            Options().Character(CharacterOf(kind)).At(at).Every([kind](GameObject* g) { return AddPart(g, kind); }));
    }
    // Gives null when the part is not a T, so a body built from the wrong material shows up at the
    // cast.
    template <class T = BodyPartMaterial>
    static T* Get(HumanController* h, BodyPartKey key) {
        return dynamic_cast<T*>(Part(h, key));
    }
    static ClothesPartController* Wear(BaseBodyPartController* part, float health,
                                       MaterialType material = MaterialType::Fabric) {
        auto* piece = GameObject::Create("armor", part->gameObject())->AddComponent<ClothesPartController>();
        // Health is written directly and the link to the part is made by hand below, so the piece
        // has exactly the strength the case asks for.
        piece->currentHealth = health;
        piece->materialType = material;
        part->armor = piece;
        return piece;
    }
    static Vector2 Centre(BaseBodyPartController* part) {
        Vector3 p = part->transform()->position();
        return {p.x, p.y};
    }
    static int Opaque(const Texture& t) {
        int n = 0;
        // Any alpha above zero counts, so a half-faded pixel is still there and only a fully clear
        // one is gone.
        for (const Color32& c : t.GetPixels32()) n += c.a > 0;
        return n;
    }
    /// A part of that material on its own with an opaque w x h picture.
    BaseBodyPartController* LonePart(Kind kind, int w, int h) {
        GameObject* g = GameObject::Create("lone");
        // Picture and collider are added before the object goes live, so the part never runs
        // without them.
        g->SetActive(false);
        auto tex = std::make_shared<Texture>(w, h);
        tex->Fill({0.6f, 0.6f, 0.7f, 1});
        g->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(tex);
        g->AddComponent<BoxCollider2D>();
        auto* part = AddPart(g, kind);
        g->SetActive(true);
        // Set after activation, so a lone part of any kind starts its test at exactly 100.
        part->SetStartHealth(100);
        return part;
    }
};

// The impact table of each material: damage above one threshold (armour first, the human
// charged too unless the armour held), death above a second; no half-health rule.
TEST_F(BodyPartMaterialTest, ImpactsHurtAndKillByTheMaterialsThresholds) {
    struct Case {
        Kind kind;
        float impulse;
        // Empty means no armour is worn, and armorAfter is then not checked.
        std::optional<float> armor;
        // The two losses are amounts taken away, while armorAfter is the health the piece has
        // left.
        float partLoss, armorAfter, humanLoss;
        bool dead;
    };
    // Neighbouring impulses such as 200 and 201 show that a threshold must be exceeded, not just
    // reached. Damage is half the impulse, but nine times it for plastic: 201 gives 100.5 and 51
    // gives 459. Part health stops at -1, so a chest of 150 loses at most 151; snow at 301 ends at
    // -0.5 and loses 150.5. Armour has no such floor: 40 - 100.5 leaves -60.5.
    const Case cases[] = {
        {Kind::Metal, 200, {}, 0, 0, 0, false},
        {Kind::Metal, 201, {}, 100.5f, 0, 100.5f, false},
        {Kind::Metal, 901, {}, 151, 0, 450.5f, true},  // the part stops at -1
        {Kind::Plastic, 50, {}, 0, 0, 0, false},
        {Kind::Plastic, 51, {}, 151, 0, 459, true},  // 481 of 940 left: below the plastic's ratio
        {Kind::Plastic, 151, {}, 151, 0, 1359, true},
        {Kind::Snow, 100, {}, 0, 0, 0, false},
        {Kind::Snow, 101, {}, 50.5f, 0, 50.5f, false},
        {Kind::Snow, 301, {}, 150.5f, 0, 150.5f, true},
        {Kind::Titan, 350, {}, 0, 0, 0, false},
        {Kind::Titan, 2000, {}, 451, 0, 1000, false},
        {Kind::Titan, 2001, {}, 451, 0, 1000.5f, true},
        // Armour of 40 takes the hit and gives out: the part is spared, the human is not.
        {Kind::Metal, 201, 40.0f, 0, -60.5f, 100.5f, false},
        {Kind::Snow, 101, 40.0f, 0, -10.5f, 50.5f, false},
        {Kind::Plastic, 51, 40.0f, 0, -419, 459, true},
        // Armour that holds spares both.
        {Kind::Metal, 201, 1000.0f, 0, 899.5f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " at " << c.impulse);
        // Each row gets a fresh human, since damage and death would carry over.
        HumanController* h = Make(c.kind);
        ASSERT_NE(h, nullptr);
        BodyPartMaterial* chest = Get(h, kChest);
        ASSERT_NE(chest, nullptr);
        ClothesPartController* piece = c.armor ? Wear(chest, *c.armor) : nullptr;
        // Comparing differences keeps the table free of each character's starting health.
        const float part0 = chest->Health(), human0 = h->Health();
        chest->TakeImpact(c.impulse, Centre(chest));
        EXPECT_FLOAT_EQ(part0 - chest->Health(), c.partLoss);
        EXPECT_FLOAT_EQ(human0 - h->Health(), c.humanLoss);
        if (piece) {
            EXPECT_FLOAT_EQ(piece->Health(), c.armorAfter);
        }
        EXPECT_EQ(h->isDied, c.dead);
        // The old body is removed and a step run before the next one is built on the same spot.
        Engine::Get().Destroy(h->gameObject());
        Step();
    }
}

// Wounds are painted with the material's radius; saws cost the material's amount, or 30 to
// healthy armour; the reported materials and what blades may pierce.
TEST_F(BodyPartMaterialTest, BleedingRadiusSawAmountsAndMaterials) {
    struct Case {
        Kind kind;
        // Results for inputs of 10 and 1. Zero is a valid answer, as metal and titan give for 1.
        int radius10, radius1;
        // For plastic this is the chest's whole 150, so a single cut uses it up.
        float sawLoss;
        MaterialType material;
        bool pierce;
    };
    const Case cases[] = {{Kind::Plastic, 4, 1, 150, MaterialType::Plastic, false},
                          {Kind::Metal, 5, 0, 30, MaterialType::Metal, false},
                          {Kind::Titan, 5, 0, 30, MaterialType::Metal, false},
                          {Kind::Snow, 12, 3, 30, MaterialType::Snow, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        HumanController* h = Make(c.kind);
        BodyPartMaterial* chest = Get(h, kChest);
        EXPECT_EQ(chest->BleedingRadius(10), c.radius10);
        EXPECT_EQ(chest->BleedingRadius(1), c.radius1);
        EXPECT_EQ(chest->GetMaterialObject(), c.material);
        EXPECT_EQ(chest->IsCanPierce(), c.pierce);
        const float before = chest->Health();
        chest->SawTrigger(Centre(chest), nullptr);
        EXPECT_FLOAT_EQ(before - chest->Health(), c.sawLoss);
        // Worn only after the first cut, so that one hits the bare part and the next hits the
        // armour, which goes from 100 to 70 whatever the material.
        ClothesPartController* piece = Wear(chest, 100);
        chest->SawTrigger(Centre(chest), nullptr);
        EXPECT_FLOAT_EQ(piece->Health(), 70);
        EXPECT_FLOAT_EQ(before - chest->Health(), c.sawLoss) << "the armour took the second cut";
        chest->BleedingEffect(Centre(chest), 4, 1);
        EXPECT_EQ(chest->cntPosBleeding, 1) << "armour does not stop the wound";
        Engine::Get().Destroy(h->gameObject());
        Step();
    }
}

// Fire on plastic: nothing in water; otherwise the part burns, the human dies at the first
// melt step, the fire reaches the joined parts after 0.2 s, and StopBurn leaves the melt
// effect on. A melted limb switches itself off; the melted head keeps the body in the scene.
TEST_F(BodyPartMaterialTest, PlasticMeltsAwayInFire) {
    HumanController* h = Make(Kind::Plastic);
    Step();
    auto* arm = Get<BodyPartPlastic>(h, kArm);
    ASSERT_TRUE(arm->goFireEffect && arm->goPlasticSmeltEffect);
    EXPECT_FALSE(arm->goFireEffect->activeSelf());
    const float health = arm->Health();
    arm->StartBurn(nullptr);
    EXPECT_TRUE(arm->isBurning);
    EXPECT_TRUE(arm->IsFiring());
    EXPECT_TRUE(arm->goFireEffect->activeSelf());
    EXPECT_TRUE(arm->goPlasticSmeltEffect->activeSelf());
    // Right after the call only the ignition damage is gone; the health lost per melted pixel is
    // charged later, although the human is already dead.
    EXPECT_FLOAT_EQ(arm->Health(), health - BodyPartPlastic::kBurnDamage);
    EXPECT_TRUE(h->isDied) << "dead at the first melt step";
    auto* chest = Get<BodyPartPlastic>(h, kChest);
    auto* hand = Get<BodyPartPlastic>(h, {BodyType::Hand, true});
    // Checks at 0.16 s and 0.22 s bracket the 0.2 s delay. The fire spreads even though the human
    // has died.
    Seconds(0.16f);
    EXPECT_FALSE(chest->isBurning);
    EXPECT_FALSE(hand->isBurning);
    Seconds(0.06f);
    EXPECT_TRUE(chest->isBurning) << "spread to the parent";
    EXPECT_TRUE(hand->isBurning) << "spread to the child";

    arm->StopBurn();
    EXPECT_FALSE(arm->isBurning);
    EXPECT_FALSE(arm->goFireEffect->activeSelf());
    EXPECT_TRUE(arm->goPlasticSmeltEffect->activeSelf());
    // Counted after the stop, so any pixel lost in the next second would mean the melt still runs.
    const int left = Opaque(*arm->textureSprite);
    Seconds(1);
    EXPECT_EQ(Opaque(*arm->textureSprite), left) << "the melt has stopped";

    // A small part melts to the last pixel, one pixel and 2 health a step, and switches off.
    auto* lone = dynamic_cast<BodyPartPlastic*>(LonePart(Kind::Plastic, 3, 3));
    lone->StartBurn(nullptr);
    // Stops midway to show that the nine pixels go gradually and not at once.
    Seconds(0.5f);
    const int some = Opaque(*lone->textureSprite);
    EXPECT_LT(some, 9);
    EXPECT_GT(some, 0);
    Seconds(3.5f);
    EXPECT_EQ(Opaque(*lone->textureSprite), 0);
    // 100 less 10 for catching fire and 18 for nine pixels leaves 72, so it is the empty picture
    // that switches the part off, not lack of health.
    EXPECT_FLOAT_EQ(lone->Health(), 100 - 10 - 2 * 9);
    EXPECT_FALSE(lone->gameObject()->activeSelf());

    auto* head = Get<BodyPartPlastic>(h, kHead);
    head->textureSprite->Fill(Color::Clear());
    // One pixel is left so that the melt routine still has a last step to do and reaches its end
    // within the second.
    head->textureSprite->SetPixel(0, 0, Color::White());
    // Emptied together with the repaint, so that colours kept from the full picture do not outlive
    // it.
    head->pixelColorMainTextures.clear();
    Routines::Start(head, head->ieBurnTexture());
    Seconds(1);
    EXPECT_TRUE(head->gameObject()->activeSelf()) << "the root carries the body";
    // Unlike the lone part, the head hides itself by turning off its renderer and collider,
    // because switching the object off would take its children along.
    EXPECT_FALSE(head->gameObject()->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(head->gameObject()->GetComponent<Collider2D>()->enabled());
    EXPECT_TRUE(chest->gameObject()->activeInHierarchy());
}

TEST_F(BodyPartMaterialTest, PlasticInWaterDoesNotBurnAndAJointBreakKills) {
    HumanController* h = Make(Kind::Plastic);
    GameObject* pool = GameObject::Create("water");
    pool->transform()->SetPosition({0, 1, 0});
    // Centred on (0, 1), the pool covers x -2 to 2 and y -1 to 3, enough to hold the chest.
    pool->AddComponent<BoxCollider2D>()->SetSize({4, 4});
    // A trigger reports the overlap without pushing the body away.
    pool->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    pool->SetLayer(Layers::NameToLayer(VexaFramework::LayermaskConfig::Layer_Water));
    Step();
    auto* chest = Get<BodyPartPlastic>(h, kChest);
    // Without this check, a pool that missed the chest would make the next lines test the wrong
    // thing.
    ASSERT_TRUE(chest->IsInLiquid());
    chest->StartBurn(nullptr);
    EXPECT_FALSE(chest->isBurning);
    EXPECT_FALSE(h->isDied);
    // The water goes first, so the joint break is tested on a dry body that is known to be alive.
    Engine::Get().Destroy(pool);
    Step();
    auto* arm = Get<BodyPartPlastic>(h, kArm);
    // The callback is called directly; the joint itself is not torn.
    arm->OnJointBreak2D(arm->hingeJoint2d.Get());
    EXPECT_TRUE(h->isDied);
}

// Heat on snow: six steps of twelve pixels and 5 health each, restarted by every StartBurn,
// never burning; the endless melt goes on until the picture is gone; disabling stops both.
TEST_F(BodyPartMaterialTest, SnowMeltsInStepsAndEndlessly) {
    // 400 pixels are far more than the steps here can clear, so the melt ends by its step count
    // and not for lack of picture.
    auto* snow = dynamic_cast<BodyPartSnow*>(LonePart(Kind::Snow, 20, 20));
    ASSERT_TRUE(snow->effectMelt);
    EXPECT_FALSE(snow->effectMelt->activeSelf()) << "switched off when enabled";
    snow->StartBurn(nullptr);
    EXPECT_TRUE(snow->effectMelt->activeSelf());
    EXPECT_FALSE(snow->isBurning);
    Seconds(0.2f);
    snow->StartBurn(nullptr);  // restarts the six
    Seconds(0.5f);
    EXPECT_FALSE(snow->effectMelt->activeSelf());
    // Three steps before the restart and six after.
    EXPECT_FLOAT_EQ(snow->Health(), 100 - 9 * BodyPartSnow::kMeltDamage);
    int touched = 0;
    for (const Color32& c : snow->textureSprite->GetPixels32()) touched += c.a < 255;
    // An upper bound of 108, not an exact count, as steps may land on the same pixel; alpha below
    // 255 counts as touched.
    EXPECT_LE(touched, 9 * 12);
    EXPECT_GT(touched, 0);
    EXPECT_FALSE(snow->isBurning);

    auto* endless = dynamic_cast<BodyPartSnow*>(LonePart(Kind::Snow, 4, 4));
    endless->StartSmeltEndless();
    Seconds(10);
    EXPECT_TRUE(endless->IsTextureCleared());
    EXPECT_FALSE(endless->effectMelt->activeSelf());
    const float after = endless->Health();
    Seconds(1);
    EXPECT_FLOAT_EQ(endless->Health(), after) << "stopped at the cleared picture";
    // Both kinds of melt are started on the cleared picture, and neither may cost health.
    endless->StartSmeltEndless();
    endless->StartBurn(nullptr);
    Seconds(1);
    EXPECT_FLOAT_EQ(endless->Health(), after) << "nothing left to melt";

    // A large picture again, so only the disabling can explain why the health stops falling.
    auto* stopped = dynamic_cast<BodyPartSnow*>(LonePart(Kind::Snow, 20, 20));
    stopped->StartSmeltEndless();
    Seconds(0.13f);
    stopped->SetEnabled(false);
    const float atDisable = stopped->Health();
    Seconds(1);
    EXPECT_FLOAT_EQ(stopped->Health(), atDisable);
}

// Acid eats metal and titan parts and then switches their collider off; plastic and snow
// ignore it; no material takes a serum or frost.
TEST_F(BodyPartMaterialTest, AcidSwitchesTheMetalsColliderOffAndSerumsDoNothing) {
    for (Kind kind : {Kind::Metal, Kind::Titan}) {
        SCOPED_TRACE(static_cast<int>(kind));
        BaseBodyPartController* part = LonePart(kind, 4, 4);
        part->InjectAcid(Centre(part));
        // Acid works through a routine kept in this list, so the collider is still on at this
        // moment and goes off only once the picture is eaten.
        EXPECT_EQ(part->corouErodes.size(), 1u);
        EXPECT_TRUE(part->defCollider2D->enabled());
        // At the slowest, 16 x 8 visits of 0.06 s take 7.68 s, so ten seconds cover the whole
        // picture.
        Seconds(10);  // 16 pixels, 8 neighbours each, 0.02 to 0.06 s a visit
        EXPECT_TRUE(part->IsTextureCleared());
        EXPECT_FALSE(part->defCollider2D->enabled());
    }
    for (Kind kind : {Kind::Plastic, Kind::Snow}) {
        BaseBodyPartController* part = LonePart(kind, 4, 4);
        part->InjectAcid(Centre(part));
        EXPECT_TRUE(part->corouErodes.empty());
    }
    for (Kind kind : {Kind::Metal, Kind::Plastic, Kind::Snow, Kind::Titan}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Stands at x 4, clear of the lone parts left over from the loops above.
        HumanController* h = Make(kind, {4, 0});
        BodyPartMaterial* chest = Get(h, kChest);
        const auto before = chest->textureSprite->GetPixels32();
        chest->InjectDead(Centre(chest));
        chest->InjectZombie(Centre(chest));
        chest->InjectRevive(Centre(chest));
        chest->Freeze(nullptr);
        // Gives anything the serums might have started a chance to show before the checks.
        Step();
        EXPECT_FALSE(h->isDied);
        EXPECT_FALSE(chest->isFreeze);
        EXPECT_TRUE(chest->corouRevives.empty());
        EXPECT_EQ(chest->textureSprite->GetPixels32(), before);
        Engine::Get().Destroy(h->gameObject());
        Step();
    }
}

}  // namespace
