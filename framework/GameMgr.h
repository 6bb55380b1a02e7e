#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/OwnedMgr.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

namespace Platform {
class Camera;
class GameObject;
}  // namespace Platform

namespace Tumbleworks {
class SaveLoadMapMgr;
}

namespace VexaFramework {

class GeneralVariables;
class PopupMgr;
class AudioMgr;
class PrefabsMgr;
class SceneMgr;
class GameEvents;
class AdsMgr;
class GameDataMgr;
class UIMgr;
class ServerMgr;
class RemoteConfigMgr;
class SpriteMgr;
class GDPRMgr;
class NotificationMgr;
class IGameplayMgr;
class IGameServices;

/// The one long-lived scene object of the app and its service locator. Its creation builds
/// every manager in a fixed order and starts the services task and the enter-game task; it
/// offers the shared timers and reacts to the app leaving, coming back and quitting.
/// Template fields name the scene objects it needs by name: gameplayObject, mainCamera,
/// captureCamera.
class GameMgr : public Platform::Behaviour {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<GameMgr>& t);
    GameMgr();
    ~GameMgr() override;

    static inline GameMgr* instance = nullptr;

    int ReportLoadAsyncDone() const { return _totalLoadAsync; }
    /// Stores the count; 0 enters the home screen.
    void ReportLoadAsyncDone(int value);
    void CheckDailyRefresh();
    void Setresolution();

    /// Runs the action on the main loop after that many wall-clock seconds (not slowed by the
    /// time scale or pausing); cannot be cancelled; what the action throws is logged.
    void DelayAction(float timedelay, std::function<void()> callback);
    /// A routine on this object that runs the action after that many game seconds.
    Platform::RoutineHandle DelayActionUseCoroutine(float timedelay, std::function<void()> callback);
    /// A routine that runs the action (when given) at the end of this frame.
    Platform::RoutineHandle WaitEndOfFrame(std::function<void()> callback);

    /// Starts a timed routine on the GameMgr scene object, so scene loads and screens closing
    /// do not stop it; only its handle does.
    Platform::RoutineHandle StartRoutine(Platform::Routine routine);

    /// The managers of the later folders, handed over by the app before the game manager is
    /// created; without them the start-up fails.
    static inline IGameServices* services = nullptr;

    // Scene references (names in the template).
    std::string gameplayObjectName = "Gameplay";
    std::string mainCameraName = "Main Camera";
    std::string captureCameraName = "CaptureCamera";
    Platform::Ref<Platform::GameObject> gameplayObject;
    Platform::Ref<Platform::Camera> mainCamera;
    Platform::Ref<Platform::Camera> captureCamera;

    // Managers, in creation order; those of the later folders come from services.
    std::unique_ptr<GeneralVariables> generalVariables;
    std::unique_ptr<PopupMgr> popupMgr;
    std::unique_ptr<AudioMgr> audioMgr;
    std::unique_ptr<PrefabsMgr> prefabMgr;
    std::unique_ptr<SceneMgr> sceneMgr;
    std::unique_ptr<GameEvents> gameEvents;
    OwnedMgr<AdsMgr> adsMgr;
    std::unique_ptr<GameDataMgr> gameDataMgr;
    std::unique_ptr<UIMgr> uiMgr;
    OwnedMgr<ServerMgr> serverMgr;
    OwnedMgr<RemoteConfigMgr> remoteConfigMgr;
    std::unique_ptr<SpriteMgr> spriteMgr;
    OwnedMgr<Tumbleworks::SaveLoadMapMgr> saveLoadMapMgr;
    OwnedMgr<GDPRMgr> gdprMgr;
    OwnedMgr<NotificationMgr> notificationMgr;
    /// Set by the play-field manager when it is created.
    Platform::Ref<IGameplayMgr> gameplayMgr;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void StartUp();
    void FindSceneObjects();
    void CreateManagers();
    void WireStoredSettingEvents();
    void GiveWeatherContainer();
    void EnterHome();
    Platform::Routine ieEnterGame(float delayEnter);

    int _totalLoadAsync = 0;
};

}  // namespace VexaFramework
