#pragma once

namespace VexaFramework {

class GameMgr;

/// Local notifications. Stand-in: nothing is scheduled and no permission is asked for yet.
class NotificationMgr {
public:
    explicit NotificationMgr(GameMgr* owner);
    GameMgr* gameMgr = nullptr;
};

}  // namespace VexaFramework
