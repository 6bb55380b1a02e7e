#pragma once
#include <optional>

#include "online/ServerMgr.h"

namespace Tumbleworks {

class UIGameplay;

/// The toolbar of the in-game screen: the pause popup, deleting the selection, clearing the
/// field, undo, sliding the left panel, hiding the whole display, pause and slow motion, flipping
/// the item buttons, hiding the right tabs, auto attack for all, saving the selection and the
/// store. Its buttons are bound once, when the screen is built. The pause and slow-motion flags,
/// their icons and the time scale always agree: every path that changes one sets all three.
class Toolbar {
public:
    static constexpr float kIconTurnSeconds = 0.1f, kFlipSeconds = 0.2f;
    static constexpr float kToggleXShown = 347, kToggleXHidden = 31;

    explicit Toolbar(UIGameplay& screen) : ui_(screen) {}

    /// Binds every toolbar button (part of the screen's SetUIEvents).
    void Bind();

    void OnClickSetting();
    void OnClickClearLiving();
    void OnClickClearAll();
    void OnClickUndo();
    void ShowLeftContent(bool isShow);
    void OnClickShowHideAll();
    void OnClickPauseResume();
    void OnClickSlowMotion();
    void OnClickFlip();
    void OnClickShowHideTabRight();
    void OnClickAutoAttackAll();
    void OnClickSave();
    void OnClickStore();
    /// What the store button does with the maintenance notice.
    void OnMaintainChecked(const std::optional<VexaFramework::ServerMgr::FormDataMaintain>& notice);

    /// Raises resume when paused, then runs at the slow-motion speed or at 1 (the toolbar's
    /// resume and the pause popup's continue).
    void Resume();
    /// Back to running at normal speed: both flags off, their icons and the time scale with them.
    void ResetTimeState();

private:
    void SetPauseIcons(bool paused);
    void SetSlowMotionTint(bool on);

    UIGameplay& ui_;
};

}  // namespace Tumbleworks
