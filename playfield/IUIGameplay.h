#pragma once
#include "framework/SharedEnums.h"

namespace Tumbleworks {

class IBaseActionObject;
class IGeneralObject;

/// What the play field and placed objects ask of the in-game screen. Every call does nothing
/// here, so play runs without a screen; the screen derives from this and overrides what it shows.
class IUIGameplay {
public:
    virtual ~IUIGameplay() = default;

    virtual void ShowMenuAction(CategoryItemType) {}
    virtual void HideMenuAction() {}
    virtual void HideMenuActionAndMenuItem() {}
    /// While true the play field drops nothing at a tap.
    virtual bool IsShowingMenuAction() const { return false; }
    /// The mini-action bars of the category for the object a finger holds.
    virtual void ShowMenuMiniAction(CategoryItemType, IBaseActionObject*, IGeneralObject*) {}
    virtual void HideMenuMiniAction() {}
    virtual void SetActiveButtonSave(bool) {}
    virtual void OffButtonSave() {}
    /// Hides the scale, gravity, range and team panels.
    virtual void HideAllMenuControll() {}
    virtual void ActiveMenuItem() {}
    virtual void ForceShowMenuItem() {}
    /// The chosen item is to be dropped mirrored.
    virtual bool IsFlipSelectedItem() const { return false; }
    /// Opens the tutorial popup on the gameplay popup canvas at that page, without its next and
    /// previous buttons (a first-use page after a drop).
    virtual void ShowTutorialPage(TutorialType) {}

    /// The in-game screen registered in UIMgr when it answers this interface; otherwise a
    /// stand-in whose calls do nothing.
    static IUIGameplay& Current();
};

}  // namespace Tumbleworks
