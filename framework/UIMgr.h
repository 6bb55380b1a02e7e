#pragma once
#include "framework/BaseUI.h"
#include "platform/core/Ref.h"

namespace VexaFramework {

class GameMgr;

/// The live main screens and popups other parts must reach; each screen writes its slot in
/// its own creation. A slot holds the most recently created instance, or nothing.
class UIMgr {
public:
    explicit UIMgr(GameMgr* owner) : gameMgr(owner) {}

    GameMgr* gameMgr = nullptr;
    Platform::Ref<BaseUI> uiGameplay;
    Platform::Ref<BaseUI> uiTutorial;
    Platform::Ref<BaseUI> uiControllHuman;
    Platform::Ref<BaseUI> uiModEditor;
    Platform::Ref<BaseUI> uiHome;
    Platform::Ref<BaseUI> popupShop;
    Platform::Ref<BaseUI> popupConfirmOverride;
    Platform::Ref<BaseUI> popupConfirmDeleteFile;
    Platform::Ref<BaseUI> popupSaveGroupItem;
    Platform::Ref<BaseUI> popupDetailItemStore;
    Platform::Ref<BaseUI> popupRewardGeneral;
    Platform::Ref<BaseUI> popupServerMaintain;
};

}  // namespace VexaFramework
