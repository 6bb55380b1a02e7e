#include <gtest/gtest.h>

#include <string>

#include "framework/GameDataMgr.h"
#include "framework/UltilsFuntion.h"
#include "humans/BaseClothes.h"
#include "humans/BodyPartShin.h"
#include "humans/BodyPartTitanMan.h"
#include "humans/BodyPartTomato.h"
#include "humans/ClothesPartController.h"
#include "humans/HumanController.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/core/Rect.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/humans/HumanFixture.h"

using namespace Platform;
using namespace Tumbleworks;
using namespace VexaFramework;

namespace {

constexpr BodyPartKey kChest{BodyType::UpperBody, true}, kHead{BodyType::Head, true};
constexpr BodyPartKey kFoot{BodyType::Foot, true}, kThigh{BodyType::UpperLeg, true};
constexpr BodyPartKey kArm{BodyType::Arm, true};

class BaseClothesTest : public Testing::HumanFixture {
protected:
    void SetUp() override {
        HumanFixture::SetUp();
        UseTestTable();
    }
    BaseClothes* Set(ObjectID id, Vector2 at = {0, 4}) {
        GameObject* g = Instantiator::Instantiate("Items/" + EnumName(id), Vector3{at.x, at.y, 0}, 0);
        return g ? g->GetComponent<BaseClothes>() : nullptr;
    }
    static ClothesPartController* Piece(BaseClothes* set, const std::string& name) {
        for (auto& [key, ref] : set->dictPartClothes)
            if (ref && ref->gameObject()->name == name) return ref->gameObject()->GetComponent<ClothesPartController>();
        return nullptr;
    }
    HumanController* Flesh(Vector2 at = {0, 0}) { return MakeHuman(Options().Flesh().At(at)); }
};

// Every clothes row the menus offer gives a health and a material; each set's template is sound,
// finds its pieces and gives them their row's numbers and a picture of their own.
TEST_F(BaseClothesTest, EveryClothesRowAndSetIsComplete) {
    int sets = 0;
    for (const auto& row : game->gameDataMgr->dataWeapons) {
        if (row.groupType != CategoryItemType::Clothes || row.id == ObjectID::RespiratorMask) continue;
        SCOPED_TRACE(EnumName(row.id));
        const std::optional<float> health = Invariant::ParseFloat(row.para1);
        const std::optional<MaterialType> material = ParseEnumIgnoreCase<MaterialType>(row.para2);
        ASSERT_TRUE(health) << row.para1;
        ASSERT_TRUE(material) << row.para2;
        EXPECT_FALSE(row.isHideItem);
        auto problems = Template::Validate(row.prefabPath);
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0].ToString());
        LogCounter log;
        BaseClothes* set = Set(row.id);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(log.errors() + log.warnings(), 0u);
        ASSERT_FALSE(set->dictPartClothes.empty());
        for (auto& [key, ref] : set->dictPartClothes) {
            auto* piece = ref->gameObject()->GetComponent<ClothesPartController>();
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->clothesMgr.Get(), set);
            EXPECT_EQ(piece->GetparentControll(), set->gameObject());
            EXPECT_FLOAT_EQ(piece->Health(), *health);
            EXPECT_EQ(piece->GetMaterialObject(), *material);
            ASSERT_TRUE(piece->textureSprite);
            EXPECT_EQ(piece->gameObject()->GetComponent<SpriteRenderer>()->sprite, piece->mSprite);
        }
        ++sets;
        engine->Destroy(set->gameObject());
    }
    EXPECT_EQ(sets, 20);
}

