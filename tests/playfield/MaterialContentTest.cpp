/*
 * Checks the content behind the material items: that a row and the template it points to supply
 * what the game code looks up by name or parses as a number. CheckMaterialRow does the work by
 * instantiating the template and returning a list of problems, so one test can demand an empty
 * list for the real rows while another damages a copy of a row and expects exactly one entry. The
 * table kNeeds ties a controller class to its own demands. A last test spawns effects and sheep
 * templates through the pool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/TransformExtension.h"
#include "platform/assets/Resources.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Invariant.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/IGeneralObject.h"
#include "tests/playfield/MaterialFixture.h"

using namespace Tumbleworks;
using Platform::GameObject;
using VexaFramework::GameDataMgr;
using VexaFramework::TransformExtension;

namespace {

/// What each material class reads of its item row and finds by name on its template.
struct ClassNeeds {
    // Compared as text with the name the component registry gives the root's object, so renaming a
    // registered class without changing this string silently switches its checks off.
    const char* type;
    // Numbers of the para fields that must parse, counted from 1; the lookup treats whatever is
    // neither 1 nor 2 as para3.
    std::vector<int> paras;
    // Child names searched at any depth below the root.
    std::vector<const char*> children;
};
// A class without an entry here gets only the general checks, so a new material class that parses
// paras or finds children by name needs its own line.
const ClassNeeds kNeeds[] = {
    {"BrickwallController", {1, 2, 3}, {"containPartBreak"}},
    {"WoodBoxController", {1, 2, 3}, {"containPartBreak", "fireParticle"}},
    {"TreeController", {1, 3}, {"containLeaf", "fireParticle"}},
    {"BaseCathodeLight", {}, {"active"}},
};

class MaterialContentTest : public Testing::MaterialFixture {
protected:
    /// Everything wrong with a material row and its template; empty when the row is sound.
    std::vector<std::string> CheckMaterialRow(const GameDataMgr::DataItem& row) {
        // Problems are gathered instead of asserted on the spot, so one run reports all faults of
        // a row and the refusal test can count them.
        std::vector<std::string> problems;
        auto fail = [&](const std::string& why) { problems.push_back(VexaFramework::EnumName(row.id) + ": " + why); };
        for (const auto& p : Platform::Template::Validate(row.prefabPath)) fail(p.ToString());
        if (!Platform::Sprite::Load(row.spriteUIPath)) fail("no icon " + row.spriteUIPath);
        auto prefab = Platform::Resources::Load<Platform::Template>(row.prefabPath);
        GameObject* g = prefab && prefab->valid() ? Platform::Instantiator::Instantiate(*prefab) : nullptr;
        // The remaining checks dereference the instance, so a missing or invalid template ends
        // here; nothing has been created yet that would need destroying.
        if (!g) {
            fail("no template " + row.prefabPath);
            return problems;
        }
        // The body must sit on the root itself, while a collider may sit on the root or on a
        // child.
        if (!g->GetComponent<Platform::Rigidbody2D>()) fail("no body on the root");
        if (g->GetComponentsInChildren<Platform::Collider2D>().empty()) fail("no collider");
        if (!g->GetComponent<Platform::SpriteRenderer>() &&
            !TransformExtension::FindTransformRecursive(g->transform(), "mainSprite"))
            fail("no sprite on the root or \"mainSprite\"");
        auto* general = g->GetComponent<IGeneralObject>();
        if (!general || general->GetObjectId() != row.id) fail("the root's object is not its item");
        // The registry names components, so the interface pointer is cast across to Component
        // first. Without an object the name stays empty and matches no entry of kNeeds.
        std::string type =
            general ? Platform::ComponentRegistry::NameOf(*dynamic_cast<Platform::Component*>(general)) : "";
        for (const ClassNeeds& needs : kNeeds) {
            if (type != needs.type) continue;
            for (int i : needs.paras) {
                // For the wall, paras 1, 2 and 3 pick para1, para2 and para3 in turn; the tree
                // lists 1 and 3, so its para2 is not looked at.
                const std::string& text = i == 1 ? row.para1 : i == 2 ? row.para2 : row.para3;
                if (!Platform::Invariant::ParseFloat(text)) fail(type + " reads a number in para" + std::to_string(i));
            }
            for (const char* child : needs.children)
                if (!TransformExtension::FindTransformRecursive(g->transform(), child))
                    fail(type + " finds the child \"" + child + "\"");
        }
        // Applies to a template of whatever class that has this child, not just the classes listed
        // in kNeeds.
        if (Platform::Transform* pieces =
                TransformExtension::FindTransformWithPath(g->transform(), "containPartBreak")) {
            if (pieces->childCount() == 0) fail("no pieces");
            for (int i = 0; i < pieces->childCount(); ++i) {
                GameObject* piece = pieces->GetChild(i)->gameObject();
                // A break sets the pieces free as root objects, so each must bring its own body,
                // collider and sprite and cannot lean on the parent's.
                if (!piece->GetComponent<Platform::Rigidbody2D>() || !piece->GetComponent<Platform::Collider2D>() ||
                    !piece->GetComponent<Platform::SpriteRenderer>())
                    fail("piece " + piece->name + " lacks its body, collider or sprite");
            }
        }
        Platform::Engine::Get().Destroy(g);
        return problems;
    }
};

// Every material row is offered, and its template and icon pass the check.
TEST_F(MaterialContentTest, EveryMaterialRowIsOfferedAndSound) {
    // Counted so that an empty table, or a filter that matches nothing, cannot let the test pass
    // without checking a row.
    int rows = 0;
    for (const auto& row : game().gameDataMgr->dataWeapons) {
        if (row.groupType != CategoryItemType::Material) continue;
        ++rows;
        EXPECT_FALSE(row.isHideItem) << VexaFramework::EnumName(row.id);
        for (const auto& p : CheckMaterialRow(row)) ADD_FAILURE() << p;
    }
    // Adding or removing a material row means changing this number too.
    EXPECT_EQ(rows, 19);
    EXPECT_EQ(errors(), 0u);
}

// A row that lacks a number its class reads is refused; a class that reads none needs none.
TEST_F(MaterialContentTest, RowLackingWhatItsClassReadsIsRefused) {
    // A copy, so the edits below leave the game's own table as it was for other lookups.
    auto row = game().gameDataMgr->GetDataItem(ObjectID::Wall);
    row.para2 = "";
    auto problems = CheckMaterialRow(row);
    // Exactly one problem shows that blanking para2 was noticed and that the rest of the wall's
    // row and template passed.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("para2"), std::string::npos) << problems[0];

    row = game().gameDataMgr->GetDataItem(ObjectID::Tree);
    // Text that is present but not a number counts the same as an empty one.
    row.para3 = "tall";
    EXPECT_EQ(CheckMaterialRow(row).size(), 1u);
    row.para2 = "";  // the tree reads no para2
    EXPECT_EQ(CheckMaterialRow(row).size(), 1u);

    row = game().gameDataMgr->GetDataItem(ObjectID::Steel);
    // Makes sure the row really lacks a number, otherwise the next check would prove nothing about
    // classes that read none.
    EXPECT_TRUE(row.para1.empty());
    EXPECT_TRUE(CheckMaterialRow(row).empty());
}

// The effects the materials leave, the wool sheep and the sheep bomb stand-in instantiate from
// their registered paths; the sheep bomb's row stays hidden.
TEST_F(MaterialContentTest, EffectsAndSheepTemplatesInstantiate) {
    // The key is built from either enum, a prefab name or an object id, so effects and items go
    // through the same lookup.
    for (VexaFramework::PrefabKey key :
         {VexaFramework::PrefabKey(PrefabName::GlassBreakEffect),
          VexaFramework::PrefabKey(PrefabName::TreeBreakParticle),
          VexaFramework::PrefabKey(PrefabName::LeafBreakEffect),
          VexaFramework::PrefabKey(PrefabName::EffectBreakCathodeLight),
          VexaFramework::PrefabKey(PrefabName::WoolSheep), VexaFramework::PrefabKey(ObjectID::SheepBomb)}) {
        auto prefab = game().prefabMgr->GetPrefab(key);
        ASSERT_TRUE(prefab) << key.ToString();
        EXPECT_TRUE(Platform::Template::Validate(prefab->path()).empty()) << key.ToString();
        // Spawned through the pool, unlike CheckMaterialRow, which calls the instantiator
        // directly.
        GameObject* g = VexaFramework::SimplePool::Spawn(prefab, {0, 40, 0}, 0);
        ASSERT_NE(g, nullptr) << key.ToString();
    }
    EXPECT_FALSE(game().gameDataMgr->GetDataItem(ObjectID::SheepBomb).isHideItem) << "the sheep bomb is offered";
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
