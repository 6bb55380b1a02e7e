#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/GameConfig.h"
#include "framework/GameDataMgr.h"
#include "framework/PopupMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/SceneMgr.h"
#include "framework/UIMgr.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Joint2D.h"
#include "platform/render/Camera.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "playfield/IToolConnect.h"
#include "playfield/TouchRoutine.h"
#include "tests/playfield/PlayfieldFixture.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/FakeUIGameplay.h"

namespace Testing {

/// A connection tool's template part: it records the links it is asked to draw.
class FakeToolConnect : public Platform::Behaviour, public Tumbleworks::IToolConnect {
public:
    int links = 0;
    Platform::Joint2D* joint = nullptr;
    Platform::Transform* second = nullptr;
    Platform::Vector3 fixedPos{};
    void MakeConnection(Platform::Joint2D* j, Platform::Transform*, Platform::Transform* t2, Platform::Vector2,
                        Platform::Vector2) override {
        ++links;
        joint = j;
        second = t2;
    }
    void MakeConnection(Platform::Joint2D* j, Platform::Transform*, Platform::Vector3 fixed,
                        Platform::Vector2) override {
        ++links;
        joint = j;
        fixedPos = fixed;
    }
    bool IsInsideRange(const Platform::Rect&) const override { return false; }
};

/// Play entered on a test map (a ground slab with a water pool sunk in it and a ceiling), the
/// cameras at the origin at size 3 (100 pixels a unit: world (0, 0) is pixel (550, 300)), the
/// in-game screen a recording fake, a recording analytics service, and test templates for the
/// items the cases drop: a crate, a crate with two colliders, a power and a human.
class TouchFixture : public PlayfieldFixture {
protected:
    static constexpr float kDt = 0.01f;
    static constexpr float kGroundTop = -2;

