#pragma once
#include "framework/SharedEnums.h"

namespace Tumbleworks {

class IBaseActionObject;
class IGeneralObject;
class UIGameplay;

/// The two mini-action bars, a left and a right one, of the object a finger holds: the few
/// actions that make sense in the hand, dispatched through the action menu with the held object
/// as target.
class MiniActionBars {
public:
    explicit MiniActionBars(UIGameplay& screen) : ui_(screen) {}

    /// Builds both bars of every category into the screen's dictMenuMiniActions and
    /// dictButtonMiniActions (part of the screen's component lookup, after the action menus).
    void Build();
    /// The category's bars for the held object; the hand-over button only where a human can
    /// hold the object.
    void ShowMenuMiniAction(CategoryItemType categoryItem, IBaseActionObject* baseActionObject,
                            IGeneralObject* generalObject);
    void HideMenuMiniAction();

private:
    UIGameplay& ui_;
};

}  // namespace Tumbleworks
