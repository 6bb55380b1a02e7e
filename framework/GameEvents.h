#pragma once
#include <memory>
#include <string>

#include "framework/DataMobFile.h"
#include "framework/GameEvent.h"
#include "framework/SharedEnums.h"

namespace VexaFramework {

class GameMgr;

/// The program-wide events through which screens, managers and placed objects hear about
/// pause, resume, clearing of the field, item choices and file changes. Pause and resume
/// carry their default handlers (added first, so they run before every later subscriber).
class GameEvents {
public:
    explicit GameEvents(GameMgr* owner);

    GameMgr* gameMgr = nullptr;
    GameEvent<> onPauseGame;
    GameEvent<> onResumeGame;
    GameEvent<> onResetGame;
    GameEvent<> onHideRangeAttack;
    GameEvent<ObjectID> onClickNewItem;
    GameEvent<float> onChangeLevelLiquid;
    GameEvent<ObjectID> onClickItem;
    GameEvent<std::shared_ptr<DataMobFile>> onAddMobFile;
    GameEvent<std::shared_ptr<DataMobFile>, int> onChangeMobFile;
    GameEvent<std::shared_ptr<DataMobFile>> onDeleteMobFile;
    GameEvent<std::string, std::string> onAddSaveFile;
    GameEvent<std::string> onDeleteSaveFile;
    GameEvent<int> onCoinChange;
    GameEvent<bool> onLoginChange;

private:
    void OnPauseGame();
    void OnResumeGame();
};

}  // namespace VexaFramework
