#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/GameConfig.h"
#include "framework/GameDataMgr.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/LoadingMgr.h"
#include "framework/PopupMgr.h"
#include "framework/PrefsMgr.h"
#include "framework/SceneMgr.h"
#include "framework/SimplePool.h"
#include "framework/StartupStatus.h"
#include "framework/TimeMgr.h"
#include "framework/UIMgr.h"
#include "online/ServerConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/sdk/HouseAdNetwork.h"
#include "platform/sdk/Sdk.h"
#include "services/AdsMgr.h"
#include "services/RemoteConfigMgr.h"
#include "tests/support/GameFixture.h"

using namespace VexaFramework;
using Platform::Invariant;

namespace {

class GameStartupTest : public Testing::GameFixture {
protected:
    GameStartupTest() { tutorialSeen = false; }
    GameMgr& game() { return *GameMgr::instance; }
    bool HomeShown() { return game().popupMgr->CheckPopupActive(UIName::UIHome); }
    // The request line is the game's own; a request for an ad that has not loaded shows nothing else.
    int AppOpenRequests() const { return static_cast<int>(LogCount("Showadsnetwork: Applovin: OpenApp")); }

    /// Boots and runs until the home screen shows; checks the hand-over from the loading
    /// screen and gives the seconds from start-up to home.
    float SecondsToHome(bool adLoaded) {
        if (adLoaded) {
            // Online at once, with a house ad that loads well inside the first second.
            Platform::HouseAdSettings quick;
            quick.loadDelaySeconds = 0.2;
            Platform::Sdk::SetAds(Platform::AdNetworkKind::First,
                                  std::make_unique<Platform::HouseAdNetwork>("HouseFirst", quick));
            online = true;
        }
        EXPECT_TRUE(BootToGameMgr());
        EXPECT_FALSE(StartupStatus::failed()) << StartupStatus::reason();
        if (!GameMgr::instance) return -1;
        float start = Platform::Time::time();
        EXPECT_TRUE(game().popupMgr->ObjectLoading->activeSelf());
        EXPECT_EQ(game().ReportLoadAsyncDone(), 1);
        EXPECT_EQ(AppOpenRequests(), 0);
        if (!StepUntil([&] { return HomeShown(); }, 600)) return -1;
        EXPECT_FALSE(game().popupMgr->ObjectLoading->activeSelf());
        EXPECT_EQ(game().ReportLoadAsyncDone(), 0);
        EXPECT_EQ(AppOpenRequests(), 1);  // asked for right after home, loaded or not
        return Platform::Time::time() - start;
    }
};

// Home comes at the first check when the app-open ad has loaded, at the fourth when it never
// does (offline included).
TEST_F(GameStartupTest, AdLoadedInTheFirstSecondEntersHomeAtAboutOneSecond) {
    EXPECT_NEAR(SecondsToHome(true), 1.0f, 0.1f);
}

TEST_F(GameStartupTest, AdNeverLoadingEntersHomeAtAboutFourSeconds) { EXPECT_NEAR(SecondsToHome(false), 4.0f, 0.1f); }

TEST_F(GameStartupTest, StartUpBuildsEveryManagerAndTheSceneState) {
    PrefsMgr::IsShowTutorial(true);
    ASSERT_TRUE(BootToGameMgr());
    GameMgr& g = game();
    EXPECT_TRUE(g.generalVariables && g.popupMgr && g.audioMgr && g.prefabMgr && g.sceneMgr && g.gameEvents &&
                g.adsMgr && g.gameDataMgr && g.uiMgr && g.serverMgr && g.remoteConfigMgr && g.spriteMgr && g.gdprMgr &&
                g.notificationMgr);
    EXPECT_TRUE(g.gameplayObject->activeSelf());
    EXPECT_TRUE(g.mainCamera && g.captureCamera);
    EXPECT_TRUE(g.gameObject()->dontDestroyOnLoad);
    EXPECT_EQ(engine->targetFrameRate, 90);
    EXPECT_EQ(PrefsMgr::GetValue<int>(PrefKeyDeclare::SessionPlay), 1);
    EXPECT_NE(GameConfig::PathSaveModFile.find("/ModFiles/"), std::string::npos);
    EXPECT_TRUE(PrefsMgr::IsShowTutType(TutorialType::UsePower));
    EXPECT_FALSE(PrefsMgr::IsShowTutType(TutorialType::ActiveSyringe));
    EXPECT_EQ(g.gameDataMgr->dataWeapons.empty(), false);
}

// A fresh data folder of hand-made hostile files: start-up still reaches home; numbers are
// refused or held at their limits, tokens leave the file, pending coins stay.
TEST_F(GameStartupTest, AHostileDataFolderStillReachesHome) {
    auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dataDir / name).parent_path());
        std::ofstream(dataDir / name, std::ios::binary) << text;
    };
    write("prefs.json", R"({"sessionPlay": {"int": 2147483647}, "gold": {"int": 4294967296},
        "totalTimePlay": {"real": 1e300}, "AccessToken": {"text": "acc-clear"},
        "RefreshToken": {"text": "ref-clear"}, "HasLogin": {"int": 1}, "CoinTemp": {"int": 9}})");
    prefs->Reload();
    write("consent.json", R"({"status": 5})");
    write("device.json", R"({"id": 1e300})");
    write("remote_config.json", R"({"RateLimit": 4294967299, "TotalTimeplayShowrate": 1e300, "InterDelay": "x",
        "ListDomain": "[{"domain": "https://evil.example"}]"})");
    write("ModFiles/huge.ragdollmob", R"({"idItem": 1e300, "itemName": "x"})");
    write("ModFiles/gun.ragdollmob", R"({"idItem": 11, "maxBulletPerShot": 4294967296})");
    write("ModFiles/junk.ragdollmob", "\xff\xfe{");
    online = true;
    ASSERT_TRUE(BootToGameMgr());
    EXPECT_FALSE(StartupStatus::failed()) << StartupStatus::reason();
    ASSERT_TRUE(StepUntil([&] { return HomeShown(); }, 600));
    Frames(300);  // the services task: consent, the remote values, the refused host list

    EXPECT_EQ(PrefsMgr::GetValue<int>(PrefKeyDeclare::SessionPlay), INT32_MAX);
    EXPECT_EQ(PrefsMgr::Coin(), 0);
    EXPECT_EQ(PrefsMgr::TotalTimePlay(), 0.0f);
    EXPECT_EQ(PrefsMgr::RefreshToken(), "ref-clear");
    EXPECT_EQ(PrefsMgr::CoinTemp(), 9);
    EXPECT_TRUE(game().gameDataMgr->dataMob.empty());
    ASSERT_TRUE(prefs->Save());
    std::ifstream in(dataDir / "prefs.json");
    std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saved.find("clear"), std::string::npos);
    EXPECT_NE(saved.find("1e+300"), std::string::npos);  // the real is kept, not turned into null
}

