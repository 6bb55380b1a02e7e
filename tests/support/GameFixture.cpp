/*
 * Builds the global state the game expects around one engine per test, then drives the game by
 * frames until a wanted point is reached. SetUp points process-wide stores, input and services at
 * objects the fixture owns, and TearDown detaches them again before the next test. BootToHome
 * builds on BootToGameMgr, and both wait through StepUntil.
 */
#include "tests/support/GameFixture.h"
#include <unistd.h>

#include <limits>

#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/PopupMgr.h"
#include "framework/PrefsMgr.h"
#include "framework/SceneMgr.h"
#include "framework/SimplePool.h"
#include "framework/StartupStatus.h"
#include "framework/TimeMgr.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/SdkFiles.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SecureStore.h"
#include "platform/ui/EventSystem.h"
#include "playfield/GameplayMgr.h"

namespace Testing {

void GameFixture::SetUp() {
    EngineFixture::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id, suite and test name together keep test processes running side by side out of
    // each other's folders.
    dataDir = std::filesystem::temp_directory_path() / ("ragdoll-game-" + std::to_string(::getpid()) + "-" +
                                                        std::string(info->test_suite_name()) + "-" + info->name());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Platform::DataFolder::SetPath(dataDir);
    // The outside-service stand-ins start fresh and keep their files in the same folder.
    Platform::Sdk::Reset();
    Platform::SdkFiles::SetDataFolder(dataDir.string());
    Platform::SecureStore::SetBackend(Platform::SecureStore::Backend::MemoryOnly);
    prefs = std::make_unique<Platform::Preferences>(dataDir / "prefs.json");
    // The store is a raw pointer to prefs, so it must be set before the tutorial flag is written
    // and cleared before prefs is freed.
    VexaFramework::PrefsMgr::SetStore(prefs.get());
    // Most tests play past the tutorial, as a returning player does; the tutorial's own tests
    // start as a new player.
    if (tutorialSeen) VexaFramework::PrefsMgr::IsShowTutorial(true);
    Platform::Input::Reset();
    Platform::Input::SetScreenSize({1100, 600});
    Platform::Screen::SetSize(1100, 600);
    events = std::make_unique<Platform::EventSystem>();
    VexaFramework::SimplePool::Clear();
    VexaFramework::StartupStatus::Reset();
    VexaFramework::GeneralVariables::isInHome = true;
    // The lambda reads online at each call, so a test can go online or offline midway.
    services = std::make_unique<GameServices>([this] { return online; });
    VexaFramework::GameMgr::services = services.get();
}

void GameFixture::TearDown() {
    // Shutdown comes while events, prefs and services still exist, so objects that end here can
    // still reach them.
    engine->Shutdown();
    events.reset();
    Platform::Sdk::Reset();
    Platform::SdkFiles::SetDataFolder("");
    // Ads shown during a case stamp the class-wide ad clocks.
    VexaFramework::TimeMgr::lastTimeShowInter = std::numeric_limits<float>::lowest();
    // The lowest float lies before every clock reading, so an ad shown in one test cannot look
    // recent to the next.
    VexaFramework::TimeMgr::lastTimeShowReward = std::numeric_limits<float>::lowest();
    VexaFramework::SimplePool::Clear();
    VexaFramework::TimeMgr::clockOverride = nullptr;
    // Entering play marks the interstitial clock; later suites expect the app's initial value.
    VexaFramework::TimeMgr::lastTimeShowInter = std::numeric_limits<float>::lowest();
    VexaFramework::GeneralVariables::isInHome = true;
    VexaFramework::PrefsMgr::SetStore(nullptr);
    prefs.reset();
    Platform::Input::Reset();
    // The base destroys the engine before the services it may still use are unhooked and freed.
    EngineFixture::TearDown();
    VexaFramework::GameMgr::services = nullptr;
    services.reset();
    std::filesystem::remove_all(dataDir);
}

void GameFixture::Boot(const std::string& scene) {
    // Taken before loading starts, so Elapsed includes the loading time.
    bootTime_ = Platform::Time::time();
    Platform::SceneLoader::LoadSceneAsync(scene);
}

// The condition is tested before each frame, so one that already holds costs no frames.
bool GameFixture::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frames(1);
    }
    // Checks once more after the last frame; with maxFrames 0 this is the only check.
    return done();
}

bool GameFixture::BootToGameMgr() {
    Boot();
    // 200 frames at 1/60 s allow about 3.3 s of game time.
    return StepUntil([] { return VexaFramework::GameMgr::instance != nullptr; }, 200);
}

bool GameFixture::BootToHome() {
    // The early return also guards the next line, which dereferences the game manager on every
    // check.
    if (!BootToGameMgr() || VexaFramework::StartupStatus::failed()) return false;
    return StepUntil([] { return VexaFramework::GameMgr::instance->popupMgr->CheckPopupActive(UIName::UIHome); }, 600);
}

// Needs a running game manager, so boot first. The map is chosen before loading begins, and the
// frames give the scene time to appear.
bool GameFixture::EnterMap(int map, int frames) {
    VexaFramework::GameMgr::instance->generalVariables->mapSelected = map;
    VexaFramework::GameMgr::instance->sceneMgr->LoadGameplay();
    Frames(frames);
    return Tumbleworks::GameplayMgr::Current() != nullptr;
}

float GameFixture::Elapsed() const { return Platform::Time::time() - bootTime_; }

}  // namespace Testing
