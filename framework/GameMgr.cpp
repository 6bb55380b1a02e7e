/*
 * Runs the app's start-up and then reacts to it being left, reopened and quit. Awake finds the
 * scene objects, builds the managers in a fixed order and starts two routines: the services task
 * and a wait that ends in the home screen. A standard exception on that path is recorded as a
 * failed start-up and leaves the managers not yet built null, which is why the later callbacks
 * test for them. Home is entered when the pending-load count is reported as 0, which the wait does
 * once an app-open ad is ready or its time is up.
 */
#include "framework/GameMgr.h"

#include <stdexcept>

#include "framework/AudioMgr.h"
#include "framework/GameConfig.h"
#include "framework/GameDataMgr.h"
#include "framework/GameEvents.h"
#include "framework/GeneralVariables.h"
#include "framework/IGameServices.h"
#include "framework/IGameplayMgr.h"
#include "framework/PopupMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/PrefsMgr.h"
#include "framework/SceneMgr.h"
#include "framework/SpriteMgr.h"
#include "framework/StartupStatus.h"
#include "framework/TimeMgr.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/routine/Routines.h"
#include "platform/storage/DataFolder.h"
#include "platform/tween/Tweens.h"

using namespace Platform;

namespace VexaFramework {

namespace {
// Pages counted as shown when the stored flag "showtut" is set; the later pages still show.
constexpr TutorialType kTutorialsDoneWithFlag[] = {
    TutorialType::DropItem,        TutorialType::HoldAndUseMiniBar, TutorialType::ShowMenuAction,
    TutorialType::HumanHoldWeapon, TutorialType::MultilSelect,      TutorialType::HumanAutoAttack,
    TutorialType::UseConnectTool,  TutorialType::ResizeObject,      TutorialType::UsePower,
};
constexpr int kTargetFrameRate = 90;
constexpr int kTweenCapacity = 900, kSequenceCapacity = 500;

/// First object with that name in the active scene, active or not.
GameObject* FindInScene(const std::string& name) {
    // Finishes one root, itself and then its descendants, before the next, so a match deep in an
    // early root wins over a later root of that name.
    for (auto& root : Engine::Get().activeScene().roots()) {
        if (root->name == name) return root.get();
        if (GameObject* g = root->FindDeep(name, true)) return g;
    }
    return nullptr;
}
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the
// managers, and a unique_ptr needs the complete type to delete its object.
GameMgr::GameMgr() = default;
GameMgr::~GameMgr() = default;

void GameMgr::Awake() {
    // Set before StartUp so that code run during start-up can already reach the manager. It stays
    // set when start-up fails; LoadingMgr reads null as a scene without a game manager.
    instance = this;
    try {
        StartUp();
    } catch (const std::exception& e) {
        StartupStatus::Fail(e.what());
    }
}

void GameMgr::OnDestroy() {
    // Another GameMgr may have taken the slot since, so the pointer is cleared only when it is
    // still this one.
    if (instance == this) instance = nullptr;
    // The hooks hold a raw pointer to the GameEvents owned here; left in place, a later coin or
    // login change would call into a destroyed object.
    PrefsMgr::hooks() = {};
}

void GameMgr::StartUp() {
    std::string data = DataFolder::Path().string();
    GameConfig::PathSaveModFile = data + "/ModFiles/";
    GameConfig::PathSaveGroupFile = data + "/SaveFiles/";
    // Every parse and format of numbers and dates goes through Platform::Invariant, so there
    // is no process culture to switch.
    gameObject()->dontDestroyOnLoad = true;
    FindSceneObjects();
    CreateManagers();
    Setresolution();
    StartRoutine(services->ieCheckInitAdsRemote(*this));
    if (PrefsMgr::IsShowTutorial())
        for (TutorialType page : kTutorialsDoneWithFlag) PrefsMgr::ShowTutDone(page);
    // Marks one load as pending; ieEnterGame later reports 0, which opens the home screen.
    _totalLoadAsync = 1;
    PrefsMgr::AddValue<int>(PrefKeyDeclare::SessionPlay, 1);
    popupMgr->ObjectLoading->SetActive(true);
    // The routine first waits for the next frame, so home cannot be entered before the rest of
    // this method has run.
    StartRoutine(ieEnterGame(GameConfig::DelayEnterGame));
    CheckDailyRefresh();
    prefabMgr->Init();
    gameplayObject->SetActive(true);
    Tweens::SetCapacity(kTweenCapacity, kSequenceCapacity);
    // Comes after the play field is activated, because the play-field manager fills gameplayMgr
    // when it is created.
    GiveWeatherContainer();
}

void GameMgr::FindSceneObjects() {
    gameplayObject = FindInScene(gameplayObjectName);
    if (!gameplayObject) throw std::runtime_error("the scene has no play-field root \"" + gameplayObjectName + "\"");
    GameObject* cam = FindInScene(mainCameraName);
    mainCamera = cam ? cam->GetComponent<Camera>() : nullptr;
    if (!mainCamera) throw std::runtime_error("the scene has no main camera \"" + mainCameraName + "\"");
    // Optional, unlike the two above: without this camera the reference stays null and start-up
    // goes on.
    if (GameObject* capture = FindInScene(captureCameraName)) captureCamera = capture->GetComponent<Camera>();
}

// Keep this order in step with the member declarations: members are destroyed in reverse, so a
// manager outlives those built after it.
void GameMgr::CreateManagers() {
    if (!services) throw std::runtime_error("the game manager was given no services");
    generalVariables = std::make_unique<GeneralVariables>(this);
    popupMgr = std::make_unique<PopupMgr>(this);
    audioMgr = std::make_unique<AudioMgr>(this);
    prefabMgr = std::make_unique<PrefabsMgr>(this);
    sceneMgr = std::make_unique<SceneMgr>(this);
    gameEvents = std::make_unique<GameEvents>(this);
    // Needs gameEvents to exist, since the hooks copy its raw pointer.
    WireStoredSettingEvents();
    adsMgr = services->CreateAdsMgr(this);
    gameDataMgr = std::make_unique<GameDataMgr>(this);
    // A failed content load stops here, leaving the UI manager and those after it null while the
    // earlier ones stay alive.
    if (ContentStatus status = gameDataMgr->Load(); !status) throw std::runtime_error(status.error);
    uiMgr = std::make_unique<UIMgr>(this);
    serverMgr = services->CreateServerMgr(this);
    remoteConfigMgr = services->CreateRemoteConfigMgr(this);
    spriteMgr = std::make_unique<SpriteMgr>(this);
    saveLoadMapMgr = services->CreateSaveLoadMapMgr(this);
    gdprMgr = services->CreateGDPRMgr(this);
    notificationMgr = services->CreateNotificationMgr(this);
}

void GameMgr::WireStoredSettingEvents() {
    auto& hooks = PrefsMgr::hooks();
    GameEvents* events = gameEvents.get();
    hooks.onCoinChange = [events](int coin) { events->onCoinChange.Invoke(coin); };
    hooks.onLoginChange = [events](bool login) { events->onLoginChange.Invoke(login); };
    hooks.onClickNewItem = [events](ObjectID id) { events->onClickNewItem.Invoke(id); };
}

void GameMgr::GiveWeatherContainer() {
    IGameplayMgr* gameplay = gameplayMgr.Get();
    if (!gameplay) return;  // the play field is not part of this scene
    gameplay->SetWeatherContainer(
        TransformExtension::FindTransformRecursive(mainCamera->transform(), "containWheather"));
}

RoutineHandle GameMgr::StartRoutine(Routine routine) { return Routines::Start(gameObject(), std::move(routine)); }

void GameMgr::Setresolution() { Engine::Get().targetFrameRate = kTargetFrameRate; }

void GameMgr::ReportLoadAsyncDone(int value) {
    _totalLoadAsync = value;
    if (value == 0) EnterHome();
}

void GameMgr::EnterHome() {
    if (GameObject* g = gameplayObject.Get()) g->SetActive(true);
    sceneMgr->LoadSceneHome();
}

void GameMgr::CheckDailyRefresh() { TimeMgr::ApplyDailyRefresh(); }

void GameMgr::DelayAction(float timedelay, std::function<void()> callback) {
    Engine::Get().PostDelayed(timedelay, std::move(callback));
}

namespace {
// The callback is taken by value so that it lives in the coroutine's frame across the wait; a
// reference could dangle by then.
Routine DelayRoutine(float seconds, std::function<void()> callback) {
    co_await WaitForSeconds(seconds);
    callback();
}
Routine EndOfFrameRoutine(std::function<void()> callback) {
    co_await WaitForEndOfFrame();
    if (callback) callback();
}
}  // namespace

RoutineHandle GameMgr::DelayActionUseCoroutine(float timedelay, std::function<void()> callback) {
    // Rejected at the call because DelayRoutine invokes the action unchecked, and the error would
    // otherwise surface only after the delay.
    if (!callback) throw std::invalid_argument("DelayActionUseCoroutine needs an action");
    return StartRoutine(DelayRoutine(timedelay, std::move(callback)));
}

RoutineHandle GameMgr::WaitEndOfFrame(std::function<void()> callback) {
    return StartRoutine(EndOfFrameRoutine(std::move(callback)));
}

// Polls about once a second for a loaded ad. With delayEnter 5 and frames of 0.01 s, the count
// after each pass is 1.01, 2.02, 3.03, 4.04 and 5.05, so without an ad the fifth pass ends the
// wait.
Routine GameMgr::ieEnterGame(float delayEnter) {
    co_await NextFrame();
    float cntTime = 0;
    for (;;) {
        co_await WaitForSeconds(1);
        cntTime += 1;
        if (services->IsOpenAppAdLoaded(*this)) break;
        cntTime += Time::deltaTime();
        if (cntTime > delayEnter) break;
        co_await NextFrame();
    }
    // Home is requested while the loading object still covers the screen. The ad is asked for
    // last, also when the wait ran out without one being loaded.
    ReportLoadAsyncDone(0);
    popupMgr->ObjectLoading->SetActive(false);
    services->ShowOpenAppAd(*this);
}

void GameMgr::OnApplicationPause(bool paused) {
    // Only the return to the app matters here, and it can come after a start-up that failed before
    // these managers were built.
    if (paused || !generalVariables || !adsMgr) return;
    CheckDailyRefresh();
    if (generalVariables->causeLeaveGame == CauseLeaveGame::None)
        Guarded("app-open ad on return", [&] { services->ShowOpenAppAd(*this); });
    // Cleared on return, so a recorded cause holds back the ad for that one return and not for the
    // next.
    generalVariables->causeLeaveGame = CauseLeaveGame::None;
}

void GameMgr::OnApplicationQuit() {
    if (!generalVariables) return;
    // Counts from the creation of GeneralVariables: a mark of 2.5 and a quit at 62.5 add 60
    // seconds to the stored total.
    float seconds = Time::time() - generalVariables->markTimeEnterGame;
    Log::Info("Time play this session: " + std::to_string(seconds));
    PrefsMgr::TotalTimePlay(PrefsMgr::TotalTimePlay() + seconds);
}

void GameMgr::DescribeType(Platform::ComponentTypeBuilder<GameMgr>& t) {
    // The template keys fill the name strings; the references of the same names are resolved from
    // them in FindSceneObjects.
    t.Field("gameplayObject", &GameMgr::gameplayObjectName);
    t.Field("mainCamera", &GameMgr::mainCameraName);
    t.Field("captureCamera", &GameMgr::captureCameraName);
}

}  // namespace VexaFramework