// Offline, the services task waits without limit and home still comes; once online it runs
// consent, the fetch, the remote switches, then 3 s later the host choice.
TEST_F(GameStartupTest, ServicesTaskWaitsForTheNetworkThenRunsInOrder) {
    ASSERT_TRUE(BootToGameMgr());
    GeneralVariables::isUseLoomit = true;  // its initial value; the remote default is false
    ASSERT_TRUE(StepUntil([&] { return HomeShown(); }, 600));
    const std::string builtIn = "https://" + ServerConfig::SettingsHost("builtInHost");
    ServerConfig::URL_DOMAIN = "https://unset.invalid";  // shows when the host choice has run
    Frames(300);
    EXPECT_TRUE(GeneralVariables::isUseLoomit);
    EXPECT_EQ(ServerConfig::URL_DOMAIN, "https://unset.invalid");
    online = true;
    Frames(10);
    EXPECT_TRUE(GeneralVariables::isUseLoomit);  // still inside the 0.5 s
    Frames(30);
    EXPECT_FALSE(GeneralVariables::isUseLoomit);
    EXPECT_TRUE(GeneralVariables::isUsingBannerMax);
    EXPECT_EQ(ServerConfig::URL_DOMAIN, "https://unset.invalid");
    Frames(200);
    EXPECT_EQ(ServerConfig::URL_DOMAIN, builtIn);  // the default list names the built-in host
    EXPECT_EQ(ServerConfig::URL_REFRESH_TOKEN, builtIn + "/api/v1/users/refresh-token");
    EXPECT_EQ(errors(), 0u);
    EXPECT_EQ(warnings(), 0u);
    ServerConfig::URL_DOMAIN = builtIn;
    ServerConfig::ReloadAllUrl();
}

TEST_F(GameStartupTest, ReturnFromBackgroundAsksForTheAppOpenAdOnlyWithoutACause) {
    ASSERT_TRUE(BootToGameMgr());
    ASSERT_TRUE(StepUntil([&] { return HomeShown(); }, 600));
    struct Case {
        CauseLeaveGame cause;
        int requests;
    };
    for (Case c :
         {Case{CauseLeaveGame::None, 1}, Case{CauseLeaveGame::RateGame, 0}, Case{CauseLeaveGame::ShowAds, 0}}) {
        SCOPED_TRACE(EnumName(c.cause));
        int before = AppOpenRequests();
        game().generalVariables->causeLeaveGame = c.cause;
        engine->NotifyPause(true);
        EXPECT_EQ(AppOpenRequests(), before);  // going away does nothing
        engine->NotifyPause(false);
        EXPECT_EQ(AppOpenRequests() - before, c.requests);
        EXPECT_EQ(game().generalVariables->causeLeaveGame, CauseLeaveGame::None);
    }
}

Invariant::DateTime fakeNow = 0;

