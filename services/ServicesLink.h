#pragma once
#include <functional>
#include <string>

#include "framework/GeneralVariables.h"
#include "framework/SharedEnums.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

namespace Platform {
class GameObject;
}

namespace VexaFramework {

class RemoteConfigMgr;

/// What the service managers use of the app shell: the run-time state they share with the
/// screens (GeneralVariables), toasts, screens by name and the host of their timed routines,
/// all through the game manager. Without one (tests, tools) the link keeps a run-time state of
/// its own, writes toasts and screens as log lines and runs routines on an object of its own;
/// hooks set by a test come first.
class ServicesLink {
public:
    struct Hooks {
        std::function<void(const std::string&)> showToast;
        std::function<bool(UIName)> isPopupActive;
        std::function<void(UIName, CanvasType)> showPopup;
    };

    /// The game manager's run-time state, or the link's own when none runs.
    static GeneralVariables& generalVariables();
    static Hooks& hooks();
    /// A toast on the general popup canvas.
    static void ShowToast(const std::string& text);
    static bool IsPopupActive(UIName name);
    static void ShowPopup(UIName name, CanvasType canvas);
    /// Runs the routine on the game manager's object; an empty handle when no engine runs.
    static Platform::RoutineHandle StartRoutine(Platform::Routine routine);
    /// Waits scaled seconds (paused game time stands still), then runs the action.
    static Platform::RoutineHandle DelayScaled(float seconds, std::function<void()> action);

    /// The live remote-values manager, registered by its constructor (null when none lives).
    static RemoteConfigMgr*& remoteConfigMgr();

    /// Back to the launch values and no hooks (tests).
    static void Reset();
};

}  // namespace VexaFramework