    void SetUp() override {
        PlayfieldFixture::SetUp();
        Platform::RegisterComponentType<FakeHuman>("FakeHuman");
        Platform::RegisterComponentType<FakeCreature>("FakeCreature");
        Platform::RegisterComponentType<FakeToolConnect>("FakeToolConnect");
        Platform::Sdk::SetAnalytics(std::make_unique<RecordingAnalytics>(&analytics, &revenues));
        ASSERT_TRUE(StepUntil([] { return game().popupMgr->CheckPopupActive(UIName::UIHome); }, 600));
        Put("Tests/TouchMap", R"({"name": "TouchMap", "children": [
            {"name": "ground", "layer": "Ground", "transform": {"position": {"x": 0, "y": -3}},
             "components": [{"type": "BoxCollider2D", "size": {"x": 40, "y": 2}}]},
            {"name": "pool", "layer": "Water", "transform": {"position": {"x": 6, "y": -2.5}},
             "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": {"x": 2, "y": 1}}]},
            {"name": "ceiling", "layer": "Ground", "transform": {"position": {"x": 0, "y": 7}},
             "components": [{"type": "BoxCollider2D", "size": {"x": 40, "y": 1}}]}]})");
        UseTemplate(MapName::Map1, "Tests/TouchMap");
        Put("Tests/Crate", Crate("Crate", ""));
        Put("Tests/TwinCrate", Crate("TwinCrate", R"(, "children": [{"name": "half", "layer": "Weapon",
                "transform": {"position": {"x": 0.5, "y": 0}},
                "components": [{"type": "BoxCollider2D", "size": {"x": 0.5, "y": 0.5}}]}])"));
        Put("Tests/Power", R"({"name": "Power", "components": [{"type": "SpriteRenderer",
            "sprite": {"shape": "circle", "size": {"x": 20, "y": 20}, "fill": "#ff8020"}}]})");
        Put("Tests/Human", R"({"name": "Human", "layer": "Human", "components": [{"type": "Rigidbody2D"},
            {"type": "BoxCollider2D", "size": {"x": 0.4, "y": 1}}, {"type": "FakeHuman"}]})");
        Put("Tests/Creature", R"({"name": "Creature", "layer": "Human", "components": [{"type": "Rigidbody2D"},
            {"type": "BoxCollider2D", "size": {"x": 0.6, "y": 0.4}}, {"type": "FakeCreature"}]})");
        Put("Tests/Tool", R"({"name": "Tool", "components": [{"type": "FakeToolConnect"}]})");
        for (ObjectID id : {ObjectID::Wood, ObjectID::Steel, ObjectID::Pistol, ObjectID::Knife, ObjectID::Grenade})
            UseTemplate(id, "Tests/Crate");
        UseTemplate(ObjectID::BrickCube, "Tests/TwinCrate");
        for (ObjectID id : {ObjectID::Fire, ObjectID::Pull}) UseTemplate(id, "Tests/Power");
        UseTemplate(Human(), "Tests/Human");
        UseTemplate(Creature(), "Tests/Creature");
        for (PrefabName p : {PrefabName::Rope, PrefabName::WoodLath, PrefabName::SteelBar, PrefabName::SpringSpiral,
                             PrefabName::Elastic})
            UseTemplate(p, "Tests/Tool");

        auto* screenObject = Platform::GameObject::Create("UIGameplay");
        screen = screenObject->AddComponent<FakeUIGameplay>();
        game().sceneMgr->LoadGameplay();
        ASSERT_TRUE(field().goMap);
        // The cases' touches are for the field and what it asks goes to the recording screen: the
        // real one, which play shows, is put away (its hiding stops the touch routine, which
        // starts again).
        game().popupMgr->HidePopUp(UIName::UIGameplay);
        game().uiMgr->uiGameplay = screen;
        field().StartCheckInputAction();
        SetCameras({0, 0}, 3);
        Tick(1);
    }

    static VexaFramework::GameMgr& game() { return *VexaFramework::GameMgr::instance; }
    Platform::Camera& cam() { return *field().mainCam; }
    Tumbleworks::TouchRoutine& touch() { return *field().touchRoutine(); }
    HandPointerDownResult state() { return field().resultPointerDown; }

    /// The first human and the first creature of the item table.
    static ObjectID Human() { return VexaFramework::GameConfig::humansId.front(); }
    static ObjectID Creature() {
        for (ObjectID id : VexaFramework::GameConfig::itemsLiving) {
            const auto& humans = VexaFramework::GameConfig::humansId;
            if (std::find(humans.begin(), humans.end(), id) == humans.end()) return id;
        }
        return ObjectID::None;
    }

    static std::string Crate(const std::string& name, const std::string& extra) {
        return R"({"name": ")" + name + R"(", "layer": "Weapon", "components": [
            {"type": "SpriteRenderer", "sprite": {"shape": "box", "size": {"x": 50, "y": 50}, "fill": "#b07a3b"}},
            {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": {"x": 0.5, "y": 0.5}},
            {"type": "BaseObjectController", "objectID": "Wood"}])" +
               extra + "}";
    }
    static void Put(const std::string& path, const std::string& json) {
        auto t = Platform::Template::FromText(path, json);
        ASSERT_TRUE(t->valid()) << path;
        Platform::Resources::Put<Platform::Template>(path, t);
    }
    static void UseTemplate(VexaFramework::PrefabKey key, const std::string& path) {
        auto& prefabs = game().prefabMgr->dictPrefabs;
        prefabs.erase(key);
        prefabs.emplace(key, VexaFramework::PrefabsMgr::PrefabInfo(path));
    }

    void SetCameras(Platform::Vector2 at, float size) {
        cam().transform()->SetPosition({at.x, at.y, -10});
        cam().orthographicSize = size;
        field().camStatic->transform()->SetPosition({0, 0, -10});
        field().camStatic->orthographicSize = size;
    }

    /// Pixels of a world point for the main camera.
    Platform::Vector2 Px(Platform::Vector2 world) { return cam().WorldToScreenPoint({world.x, world.y, 0}); }

    /// n frames of kDt game seconds (at time scale 1) with this frame's input.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Platform::Input::BeginFrame();
            Step(1, kDt);
        }
    }
    /// Frames for that many seconds of real time.
    void Wait(float seconds) { Tick(static_cast<int>(std::lround(seconds / kDt))); }

    // The mouse finger at world points, one frame each.
    void Down(Platform::Vector2 w) {
        Platform::Input::FeedMouseButton(true, Px(w));
        Tick();
    }
    void MoveTo(Platform::Vector2 w) {
        Platform::Input::FeedMouseMove(Px(w));
        Tick();
    }
    void Up(Platform::Vector2 w) {
        Platform::Input::FeedMouseMove(Px(w));
        Platform::Input::FeedMouseButton(false, Px(w));
        Tick();
    }
    void Tap(Platform::Vector2 w) {
        Down(w);
        Up(w);
    }

    /// Chooses an item as the menus will.
    void Choose(ObjectID id) { field().ClickItem(game().gameDataMgr->GetCategoryWeapon(id), id); }

    /// A button of the in-game canvas covering the screen rectangle around a pixel.
    Platform::GameObject* MakeButton(Platform::Vector2 px, Platform::Vector2 size) {
        auto* canvas = Platform::GameObject::Create("TestCanvas");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>()->sortingOrder = 50;
        auto* g = Platform::GameObject::Create("button", canvas);
        auto* r = g->AddComponent<Platform::RectTransform>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(px - Platform::Vector2{550, 300});
        g->AddComponent<Platform::Image>();
        return g;
    }

    /// Objects registered on the field.
    size_t Placed() { return field().allObjects.size(); }
    Platform::GameObject* LastPlaced() {
        return field().allObjects.empty() ? nullptr : field().allObjects.back().object.Get();
    }
    int Events(const std::string& name) const {
        int n = 0;
        for (auto& e : analytics) n += e.name == name;
        return n;
    }

    FakeUIGameplay* screen = nullptr;
    std::vector<RecordingAnalytics::Event> analytics;
    std::vector<Platform::AdRevenue> revenues;
};

}  // namespace Testing