TEST_F(GameStartupTest, DailyRefreshAtLaunchAndAcrossADayChangeInTheBackground) {
    fakeNow = Invariant::MakeDate(2026, 5, 1, 22, 0);
    TimeMgr::clockOverride = [] { return fakeNow; };
    PrefsMgr::CountFreeWatchAdsCoin(0);
    ASSERT_TRUE(BootToGameMgr());
    EXPECT_EQ(PrefsMgr::CountFreeWatchAdsCoin(), 5);  // first launch of the day
    PrefsMgr::CountFreeWatchAdsCoin(2);
    engine->NotifyPause(true);
    fakeNow = Invariant::MakeDate(2026, 5, 1, 23, 30);
    engine->NotifyPause(false);
    EXPECT_EQ(PrefsMgr::CountFreeWatchAdsCoin(), 2);  // same day
    engine->NotifyPause(true);
    fakeNow = Invariant::MakeDate(2026, 5, 2, 0, 5);
    engine->NotifyPause(false);
    EXPECT_EQ(PrefsMgr::CountFreeWatchAdsCoin(), 5);
}

TEST_F(GameStartupTest, QuitAddsThePlayTimeOfThisRun) {
    ASSERT_TRUE(BootToGameMgr());
    float mark = game().generalVariables->markTimeEnterGame;
    Frames(120);
    float expected = Platform::Time::time() - mark;
    engine->NotifyQuit();
    EXPECT_NEAR(PrefsMgr::TotalTimePlay(), expected, 1e-3f);
}

TEST_F(GameStartupTest, BackKeyQuitsOnTheHomeScreenOnlyAfterItsDelayAndNeverInPlay) {
    ASSERT_TRUE(BootToGameMgr());
    ASSERT_TRUE(StepUntil([&] { return HomeShown(); }, 600));
    auto pressBack = [&] {
        Platform::Input::FeedKey(Platform::Key::Escape, true);
        Platform::Input::BeginFrame();
        Frames(1);
        Platform::Input::FeedKey(Platform::Key::Escape, false);
        Platform::Input::BeginFrame();
        Frames(1);
    };
    game().sceneMgr->LoadGameplay();
    Frames(30);
    pressBack();
    EXPECT_FALSE(engine->quitRequested);
    EXPECT_FALSE(GeneralVariables::isInHome);
    game().sceneMgr->LoadSceneHome();
    pressBack();  // within 0.2 s of entering home
    EXPECT_FALSE(engine->quitRequested);
    Frames(15);
    pressBack();
    EXPECT_TRUE(engine->quitRequested);
}

// A start-up that cannot complete says why and is recorded for the app's exit status.
TEST_F(GameStartupTest, MissingSceneObjectStopsStartUpWithAReason) {
    Platform::GameObject::Create("CanvasHome");
    auto* holder = Platform::GameObject::Create("GameMgr");
    holder->AddComponent<GameMgr>();
    EXPECT_TRUE(StartupStatus::failed());
    EXPECT_NE(StartupStatus::reason().find("Gameplay"), std::string::npos);
    EXPECT_GE(errors(), 1u);
    EXPECT_NE(engine->Find("StartupError"), nullptr);
}

// The app hands over the managers of the later folders; a game manager without them stops.
TEST_F(GameStartupTest, MissingServicesStopStartUpWithAReason) {
    GameMgr::services = nullptr;
    ASSERT_TRUE(BootToGameMgr());
    EXPECT_TRUE(StartupStatus::failed());
    EXPECT_NE(StartupStatus::reason().find("services"), std::string::npos);
    EXPECT_FALSE(game().adsMgr);
}

TEST_F(GameStartupTest, MissingSceneFailsTheLoadingScene) {
    VexaFramework::LoadingMgr::targetSceneName = "NoSuchScene";
    Boot();
    Frames(60);
    VexaFramework::LoadingMgr::targetSceneName.clear();
    EXPECT_TRUE(StartupStatus::failed());
    EXPECT_NE(StartupStatus::reason().find("NoSuchScene"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(GameStartupTest, HomeAndPlaySwitchCanvasesScreensAndTheTimeScale) {
    ASSERT_TRUE(BootToGameMgr());
    ASSERT_TRUE(StepUntil([&] { return HomeShown(); }, 600));
    PopupMgr& popups = *game().popupMgr;
    game().gameEvents->onPauseGame.Invoke();
    game().sceneMgr->LoadGameplay();
    EXPECT_FALSE(GeneralVariables::isInHome);
    EXPECT_EQ(Platform::Time::timeScale(), 1);
    EXPECT_FALSE(HomeShown());
    EXPECT_FALSE(popups.trCanvasHome->gameObject()->activeSelf());
    EXPECT_TRUE(popups.trCanvasGameplay->gameObject()->activeSelf());
    EXPECT_NEAR(TimeMgr::lastTimeShowInter, Platform::Time::time(), 1e-4f);
    Platform::Time::SetTimeScale(0.2f);
    game().sceneMgr->LoadSceneHome();
    EXPECT_TRUE(GeneralVariables::isInHome);
    EXPECT_EQ(Platform::Time::timeScale(), 1);
    EXPECT_TRUE(HomeShown());
    EXPECT_TRUE(popups.trCanvasHome->gameObject()->activeSelf());
    EXPECT_FALSE(popups.trCanvasGameplay->gameObject()->activeSelf());
    EXPECT_TRUE(popups.trCanvasPopupGeneral->gameObject()->activeSelf());
    EXPECT_TRUE(LogContains("Hide Banner Config"));
}

}  // namespace
