#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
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
#include "playfield/TreeController.h"
#include "playfield/WoodBoxController.h"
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

// Every material item dropped onto the grass of map 1 from 0.5, 1, 2 and 4 units (its lowest
// point that high), flat and tipped onto a corner: nothing but glass breaks from 2 units or less.
// The outcome of every drop is printed as a table.
TEST_F(MaterialSceneTest, ShortDropsLeaveEveryMaterialButGlassWhole) {
    std::vector<ObjectID> items = GameMgr::instance->gameDataMgr->GetWeaponsGroup(CategoryItemType::Material);
    auto broken = [](GameObject* g) {
        if (Gone(g)) return true;
        if (auto* w = g->GetComponent<BrickwallController>()) return w->IsBroken();
        if (auto* b = g->GetComponent<WoodBoxController>()) return b->isBreaked;
        if (auto* t = g->GetComponent<TreeController>()) return t->IsBroken();
        return false;
    };
    // Only the grass: the map's platforms, mound and stones would catch some of the row.
    for (const char* name : {"platformLeft", "platformRight", "mound", "stoneLow", "stoneHigh"})
        if (Platform::Transform* t = field().goMap->transform()->Find(name)) t->gameObject()->SetActive(false);
    std::map<ObjectID, std::string> table;
    std::vector<Platform::Ref<GameObject>> placed;
    // One row of items at a time, far enough apart that a tall one toppling over misses the next.
    auto dropRow = [&](const std::vector<ObjectID>& row, float tilt, float height) {
        for (auto& ref : placed)
            if (GameObject* g = ref.Get(); g && !g->IsDestroying()) Platform::Engine::Get().Destroy(g);
        Frames(2);
        placed.clear();
        float x = -21.0f;
        for (ObjectID id : row) {
            GameObject* g = Place(id, {0, 40});
            ASSERT_NE(g, nullptr) << VexaFramework::EnumName(id);
            g->transform()->SetLocalRotationZ(tilt);
            Frames(1);
            Platform::Rect b = Bounds(g);
            Platform::Vector3 p = g->transform()->position();
            float half = b.width / 2 + 0.3f + (tilt != 0 ? b.height / 2 : 0);
            g->transform()->SetPosition({x + half - (b.x + b.width / 2 - p.x), p.y - (b.y - kGroundTop) + height, 0});
            if (auto* body = g->GetComponent<Platform::Rigidbody2D>()) {
                body->SetVelocity({0, 0});
                body->SetAngularVelocity(0);
            }
            x += 2 * half;
            placed.push_back(g);
        }
        ASSERT_LT(x, 22.0f) << "the row fits between the walls";
        Frames(90);
        for (size_t i = 0; i < row.size(); ++i) {
            bool whole = !broken(placed[i].Get());
            table[row[i]] += whole ? "  whole " : " BROKEN ";
            if (height <= 2 && row[i] != ObjectID::Glass) {
                EXPECT_TRUE(whole) << VexaFramework::EnumName(row[i]) << " broke";
            }
        }
    };
    const size_t half = items.size() / 2;
    const std::vector<ObjectID> first(items.begin(), items.begin() + static_cast<long>(half)),
        second(items.begin() + static_cast<long>(half), items.end());
    for (float tilt : {0.0f, 35.0f}) {
        for (float height : {0.5f, 1.0f, 2.0f, 4.0f}) {
            SCOPED_TRACE(testing::Message() << "drop " << height << " tilt " << tilt);
            if (tilt == 0) {
                dropRow(items, tilt, height);
            } else {
                dropRow(first, tilt, height);
                dropRow(second, tilt, height);
            }
        }
    }
    std::printf("%-18s %s\n", "item", "flat 0.5 / 1 / 2 / 4, then on a corner 0.5 / 1 / 2 / 4");
    for (auto& [id, row] : table) std::printf("%-18s%s\n", VexaFramework::EnumName(id).c_str(), row.c_str());
}

// The iron block dropped from 3 units above a brick wall and a wooden box standing on the grass
// breaks both into pieces.
TEST_F(MaterialSceneTest, TheIronBlockFromThreeUnitsBreaksABrickWallAndAWoodenBox) {
    // Clear of the map's platforms: nothing but the block above either.
    GameObject* wall = PlaceOnGround(ObjectID::Wall, -1.2f);
    GameObject* box = PlaceOnGround(ObjectID::Wood, 1.6f);
    ASSERT_TRUE(wall && box);
    Platform::Ref<GameObject> wallRef = wall, boxRef = box;
    Frames(20);
    auto* w = wall->GetComponent<BrickwallController>();
    auto* b = box->GetComponent<WoodBoxController>();
    ASSERT_TRUE(w && b);
    ASSERT_FALSE(w->IsBroken());
    ASSERT_FALSE(b->isBreaked);
    const int before = RegisteredWithoutId();
    Place(ObjectID::Iron1ton, {-1.2f, Bounds(wall).y + Bounds(wall).height + 3 + 0.6f});
    Place(ObjectID::Iron1ton, {1.6f, Bounds(box).y + Bounds(box).height + 3 + 0.6f});
    EXPECT_TRUE(StepUntil([&] { return !wallRef.Get() || wallRef->IsDestroying() || w->IsBroken(); }, 150));
    EXPECT_TRUE(StepUntil([&] { return !boxRef.Get() || boxRef->IsDestroying() || b->isBreaked; }, 150));
    Frames(2);
    EXPECT_GT(RegisteredWithoutId(), before) << "the pieces are on the field";
}

// A broken wall's pieces are pushed apart and lie on the grass as a heap wider than the wall,
// each resting on the ground or on another piece, none sunk into another.
TEST_F(MaterialSceneTest, ABrokenWallsPiecesLieSpreadOnTheGrass) {
    GameObject* wall = PlaceOnGround(ObjectID::Wall, -0.5f);
    ASSERT_NE(wall, nullptr);
    Frames(10);
    Platform::Rect before = Bounds(wall);
    auto* w = wall->GetComponent<BrickwallController>();
    ASSERT_NE(w, nullptr);
    std::vector<Platform::Ref<GameObject>> pieces;
    for (int i = 0; i < w->trContainBreak->childCount(); ++i)
        pieces.emplace_back(w->trContainBreak->GetChild(i)->gameObject());
    ASSERT_GE(pieces.size(), 3u);
    w->BreakObject();
    Frames(3);
    float fastest = 0;
    for (auto& p : pieces) {
        ASSERT_TRUE(p.Get());
        auto* body = p->GetComponent<Platform::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        fastest = std::max(fastest, body->velocity().Magnitude());
    }
    EXPECT_GT(fastest, 1.0f) << "the push reaches the pieces";
    Frames(150);
    float x0 = 1e9f, x1 = -1e9f, top = -1e9f;
    for (auto& p : pieces) {
        Platform::Rect b = Bounds(p.Get());
        x0 = std::min(x0, b.x), x1 = std::max(x1, b.x + b.width), top = std::max(top, b.y + b.height);
        EXPECT_GT(b.y, kGroundTop - 0.05f) << p->name << " lies on the grass, not in it";
    }
    EXPECT_GT(x1 - x0, 1.5f * before.width) << "spread wider than the wall";
    EXPECT_LT(top, before.y + before.height * 0.8f) << "a heap, not the wall standing";
    // Pieces of one heap rest on each other instead of passing through: no two share a place.
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            Vector2 a = pieces[i]->transform()->position(), b = pieces[j]->transform()->position();
            EXPECT_GT(Vector2::Distance(a, b), 0.15f) << i << " and " << j << " sank into each other";
        }
}

}  // namespace
