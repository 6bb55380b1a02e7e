#pragma once
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

namespace VexaFramework {

class GameMgr;

/// Switches between the home screen and the play field inside the one scene, and watches the
/// Back key: it quits on the home screen and does nothing in play.
class SceneMgr {
public:
    explicit SceneMgr(GameMgr* owner) : gameMgr(owner) {}

    void LoadSceneHome();
    void LoadGameplay();

    GameMgr* gameMgr = nullptr;
    Platform::RoutineHandle corouCheckInputHome;
    Platform::RoutineHandle corouCheckInputGameplay;

    /// Seconds after a switch before the Back key counts.
    static constexpr float kBackKeyDelay = 0.2f;

private:
    void StopWatchers();
    Platform::Routine CheckInputHome();
    Platform::Routine CheckInputGameplay();
};

}  // namespace VexaFramework
