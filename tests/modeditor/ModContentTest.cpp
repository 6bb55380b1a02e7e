/*
 * Checks the mod editor's content files: the body templates, the collider outlines with the
 * drawing area, and the UI layouts. Each test loads templates by path through Make, which also
 * fails the test when a template reports problems, and then inspects the objects built from them.
 * What is checked is structure: child order, components, layers and child names. A change to one
 * of these files that breaks the structure shows up here with the path in the failure text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "framework/PrefabConfig.h"
#include "framework/TransformExtension.h"
#include "modeditor/BaseColliderVisualize.h"
#include "modeditor/BodyPartMod.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/GameFixture.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Transform;
using VexaFramework::TransformExtension;

namespace {

class ModContentTest : public Testing::GameFixture {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can count on a booted
    // game.
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(BootToGameMgr());
    }
    // Builds an object from the template at path, or returns nullptr when it cannot be loaded. The
    // ASSERT macros need a void function, so this one records failures with EXPECT and returns by
    // hand; callers must test the result before using it.
    GameObject* Make(const std::string& path) {
        auto t = Platform::Resources::Load<Platform::Template>(path);
        EXPECT_TRUE(t && t->valid()) << path;
        if (!t || !t->valid()) return nullptr;
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list. Problems fail the test but the object is still built, which lets the later
        // checks report too.
        EXPECT_TRUE(t->problems().empty()) << t->problems().front().ToString();
        return Platform::Instantiator::Instantiate(*t);
    }
};

TEST_F(ModContentTest, HumanTemplatesKeepThePartContract) {
    int landed = 0;
    for (const auto& [id, path] : VexaFramework::PrefabConfig::ModTemplatePath()) {
        // The shotgun is exempt from the body part checks, and an entry with no .json file is
        // passed over instead of failing.
        if (id == ObjectID::Shotgun || Platform::Resources::FindFile(path, {".json"}).empty()) continue;
        ++landed;
        GameObject* mod = Make(path);
        ASSERT_NE(mod, nullptr);
        ASSERT_GT(mod->transform()->childCount(), 0);
        // The order of children matters here: the head has to be the first one, not just present.
        EXPECT_EQ(mod->transform()->GetChild(0)->gameObject()->name, "Head") << path;
        EXPECT_EQ(mod->GetComponentsInChildren<Platform::Rigidbody2D>(true).size(), 0u) << path;
        std::set<std::pair<BodyType, bool>> pairs;
        for (int i = 0; i < mod->transform()->childCount(); ++i) {
            GameObject* part = mod->transform()->GetChild(i)->gameObject();
            auto* body = part->GetComponent<BodyPartMod>();
            ASSERT_NE(body, nullptr) << path << "/" << part->name;
            // A part is identified by its type together with its front flag, so the same type may
            // appear twice if one is front and the other is not. insert gives false in second for
            // a repeated pair, which names the offending part.
            EXPECT_TRUE(pairs.insert({body->bodyType, body->isFront}).second) << path << "/" << part->name;
            auto* renderer = part->GetComponent<Platform::SpriteRenderer>();
            ASSERT_TRUE(renderer && renderer->sprite) << path << "/" << part->name;
            // The painting canvas is 64 pixels square about the part's origin.
            Platform::Vector2 pivot = renderer->sprite->pivotPixels();
            const auto& r = renderer->sprite->rect;
            // The four reaches are the distances from the pivot to the sprite's edges, so size
            // alone does not decide. A sprite 40 wide with its pivot at x = 20 reaches 20 each way
            // and passes; with the pivot at x = 5 it reaches 35 to the right and fails. The extra
            // 0.01 allows for float rounding.
            for (float reach : {pivot.x, pivot.y, r.width - pivot.x, r.height - pivot.y})
                EXPECT_LE(reach, 32.01f) << path << "/" << part->name;
            EXPECT_NE(part->GetComponent<Platform::Collider2D>(), nullptr) << path << "/" << part->name;
            EXPECT_EQ(part->layer(), Platform::Layers::NameToLayer("Default")) << path << "/" << part->name;
            // Scale and rotation are compared exactly, so a part must be stored with an x scale of
            // 1 and no turn at all.
            EXPECT_EQ(part->transform()->localScale().x, 1) << path << "/" << part->name;
            EXPECT_EQ(part->transform()->localRotationZ(), 0) << path << "/" << part->name;
        }
        // Every body part a character has, once.
        EXPECT_EQ(pairs.size(), 14u) << path;
        Platform::Engine::Get().Destroy(mod);
    }
    // Since entries without a file are skipped, the loop could finish without checking anything;
    // this keeps such a run from passing.
    EXPECT_GE(landed, 1);
}

TEST_F(ModContentTest, OutlinesAndTheDrawingAreaKeepTheirContract) {
    for (const char* path : {"Other/BoxColliderEdit", "Other/CircleColliderEdit", "Other/CapsuleColliderEdit"}) {
        GameObject* outline = Make(path);
        ASSERT_NE(outline, nullptr);
        EXPECT_NE(outline->GetComponent<Platform::LineRenderer>(), nullptr) << path;
        EXPECT_NE(outline->GetComponent<BaseColliderVisualize>(), nullptr) << path;
        // Fatal, because the loop below calls GetChild for indices 0 to 3. Handles are addressed
        // by child index, so their number is part of the contract.
        ASSERT_EQ(outline->transform()->childCount(), 4) << path;
        for (int i = 0; i < 4; ++i) {
            GameObject* handle = outline->transform()->GetChild(i)->gameObject();
            EXPECT_NE(handle->GetComponent<Platform::SpriteRenderer>(), nullptr) << path;
            EXPECT_NE(handle->GetComponent<Platform::Collider2D>(), nullptr) << path;
            // Handles belong on the Ground layer, while the drawing area further down belongs on
            // UI.
            EXPECT_EQ(handle->layer(), Platform::Layers::NameToLayer("Ground")) << path;
        }
    }
    GameObject* area = Make("Other/AreaDrawing");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->layer(), Platform::Layers::NameToLayer("UI"));
    EXPECT_NE(area->GetComponent<Platform::SpriteRenderer>(), nullptr);
    EXPECT_NE(area->GetComponent<Platform::Collider2D>(), nullptr);
    ASSERT_GT(area->transform()->childCount(), 0);
    EXPECT_NE(area->transform()->GetChild(0)->gameObject()->GetComponent<Platform::SpriteRenderer>(), nullptr);
}

TEST_F(ModContentTest, LayoutsHoldEveryNamedChild) {
    // Each entry pairs a layout's path with the child names it must contain. A child renamed in a
    // layout has to be renamed here and wherever it is looked up by name; ModEditorColliderTest,
    // for one, finds "bt_set_collider", "bt_remove_collider" and "dropDownCollider" this way.
    const std::vector<std::pair<const char*, std::vector<const char*>>> layouts = {
        {"UI/UIScreenModData",
         {"ContentMobFile", "panelDeleteFile", "bt_cancel", "bt_ok", "bt_create_new", "bt_load", "bt_back"}},
        {"UI/itemFileModBar", {"img_icon", "v_selected", "txt_file_name", "bt_select", "bt_edit", "bt_delete"}},
        {"UI/UIChooseTemplate", {"Content", "bt_close"}},
        {"UI/CategoryModPrefab", {"txt_category", "content"}},
        {"UI/UIModEditor",
         {"InputFieldName",
          "item_icon",
          "dropDownType",
          "panelResize",
          "panelItemSetting",
          "panelDrawItem",
          "panelSelectTexture",
          "panelSetCollider",
          "panelOverrideFile",
          "panelSetProperties",
          "SliderOpacity",
          "txt_opacity",
          "imgColorPreview",
          "knobColor",
          "panelColor",
          "Background",
          "Knob",
          "ContentListColor",
          "ContentLeftButton",
          "bt_set_item_setting",
          "bt_select_texture",
          "bt_set_collider",
          "bt_set_properties",
          "bt_set_human_setting",
          "bt_canburn",
          "SliderScaleTexture",
          "InputFieldDamage",
          "InputFieldFirerate",
          "InputFieldBulletPerShot",
          "bt_muzzle_flash",
          "bt_bullet_shell",
          "containScrollviewCollider",
          "bt_save",
          "bt_back",
          "bt_edit",
          "bt_back_draw",
          "bt_undo_draw",
          "bt_load_texture",
          "bt_load_icon",
          "bt_cancel_resize",
          "bt_ok_resize",
          "bt_add_collider",
          "bt_cancel_override",
          "bt_ok_override"}},
        {"UI/ScrollViewCollider", {"ContentListCollider"}},
        {"UI/BoxColliderPanel",
         {"bt_remove_collider", "dropDownCollider", "inputFieldX", "inputFieldY", "inputFieldWidth",
          "inputFieldHeight"}},
        {"UI/CircleColliderPanel",
         {"bt_remove_collider", "dropDownCollider", "inputFieldX", "inputFieldY", "inputFieldRadius"}},
        {"UI/CapsuleColliderPanel",
         {"bt_remove_collider", "dropDownCollider", "inputFieldX", "inputFieldY", "inputFieldWidth",
          "inputFieldHeight"}},
    };
    for (const auto& [path, names] : layouts) {
        GameObject* layout = Make(path);
        ASSERT_NE(layout, nullptr);
        // The search goes down through the hierarchy, so a child may move to another parent
        // without failing. EXPECT lets one run list all the missing names of a layout.
        for (const char* name : names)
            EXPECT_NE(TransformExtension::FindTransformRecursive(layout->transform(), name), nullptr)
                << path << " has no " << name;
        Platform::Engine::Get().Destroy(layout);
    }
    EXPECT_TRUE(Platform::Sprite::Load("Objects/defIconMob"));
}

}  // namespace
