#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/PlatformWiring.h"
#include "framework/GameDataMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/PopupMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/SceneMgr.h"
#include "framework/SimplePool.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "playfield/BrickwallController.h"
#include "playfield/GlassObjectController.h"
#include "tests/playfield/MaterialFixture.h"
#include "tests/support/OffscreenPicture.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Vector2;
using VexaFramework::GameMgr;

namespace {

/// Map 1 entered as from its tile, drawn by the software renderer into a 1100 x 600 picture.
class MaterialSceneTest : public Testing::MaterialFixture {
protected:
    static constexpr float kGroundTop = -1;

    void SetUp() override {
        MaterialFixture::SetUp();
        WirePlatform();  // as the app does: particles land on the ground
        picture = std::make_unique<Testing::OffscreenPicture>(1100, 600);
        ASSERT_TRUE(picture->ok());
        ASSERT_TRUE(StepUntil([] { return GameMgr::instance->popupMgr->CheckPopupActive(UIName::UIHome); }, 600));
        ASSERT_TRUE(EnterMap(0, 3));
        ASSERT_TRUE(field().goMap);
    }
    void TearDown() override {
        engine->Shutdown();
        Platform::ParticleSystem::SetCollisionQuery(nullptr);
        picture.reset();
        MaterialFixture::TearDown();
    }