// What a held piece must touch to dress a human, in the order of the checks.
TEST_F(BaseClothesTest, APieceDressesOnlyAHumanTheSetCovers) {
    HumanController* flesh = Flesh();
    HumanController* bug = Flesh({3, 0});
    bug->characterType = ObjectID::AlienBug;
    HumanController* titan =
        MakeHuman(Options().At({6, 0}).Every([](GameObject* g) { return g->AddComponent<BodyPartTitanMan>(); }));
    HumanController* shin = MakeHuman(Options().At({9, 0}).Every([](GameObject* g) {
        GameObject::Create("fireParticle", g)->SetActive(false);
        return g->AddComponent<BodyPartShin>();
    }));
    BaseClothes* vest = Set(ObjectID::MilitaryVest);
    ClothesPartController* piece = Piece(vest, "UpperBody");
    GameObject* chest = Part(flesh, kChest)->gameObject();
    EXPECT_EQ(piece->HumanToDress(chest), nullptr) << "not held";
    piece->HoldObject();
    EXPECT_TRUE(vest->IsHoldingPart());
    EXPECT_EQ(piece->HumanToDress(ground), nullptr) << "not a body part";
    EXPECT_EQ(piece->HumanToDress(Part(bug, kChest)->gameObject()), nullptr) << "an alien bug";
    EXPECT_EQ(piece->HumanToDress(Part(titan, kChest)->gameObject()), nullptr) << "a titan";
    EXPECT_EQ(piece->HumanToDress(Part(shin, kChest)->gameObject()), nullptr) << "a Shin character";
    EXPECT_EQ(piece->HumanToDress(Part(flesh, kHead)->gameObject()), nullptr) << "a vest has no head";
    EXPECT_EQ(piece->HumanToDress(Part(flesh, kFoot)->gameObject()), nullptr);
    EXPECT_EQ(piece->HumanToDress(chest), flesh);
    // Any held piece puts the whole set on at any covered part.
    EXPECT_EQ(Piece(vest, "MiddleBody")->HumanToDress(chest), flesh) << "the set is held";
    EXPECT_EQ(piece->HumanToDress(Part(flesh, {BodyType::MiddleBody, true})->gameObject()), flesh);
    titan->gameObject();  // the titan's own parts refuse, and so does ApplyArmor
    Part(titan, kChest)->ApplyArmor(piece, ClothesType::Armor);
    EXPECT_FALSE(Part(titan, kChest)->armor);
}

// Putting a set on: every piece leaves its body and joints, hangs at its part drawn just over
// it, and is the part's armour; a second call does nothing.
TEST_F(BaseClothesTest, ASetGoesOnOnceAndEachPieceIsItsPartsArmour) {
    HumanController* h = Flesh();
    Step();
    BaseClothes* armour = Set(ObjectID::RockmanArmor);
    EXPECT_EQ(armour->dictPartClothes.size(), 6u);
    EXPECT_EQ(armour->defPartJoint2Ds.size(), 6u);
    armour->ApplyToHuman(h);
    Step();
    EXPECT_TRUE(armour->isApplyToHuman);
    EXPECT_EQ(armour->targetApply.Get(), h->transform());
    EXPECT_TRUE(armour->defPartJoint2Ds.empty());
    for (auto& [key, ref] : armour->dictPartClothes) {
        ASSERT_TRUE(ref);
        GameObject* piece = ref->gameObject();
        BaseBodyPartController* part = Part(h, key);
        EXPECT_EQ(piece->transform()->parent(), part->transform());
        EXPECT_EQ(piece->transform()->localPosition(), (Vector3{0, 0, 0}));
        EXPECT_EQ(part->armor.Get(), piece->GetComponent<ClothesPartController>());
        EXPECT_FALSE(piece->GetComponent<Rigidbody2D>());
        EXPECT_FALSE(piece->GetComponent<HingeJoint2D>());
        EXPECT_EQ(piece->GetComponent<SpriteRenderer>()->sortingOrder,
                  part->gameObject()->GetComponent<SpriteRenderer>()->sortingOrder + 1);
        EXPECT_EQ(piece->layer(), h->gameObject()->layer());
    }
    // A second call, even for another human, changes nothing.
    HumanController* other = Flesh({4, 0});
    armour->ApplyToHuman(other);
    EXPECT_EQ(armour->targetApply.Get(), h->transform());
    EXPECT_FALSE(Part(other, kChest)->armor);
    EXPECT_EQ(Part(h, kChest)->armor->objectID, ObjectID::RockmanArmor);
    EXPECT_EQ(armour->GetParasObject(), (std::vector<ParaValue>{true, h->gameObject()->name}));
    EXPECT_EQ(Set(ObjectID::MedicalBoots)->GetParasObject(), (std::vector<ParaValue>{false}));
}

