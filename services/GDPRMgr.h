#pragma once

namespace VexaFramework {

class GameMgr;

/// Consent. Stand-in: the consent service is not reached yet.
class GDPRMgr {
public:
    explicit GDPRMgr(GameMgr* owner) : gameMgr(owner) {}
    void RequestConsendForm();
    GameMgr* gameMgr = nullptr;
};

}  // namespace VexaFramework
