#pragma once
#include <functional>
#include <string>

#include "framework/SharedEnums.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

namespace Platform {
class GameObject;
}

namespace VexaFramework {

class AdsMgr;
class RemoteConfigMgr;

/// What the service managers use of the app shell: the run-time flags the ad code shares with
/// the screens, toasts, the popup test and the host of their timed routines. The app shell
/// installs its hooks at start-up; without one (tests, tools) the link keeps the flags itself,
/// shows toasts as log lines and runs routines on a host object of its own.
class ServicesLink {
public:
    /// The shared run-time flags, with the initial values the app starts with.
    struct Flags {
        bool isInHome = true;
        bool isUseLoomit = true;
        bool isUsingBannerMax = false;
        float posXBanner = 0;
        bool isAdsShowOverlay = false;
        CauseLeaveGame causeLeaveGame = CauseLeaveGame::None;
        float markTimeEnterGame = 0;
        bool isShowRateInSession = false;
    };
    struct Hooks {
        /// The app's flags (GeneralVariables); null = the link's own.
        std::function<Flags&()> flags;
        /// A toast on the general popup canvas.
        std::function<void(const std::string&)> showToast;
        /// Whether a screen is open.
        std::function<bool(UIName)> isPopupActive;
        /// Opens a screen by name on a canvas (PopupMgr.ShowPopup).
        std::function<void(UIName, CanvasType)> showPopup;
        /// The object the managers' routines run on (the game manager's object).
        std::function<Platform::GameObject*()> routineHost;
    };

    static Flags& flags();
    static Hooks& hooks();
    static void ShowToast(const std::string& text);
    static bool IsPopupActive(UIName name);
    static void ShowPopup(UIName name, CanvasType canvas);
    /// Runs the routine on the host object; an empty handle when no engine runs.
    static Platform::RoutineHandle StartRoutine(Platform::Routine routine);
    /// Waits scaled seconds (paused game time stands still), then runs the action.
    static Platform::RoutineHandle DelayScaled(float seconds, std::function<void()> action);

    /// The live managers, registered by their constructors (null when none lives).
    static AdsMgr*& adsMgr();
    static RemoteConfigMgr*& remoteConfigMgr();

    /// Back to the start values and no hooks (tests).
    static void Reset();
};

}  // namespace VexaFramework
