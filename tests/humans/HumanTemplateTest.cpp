/*
 * Loads the human templates and their effects from the game's data and checks that they are
 * complete, stand up, walk and can be cloned. Drop does the common work: it finds the template
 * through the data row, instantiates it, raises it so that its soles touch the ground, gives it a
 * layer and ends the drag. The tests then run frames and inspect the HumanController and its list
 * of body parts, and the loops over characters destroy each human before making the next. The last
 * test reads only the data rows and builds no human.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "framework/GameConfig.h"
#include "framework/GameDataMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/TransformExtension.h"
#include "framework/UltilsFuntion.h"
#include "humans/BaseBodyPartController.h"
#include "humans/BloodSplashController.h"
#include "humans/BodyPartPlastic.h"
#include "humans/BodyPartSnow.h"
#include "humans/BodyPartTomato.h"
#include "humans/BodypartMetal.h"
#include "humans/HumanController.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/humans/HumanFixture.h"

using namespace Platform;
using namespace Tumbleworks;
using namespace VexaFramework;

namespace {

class HumanTemplateTest : public Testing::HumanFixture {
protected:
    // These are the characters made of flesh: the completeness test expects Meat as the body
    // material and BodyPartTomato for every part. The plastic, metal and snow people have a list
    // of their own in a later test.
    const std::vector<ObjectID> characters = {ObjectID::TomatoMan, ObjectID::Yellow,    ObjectID::Yellow2,
                                              ObjectID::Red,       ObjectID::ZombieMan, ObjectID::ChainsawMan,
                                              ObjectID::Sprunki1,  ObjectID::Sprunki20, ObjectID::ShinSonic,
                                              ObjectID::ShinNamy,  ObjectID::ShinTails};

    /// The character's template placed with its feet on the ground, as a tap drop places it.
    HumanController* Drop(ObjectID id, Vector2 at = {0, 0}, int layer = 10) {
        // The path comes from the character's data row, so a row that points to the wrong template
        // fails these tests as well.
        const std::string path = game->gameDataMgr->GetDataItem(id).prefabPath;
        GameObject* g = Instantiator::Instantiate(path, Vector3{at.x, at.y, 0}, 0);
        if (!g) return nullptr;
        // The head is 1.62 above the soles at the template's own size.
        g->transform()->SetPosition({at.x, at.y + 1.62f * g->transform()->localScale().y, 0});
        auto* h = g->GetComponent<HumanController>();
        // The layer is set before EndDrag, in the same order the clone test uses for its copy.
        h->SetInitLayer(layer);
        h->EndDrag();
        return h;
    }
};

TEST_F(HumanTemplateTest, EveryCharacterTemplateIsSoundAndComplete) {
    // Thirteen parts are looked up by name under the root. The head is the root itself and is not
    // in this list, and together they make the 14 expected in bodyParts.
    const char* named[] = {"UpperBody",    "MiddleBody", "LowerBody",     "ArmFront",     "ArmBack",
                           "HandFront",    "HandBack",   "UpperLegFront", "UpperLegBack", "LowerLegFront",
                           "LowerLegBack", "FootFront",  "FootBack"};
    for (ObjectID id : characters) {
        SCOPED_TRACE(EnumName(id));
        const GameDataMgr::DataItem& row = game->gameDataMgr->GetDataItem(id);
        EXPECT_FALSE(row.isHideItem);
        auto problems = Template::Validate(row.prefabPath);
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0].ToString());
        // The counter is created before the drop so that it also catches messages logged while the
        // template is instantiated, and a new one for each character keeps their counts apart.
        LogCounter log;
        HumanController* h = Drop(id);
        ASSERT_NE(h, nullptr);
        Step(1);  // the joints are built at the next step
        EXPECT_EQ(log.errors(), 0u);
        EXPECT_EQ(log.warnings(), 0u);
        EXPECT_EQ(h->characterType, id);
        EXPECT_EQ(h->bodyMaterial, MaterialType::Meat);
        EXPECT_EQ(h->bodyParts.size(), 14u);
        for (const char* name : named) {
            Transform* t = TransformExtension::FindTransformRecursive(h->transform(), name);
            ASSERT_NE(t, nullptr) << name;
            auto* part = t->gameObject()->GetComponent<BaseBodyPartController>();
            ASSERT_NE(part, nullptr) << name;
            EXPECT_TRUE(part->hingeJoint2d) << name;
            EXPECT_TRUE(part->hingeJoint2d->connectedBody()) << name;
            // The component and its connected body can be there without a working joint, so this
            // also asks whether the frame above has really built it.
            EXPECT_TRUE(part->hingeJoint2d->exists()) << name;
            EXPECT_TRUE(t->gameObject()->GetComponent<ConstantForce2D>()) << name;
            EXPECT_TRUE(part->mSprite) << name;
            EXPECT_EQ(part->humanController.Get(), h);
        }
        EXPECT_TRUE(h->trPointFrontHoldWeapon && h->trPointBackHoldWeapon);
        EXPECT_TRUE(h->spriteTeamFlag);
        // This has to be an ASSERT because the next line reads through the pointer.
        ASSERT_TRUE(h->goRangeAttack);
        const auto& states = h->goRangeAttack->GetComponent<Animator>()->states;
        EXPECT_TRUE(std::any_of(states.begin(), states.end(), [](const AnimatorState& s) { return s.name == "Show"; }));
        for (auto& part : h->bodyParts)
            EXPECT_EQ(part->gameObject()->GetComponent<SpriteRenderer>()->color, Color::White())
                << "the character's colours are in its sprites";
        // The flesh: fire off, frost built on the first frame just over the part, bones just
        // under the limbs, the undamaged copy for revival.
        for (auto& ref : h->bodyParts) {
            // The cast both proves that the part is flesh and gives access to the fire, frost and
            // bone fields checked below.
            auto* meat = dynamic_cast<BodyPartTomato*>(ref.Get());
            ASSERT_NE(meat, nullptr) << ref->gameObject()->name;
            const std::string& name = meat->gameObject()->name;
            ASSERT_TRUE(meat->goFireEffect) << name;
            EXPECT_FALSE(meat->goFireEffect->activeSelf()) << name;
            EXPECT_TRUE(meat->goFireEffect->GetComponent<ParticleSystem>()) << name;
            EXPECT_TRUE(meat->textureOrigin) << name;
            // Frost and bone are ordered relative to the part's own sprite: a part at order 5
            // needs its frost at 6 and its bone at 4.
            int order = meat->gameObject()->GetComponent<SpriteRenderer>()->sortingOrder;
            ASSERT_TRUE(meat->spriteFreeze) << name;
            EXPECT_EQ(meat->spriteFreeze->sortingOrder, order + 1) << name;
            EXPECT_FALSE(meat->spriteFreeze->gameObject()->activeSelf()) << name;
            bool limb = meat->bodyType == BodyType::Arm || meat->bodyType == BodyType::Hand ||
                        meat->bodyType == BodyType::UpperLeg || meat->bodyType == BodyType::LowerLeg;
            // The comparison works both ways: arms, hands and upper and lower legs must have a
            // bone, while the head, the trunk and the feet must not.
            EXPECT_EQ(static_cast<bool>(meat->spriteBone), limb) << name;
            if (meat->spriteBone) {
                EXPECT_EQ(meat->spriteBone->sortingOrder, order - 1) << name;
            }
        }
        engine->Destroy(h->gameObject());
        Step(1);
    }
}

// The effects the flesh spawns are sound templates, and the frost pattern covers five times the
// largest painted part.
TEST_F(HumanTemplateTest, TheFleshEffectsExist) {
    for (PrefabName name : {PrefabName::BloodEffect, PrefabName::BloodSplash1, PrefabName::BloodSplash2,
                            PrefabName::BloodSplash3, PrefabName::BloodSplash4}) {
        SCOPED_TRACE(EnumName(name));
        auto prefab = game->prefabMgr->GetPrefab(name);
        ASSERT_TRUE(prefab);
        // The counter covers only the instantiation, as no frame is run before the effect is
        // destroyed.
        LogCounter log;
        GameObject* g = Instantiator::Instantiate(*prefab);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(log.errors() + log.warnings(), 0u);
        // The drip effect is a particle system, while the four splashes are objects with a
        // controller of their own.
        if (name == PrefabName::BloodEffect) EXPECT_TRUE(g->GetComponent<ParticleSystem>());
        else EXPECT_TRUE(g->GetComponent<BloodSplashController>());
        engine->Destroy(g);
    }
    auto frost = Resources::Load<Texture>("Other/freeze");
    ASSERT_TRUE(frost);
    EXPECT_GE(frost->width(), 5 * GameConfig::MaxSizeItemMod.x);
    EXPECT_GE(frost->height(), 5 * GameConfig::MaxSizeItemMod.y);
}

// Balance is checked on each of 500 frames of 0.02 s, which makes ten seconds. The root sits at
// the head, so he counts as standing as long as the root is higher than the hips.
TEST_F(HumanTemplateTest, EveryCharacterStandsForTenSeconds) {
    for (ObjectID id : characters) {
        SCOPED_TRACE(EnumName(id));
        HumanController* h = Drop(id);
        ASSERT_NE(h, nullptr);
        BaseBodyPartController* hips = h->trLowerBody.Get();
        for (int i = 0; i < 500; ++i) {
            Step(1);
            // An ASSERT inside the loop stops at the first frame of a fall, so the message gives
            // the moment it happened. It also ends the whole test, and the characters after this
            // one are not tried.
            ASSERT_GT(h->transform()->position().y, hips->transform()->position().y) << "after " << i * 0.02f << " s";
        }
        EXPECT_TRUE(h->IsOnGround());
        EXPECT_FALSE(h->isDied);
        engine->Destroy(h->gameObject());
        Step(1);
    }
}

// The plastic, metal and snow people: each part of the material its row names, with that
// material's effects switched off, and each stands for ten seconds.
TEST_F(HumanTemplateTest, ThePlasticMetalAndSnowPeopleStandInTheirMaterial) {
    const std::vector<ObjectID> people = {ObjectID::PlasticMan,    ObjectID::RainbowBlue,  ObjectID::RainbowGreen,
                                          ObjectID::RainbowOrange, ObjectID::RainbowHuggy, ObjectID::RainbowHuggy2,
                                          ObjectID::MommyLongLeg,  ObjectID::MetalMan,     ObjectID::Freddy,
                                          ObjectID::SnowMan};
    for (ObjectID id : people) {
        SCOPED_TRACE(EnumName(id));
        const GameDataMgr::DataItem& row = game->gameDataMgr->GetDataItem(id);
        EXPECT_FALSE(row.isHideItem);
        auto problems = Template::Validate(row.prefabPath);
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0].ToString());
        LogCounter log;
        HumanController* h = Drop(id);
        ASSERT_NE(h, nullptr);
        Step(1);
        EXPECT_EQ(log.errors() + log.warnings(), 0u);
        EXPECT_EQ(h->characterType, id);
        // The expected material is read from the row, not written here, so the row and the
        // template have to agree. It is compared with the human as a whole and then with each
        // part.
        const MaterialType material = UltilsFuntion::ParseEnum<MaterialType>(row.para4);
        EXPECT_EQ(h->bodyMaterial, material);
        EXPECT_EQ(h->bodyParts.size(), 14u);
        for (auto& ref : h->bodyParts) {
            BaseBodyPartController* part = ref.Get();
            const std::string& name = part->gameObject()->name;
            EXPECT_EQ(part->GetMaterialObject(), material) << name;
            // Each material class has its own effects, so the cast decides which ones to check. A
            // part that is neither plastic nor snow must be metal, and any other class fails in
            // the last branch.
            if (auto* plastic = dynamic_cast<BodyPartPlastic*>(part)) {
                ASSERT_TRUE(plastic->goFireEffect && plastic->goPlasticSmeltEffect) << name;
                EXPECT_FALSE(plastic->goFireEffect->activeSelf() || plastic->goPlasticSmeltEffect->activeSelf());
            } else if (auto* snow = dynamic_cast<BodyPartSnow*>(part)) {
                ASSERT_TRUE(snow->effectMelt) << name;
                EXPECT_FALSE(snow->effectMelt->activeSelf()) << name;
            } else {
                EXPECT_TRUE(dynamic_cast<BodypartMetal*>(part)) << name;
            }
        }
        BaseBodyPartController* hips = h->trLowerBody.Get();
        for (int i = 0; i < 500; ++i) {
            Step(1);
            ASSERT_GT(h->transform()->position().y, hips->transform()->position().y) << "after " << i * 0.02f << " s";
        }
        EXPECT_TRUE(h->IsOnGround());
        EXPECT_FALSE(h->isDied);
        engine->Destroy(h->gameObject());
        Step(1);
    }
}

// Sends the same stick push to the right and to the left, with a fresh human for each direction.
TEST_F(HumanTemplateTest, WalksTheWayTheStickPoints) {
    for (float dir : {1.0f, -1.0f}) {
        SCOPED_TRACE(dir);
        HumanController* h = Drop(ObjectID::TomatoMan);
        Seconds(1);
        float x0 = h->transform()->position().x;
        // The stick is reported once, and the walk is expected to carry on for the five seconds
        // that follow.
        h->OnJoystickHold({dir, 0}, 1);
        Seconds(5);
        // Multiplying by dir makes progress positive in both directions: going from 0 to -1.5 with
        // dir -1 counts as 1.5.
        EXPECT_GT((h->transform()->position().x - x0) * dir, 1);
        EXPECT_FALSE(h->isDied);
        engine->Destroy(h->gameObject());
        Step(1);
    }
}

// A copy of a placed human (a pool's clone) is a human of its own: its hinges join its own parts
// and its parts show the template's picture.
TEST_F(HumanTemplateTest, ACloneJoinsItsOwnPartsAndShowsTheTemplatesPicture) {
    HumanController* h = Drop(ObjectID::Red);
    // The human lives for half a second first, so the copy is taken from one whose joints are
    // already built and whose forces are at work.
    Seconds(0.5f);
    GameObject* copy = Instantiator::Clone(*h->gameObject(), Vector3{3, 1.63f, 0}, 0);
    ASSERT_NE(copy, nullptr);
    auto* twin = copy->GetComponent<HumanController>();
    // The copy gets a layer other than the 10 that Drop gave the first human, and its own EndDrag,
    // as any newly placed human does.
    twin->SetInitLayer(11);
    twin->EndDrag();
    Seconds(3);
    for (auto& part : twin->bodyParts) {
        SCOPED_TRACE(part->gameObject()->name);
        EXPECT_TRUE(part->mSprite);
        EXPECT_EQ(part->humanController.Get(), twin);
        // A part may have no hinge, so the check is made only where there is one.
        if (HingeJoint2D* hinge = part->hingeJoint2d.Get()) {
            // The connected body must lie under the copy or be the copy's root. A hinge still tied
            // to the first human would fail both tests.
            EXPECT_TRUE(hinge->connectedBody()->transform()->IsChildOf(copy->transform()) ||
                        hinge->connectedBody()->gameObject() == copy);
        }
    }
    EXPECT_GT(twin->transform()->position().y, twin->trLowerBody->transform()->position().y);
    EXPECT_TRUE(twin->IsOnGround());
}

// Every living item with a body-part table names a body material the humans have forces for,
// and the characters whose own code reads numbers from their row have them.
TEST_F(HumanTemplateTest, LivingRowsNameAHumanMaterialAndTheirNumbers) {
    const std::set<std::string> materials = {"Meat", "Plastic", "Wood", "Metal", "Concrete", "Snow"};
    // The number tells how many of the row's values must parse as floats: 1 means para1 alone, 2
    // means para1 and para2.
    const std::map<ObjectID, int> numbers = {{ObjectID::ShinTails, 2},
                                             {ObjectID::ShinKnucles, 2},
                                             {ObjectID::AlienBug2, 1},
                                             {ObjectID::JasonVoorheesToilet, 1},
                                             {ObjectID::ScientistSkibidi, 2}};
    for (const auto& row : game->gameDataMgr->dataWeapons) {
        if (row.groupType != CategoryItemType::Living) continue;
        SCOPED_TRACE(EnumName(row.id));
        // Only living items that have an entry in the body-part table need a human material, so
        // other living rows may hold something else in para4.
        if (game->gameDataMgr->dictDataCharacters.count(row.id)) {
            EXPECT_EQ(materials.count(row.para4), 1u) << row.para4;
        }
        if (auto it = numbers.find(row.id); it != numbers.end()) {
            EXPECT_TRUE(Invariant::ParseFloat(row.para1)) << row.para1;
            // For a character that needs one number the first condition is already true, and para2
            // is not parsed.
            EXPECT_TRUE(it->second < 2 || Invariant::ParseFloat(row.para2)) << row.para2;
        }
    }
}

}  // namespace