    /// The item as a tap drops it: its template from the pool at the point, registered.
    GameObject* Place(ObjectID id, Vector2 at) {
        auto prefab = GameMgr::instance->prefabMgr->GetPrefab(id);
        GameObject* g = VexaFramework::SimplePool::Spawn(prefab, {at.x, at.y, 0}, 0);
        if (g) Register(g, id);
        return g;
    }
    /// Its colliders' lowest point at that height (the ground of map 1 unless told otherwise).
    GameObject* PlaceOnGround(ObjectID id, float x, float floor = kGroundTop) {
        GameObject* g = Place(id, {x, 20});
        if (!g) return nullptr;
        Frames(2);  // a physics step builds its shapes
        Platform::Rect b = Bounds(g);
        Platform::Vector3 p = g->transform()->position();
        g->transform()->SetPosition({x, p.y - (b.y - floor) + 0.01f, 0});
        if (auto* body = g->GetComponent<Platform::Rigidbody2D>()) {
            body->SetVelocity({0, 0});
            body->SetAngularVelocity(0);
        }
        return g;
    }
    static Platform::Rect Bounds(const GameObject* g) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto* c : g->GetComponentsInChildren<Platform::Collider2D>()) {
            Platform::Rect r = c->bounds();
            x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    void LookAt(Vector2 centre, float size) {
        Platform::Camera* cam = GameMgr::instance->mainCamera.Get();
        ASSERT_NE(cam, nullptr);
        cam->transform()->SetPosition({centre.x, centre.y, -10});
        cam->orthographicSize = size;
    }
    void WritePicture(const std::string& name) { EXPECT_TRUE(picture->Save("materials", name + ".png")) << name; }

    std::unique_ptr<Testing::OffscreenPicture> picture;
};

// The heavy iron block dropped on a glass pane and on a brick wall of map 1: the glass shatters
// into its shards and the wall cracks or falls apart; the picture of the scene a moment after
// the blows is written to the output folder.
TEST_F(MaterialSceneTest, IronBlockDroppedOnGlassAndBrickWall) {
    GameObject* glass = PlaceOnGround(ObjectID::Glass, -2);
    GameObject* wall = PlaceOnGround(ObjectID::Wall, 2);
    ASSERT_TRUE(glass && wall);
    Platform::Ref<GameObject> glassRef = glass, wallRef = wall;
    auto* wallControl = wall->GetComponent<BrickwallController>();
    ASSERT_NE(wallControl, nullptr);
    const int intactState = wallControl->currentState;
    LookAt({0, 1.6f}, 3.2f);
    Frames(20);
    ASSERT_FALSE(Gone(glassRef.Get())) << "the pane stands by itself";
    ASSERT_FALSE(Gone(wallRef.Get())) << "the wall stands by itself";

    Place(ObjectID::Iron1ton, {-2, 3.6f});
    Place(ObjectID::Iron1ton, {2, 7.0f});
    ASSERT_TRUE(StepUntil([&] { return Gone(glassRef.Get()); }, 120)) << "the pane took the block";
    EXPECT_EQ(CountLive("GlassBreakEffect"), 1) << "in shards";
    bool wallHit = StepUntil(
        [&] {
            auto* w = wallRef.Get() ? wallRef->GetComponent<BrickwallController>() : nullptr;
            return !w || w->IsBroken() || w->currentState < intactState;
        },
        120);
    EXPECT_TRUE(wallHit) << "the wall took the block";
    Frames(20);  // the shards fly and the pieces fall
    WritePicture("iron_on_glass_and_wall");

    if (!wallRef.Get() || wallRef->IsDestroying()) {
        EXPECT_GT(RegisteredWithoutId(), 0) << "a broken wall leaves its pieces";
    }
}

// Every material item stands on map 1 side by side (the three long flat ones stacked): each
// instantiates, keeps its place and is drawn; the gallery lands in the output folder in two
// pictures.
TEST_F(MaterialSceneTest, GalleryOfEveryMaterial) {
    // Tall things first, then the low ones that fit under the map's left platform.
    const std::vector<ObjectID> items = {ObjectID::Wall,
                                         ObjectID::Steel,
                                         ObjectID::StoneWall,
                                         ObjectID::Glass,
                                         ObjectID::Wood,
                                         ObjectID::Iron1ton,
                                         ObjectID::BrickCube,
                                         ObjectID::MetalWheel,
                                         ObjectID::WoodWheel,
                                         ObjectID::Figure,
                                         ObjectID::Grass,
                                         ObjectID::WoodenFloor,
                                         ObjectID::SteelHorz,
                                         ObjectID::WallHorz,
                                         ObjectID::BlueCathodeLight,
                                         ObjectID::RedCathodeLight,
                                         ObjectID::WoodenStair,
                                         ObjectID::WoodChair,
                                         ObjectID::Tree};
    std::vector<ObjectID> rows = GameMgr::instance->gameDataMgr->GetWeaponsGroup(CategoryItemType::Material);
    ASSERT_EQ(std::set<ObjectID>(items.begin(), items.end()), std::set<ObjectID>(rows.begin(), rows.end()));
    const std::vector<ObjectID> stacked = {ObjectID::WoodenFloor, ObjectID::SteelHorz, ObjectID::WallHorz};
    std::vector<Platform::Ref<GameObject>> placed;
    float x = -13.6f, stackX = 0, stackTop = kGroundTop;
    for (ObjectID id : items) {
        bool inStack = std::find(stacked.begin(), stacked.end(), id) != stacked.end();
        if (inStack && stackTop == kGroundTop) {
            stackX = x + 1.5f;
            x += 3.4f;
        }
        GameObject* g = PlaceOnGround(id, inStack ? stackX : x, inStack ? stackTop : kGroundTop);
        ASSERT_NE(g, nullptr) << VexaFramework::EnumName(id);
        placed.push_back(g);
        Platform::Rect b = Bounds(g);
        if (inStack) stackTop += b.height + 0.02f;
        else x += b.width + 0.5f;
        if (id == ObjectID::BlueCathodeLight) g->GetComponent<BaseObjectController>()->Active();
    }
    Frames(40);
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_FALSE(Gone(placed[i].Get())) << VexaFramework::EnumName(items[i]) << " broke while standing";
    LookAt({-8.2f, 1.3f}, 3.0f);
    Frames(1);
    WritePicture("gallery_left");
    LookAt({2.8f, 1.3f}, 3.0f);
    Frames(1);
    WritePicture("gallery_right");

    // The menu icons of the rows, each fitted into a cell of a grid high in the sky.
    int cell = 0;
    for (ObjectID id : rows) {
        const auto& row = GameMgr::instance->gameDataMgr->GetDataItem(id);
        auto sprite = Platform::Sprite::Load(row.spriteUIPath);
        ASSERT_TRUE(sprite) << row.spriteUIPath;
        auto* g = GameObject::Create("icon");
        float fit = 0.85f / std::max(sprite->size().x, sprite->size().y);
        g->transform()->SetPosition({-4.5f + 1.1f * static_cast<float>(cell % 10), 31.6f - 1.2f * (cell / 10), 0});
        g->transform()->SetLocalScale({fit, fit, 1});
        auto* r = g->AddComponent<Platform::SpriteRenderer>();
        r->sprite = sprite;
        r->sortingLayerName = "Effect";
        ++cell;
    }
    LookAt({0.45f, 31.0f}, 3.2f);
    Frames(1);
    WritePicture("icons");
}

}  // namespace