// Armour takes the hit first; the flesh charges the human as well when it gives out, and the
// next hit goes to the part. A healthy metal piece keeps needles and bullets out.
TEST_F(BaseClothesTest, WornArmourAbsorbsAndMetalStopsPiercing) {
    HumanController* h = Flesh();
    BaseClothes* trousers = Set(ObjectID::MilitaryTrousers);  // 40, Fabric
    trousers->ApplyToHuman(h);
    auto* thigh = dynamic_cast<BodyPartTomato*>(Part(h, kThigh));
    ASSERT_TRUE(thigh->armor);
    thigh->TakeImpact(60, nullptr);
    EXPECT_FLOAT_EQ(thigh->armor->Health(), -20);
    EXPECT_FLOAT_EQ(thigh->Health(), 100);
    EXPECT_FLOAT_EQ(h->Health(), 940 - 60);
    thigh->TakeImpact(60, nullptr);
    EXPECT_FLOAT_EQ(thigh->Health(), 40);
    EXPECT_TRUE(Part(h, {BodyType::LowerBody, true})->lowerbodyTrousers) << "trousers sit beside armour";

    HumanController* m = Flesh({4, 0});
    BaseClothes* vest = Set(ObjectID::MilitaryVest);  // 100, Metal
    vest->ApplyToHuman(m);
    BaseBodyPartController* chest = Part(m, kChest);
    EXPECT_EQ(chest->GetMaterialObject(), MaterialType::Metal);
    EXPECT_FALSE(chest->IsCanPierce());
    chest->TakeDamage(100, {}, SourceTakeDamage::Bullet);
    EXPECT_EQ(chest->armor->GetMaterialObject(), MaterialType::Fabric) << "spent";
    EXPECT_TRUE(chest->IsCanPierce());
    // Wounds painted on the part reach the piece at half hardness; they cost it nothing.
    const auto before = chest->armor->textureSprite->GetPixels32();
    Vector3 c = chest->transform()->position();
    chest->ApplyEffectToTexture({c.x, c.y}, Color::Black(), 5, 1);
    EXPECT_NE(chest->armor->textureSprite->GetPixels32(), before);
    EXPECT_FLOAT_EQ(chest->armor->Health(), 0);
}

// A piece whose part was torn off goes; the rest of the set is worn.
TEST_F(BaseClothesTest, APieceForATornOffPartIsDroppedAndTheRestWorn) {
    HumanController* h = Flesh();
    Step();
    BaseBodyPartController* arm = Part(h, kArm);
    arm->OnJointBreak2D(arm->hingeJoint2d.Get());
    Step();
    ASSERT_EQ(h->GetPart(kArm), nullptr);
    BaseClothes* armour = Set(ObjectID::MotorArmor);
    LogCounter log;
    armour->ApplyToHuman(h);
    Step();
    EXPECT_GE(log.infos(), 1u);
    // The tear-off took the arm's part and the chest's place in the force map with it.
    EXPECT_EQ(Piece(armour, "ArmFront"), nullptr);
    EXPECT_EQ(Piece(armour, "UpperBody"), nullptr);
    EXPECT_TRUE(Part(h, {BodyType::MiddleBody, true})->armor);
    EXPECT_TRUE(Part(h, {BodyType::Arm, false})->armor);
    EXPECT_TRUE(Part(h, {BodyType::Hand, true})->armor) << "the hand still hangs on the torn arm";
}

// A set is inside a box when one of its pieces lies strictly inside, whatever its root does.
TEST_F(BaseClothesTest, IsInRangeLooksAtThePiecesOnly) {
    BaseClothes* helmet = Set(ObjectID::MilitaryHelmet, {0, 0});
    Vector3 p = Piece(helmet, "Head")->transform()->position();
    helmet->transform()->SetPosition({50, 50, 0});
    p = Piece(helmet, "Head")->transform()->position();
    EXPECT_TRUE(helmet->IsInRange({p.x - 1, p.y - 1, 2, 2}, 0));
    EXPECT_FALSE(helmet->IsInRange({p.x, p.y - 1, 2, 2}, 0)) << "on the edge";
    EXPECT_TRUE(helmet->IsInRange({p.x, p.y - 1, 2, 2}, 0.1f)) << "the offset grows the box";
    EXPECT_FALSE(helmet->IsInRange({0, 0, 2, 2}, 0)) << "the root's old place";
}

}  // namespace
