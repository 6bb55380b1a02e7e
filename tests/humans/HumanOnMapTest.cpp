#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/LayermaskConfig.h"
#include "framework/PopupMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/SceneMgr.h"
#include "framework/StartupStatus.h"
#include "humans/BaseBodyPartController.h"
#include "humans/HumanController.h"
#include "platform/assets/Instantiator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "playfield/GameplayMgr.h"
#include "tests/support/GameFixture.h"

using namespace Platform;
using namespace Tumbleworks;
using VexaFramework::GameMgr;

namespace {

/// Where the pictures go: RAGDOLL_TEST_OUTPUT, else "test-output" in the working folder.
std::filesystem::path OutputFolder() {
    const char* env = std::getenv("RAGDOLL_TEST_OUTPUT");
    return std::filesystem::path(env && *env ? env : "test-output") / "humans";
}

/// The whole game booted headless onto map 1, drawing into an off-screen surface.
class HumanOnMapTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1100, 600, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        GameFixture::SetUp();
        renderer = std::make_unique<Renderer>(sdl);
        Boot();
        ASSERT_TRUE(BootToGameMgr());
        ASSERT_FALSE(VexaFramework::StartupStatus::failed()) << VexaFramework::StartupStatus::reason();
        ASSERT_TRUE(StepUntil([] { return GameMgr::instance->popupMgr->CheckPopupActive(UIName::UIHome); }, 600));
        GameMgr::instance->generalVariables->mapSelected = 0;
        GameMgr::instance->sceneMgr->LoadGameplay();
        Frames(3);
        ASSERT_NE(GameplayMgr::Current(), nullptr);
        ASSERT_TRUE(field().goMap);
    }
    void TearDown() override {
        engine->Shutdown();
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        GameFixture::TearDown();
    }
    GameplayMgr& field() { return *GameplayMgr::Current(); }

    /// The item's template dropped with its soles on the ground below x, as a tap drop places a
    /// human: a free human layer of its own, registered as living, then EndDrag.
    HumanController* Drop(ObjectID id, float x) {
        RaycastHit2D hit = Physics2D::Raycast({x, 20}, {0, -1}, 40, VexaFramework::LayermaskConfig::maskGround);
        EXPECT_TRUE(hit) << "no ground below x = " << x;
        auto prefab = GameMgr::instance->prefabMgr->GetPrefab(VexaFramework::PrefabKey(id));
        if (!prefab) return nullptr;
        GameObject* g = Instantiator::Instantiate(*prefab, Vector3{x, 0, 0}, 0, field().goMap.Get());
        g->transform()->SetPosition({x, hit.point.y + 1.63f * g->transform()->localScale().y, 0});
        auto* human = g->GetComponent<HumanController>();
        std::optional<int> layer = field().TakeHumanLayer();
        EXPECT_TRUE(layer);
        human->SetInitLayer(layer.value_or(0));
        field().livingObjects.push_back(g);
        field().AddObjectToList(g, VexaFramework::PrefabKey(id), layer.value_or(-1));
        human->EndDrag();
        return human;
    }

    void Save(const std::string& name) {
        std::filesystem::create_directories(OutputFolder());
        Texture shot(1100, 600);
        RenderTexture::SetActive(nullptr);
        ASSERT_TRUE(RenderTexture::ReadPixels(shot, 0, 0, 1100, 600));
        EXPECT_TRUE(PngCodec::WriteFile(shot, (OutputFolder() / name).string()));
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
};

// Dropped on map 1, every character stands for ten seconds with its head above its hips; the
// picture of the line-up lands in the output folder.
TEST_F(HumanOnMapTest, CharactersDroppedOnMapOneStandForTenSeconds) {
    const ObjectID ids[] = {ObjectID::TomatoMan, ObjectID::Yellow, ObjectID::Red, ObjectID::ZombieMan,
                            ObjectID::Yellow2};
    std::vector<HumanController*> humans;
    float x = -2;
    for (ObjectID id : ids) {
        humans.push_back(Drop(id, x));
        ASSERT_NE(humans.back(), nullptr);
        x += id == ObjectID::ZombieMan ? 1.3f : 0.9f;
    }
    // The view a player gets when zoomed in on the line-up.
    Camera& cam = *field().mainCam;
    Vector3 feet = humans[0]->transform()->position() - Vector3{0, 1.63f, 0};
    cam.transform()->SetPosition({0.3f, feet.y + 1.3f, cam.transform()->position().z});
    cam.orthographicSize = 1.6f;
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        for (HumanController* h : humans)
            ASSERT_GT(h->transform()->position().y, h->trLowerBody->transform()->position().y)
                << VexaFramework::EnumName(h->characterType) << " after " << frame << " frames";
    }
    for (HumanController* h : humans) {
        EXPECT_TRUE(h->IsOnGround());
        EXPECT_FALSE(h->isDied);
    }
    Save("standing.png");
}

}  // namespace
