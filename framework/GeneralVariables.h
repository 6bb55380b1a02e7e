#pragma once
#include "framework/SharedEnums.h"

namespace VexaFramework {

class GameMgr;

/// Run-time state shared by all parts: read and written directly.
class GeneralVariables {
public:
    explicit GeneralVariables(GameMgr* owner);

    GameMgr* gameMgr = nullptr;
    bool isPauseGame = false;
    bool isSlowMotion = false;
    int mapSelected = 0;
    /// A full-screen ad covered the screen; the touch routine reads and clears it.
    bool isAdsShowOverlay = false;
    /// Game time when this run began.
    float markTimeEnterGame = 0;
    bool isShowRateInSession = false;
    CauseLeaveGame causeLeaveGame = CauseLeaveGame::None;

    // One copy for the app.
    static inline bool isInHome = true;
    static inline bool isUseLoomit = true;
    static inline bool isUsingBannerMax = false;
    static inline float posXBanner = 0;
};

}  // namespace VexaFramework
