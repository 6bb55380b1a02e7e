#pragma once
#include <vector>

#include "framework/SharedEnums.h"
#include "platform/core/Rect.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/routine/Routine.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

class IBaseActionObject;
class UIGameplay;

/// The action menus of the in-game screen: one per category that has actions, either a bar of
/// grouped buttons beside the item menus or a circle of buttons that follows the selected object
/// (the remote value "ShowNewMenuAction" chooses once, when the screen is built). A button sends
/// its action to the selected object, or to every selected object, keeps its "active" mark in
/// step with the object's state and opens the adjustment panels. The mini-action bars dispatch
/// through the same OnClickAction with the held object as target.
class ActionMenu {
public:
    static constexpr float kInnerRadius = 130, kOuterRadius = 213;
    static constexpr int kBarColumns = 3;
    static constexpr float kBarRowHeight = 116, kBarGroupExtra = 40;
    static constexpr float kPanelsXCircle = 450, kPanelsXBar = 380;
    static constexpr float kCircleSide = 350;
    /// What AutoAim is given from the menus: its range and its aim offset.
    static constexpr float kAutoAimRange = 6, kAutoAimOffset = 0;
    /// How near a living human must be to take the held object (QuickHoldWeapon).
    static constexpr float kQuickHoldRadius = 1;

    explicit ActionMenu(UIGameplay& screen) : ui_(screen) {}

    // Geometry of the two layouts.
    /// The i-th of n inner-ring buttons: the first on top, the others clockwise.
    static Platform::Vector2 InnerRingPosition(int index, int count);
    /// An outer-ring button at angleOfCircle degrees clockwise from the top; its ring piece sits
    /// there too, turned by OuterRingPieceRotation.
    static Platform::Vector2 OuterRingPosition(float angleOfCircle);
    static float OuterRingPieceRotation(float angleOfCircle) { return -(angleOfCircle + 90); }
    /// A bar group's height for its number of buttons, three to a row.
    static float GroupHeight(int buttons);
    /// The bar's "Content" height: its groups' heights and the spacing between them.
    static float ContentHeight(const std::vector<float>& groupHeights, float spacing);

    /// Builds every category's menu into the screen's dictMenuActionBars and dictButtonsActionUI
    /// (part of the screen's component lookup, after the item menus).
    void Build();
    /// True when the menus were built as circles.
    bool isCircle() const { return circle_; }

    void ShowMenuAction(CategoryItemType categoryItem);
    void HideMenuAction();
    void HideMenuActionAndMenuItem();
    bool IsShowingMenuAction() const;
    void SetActiveButtonSave(bool isActive);
    void MakeMenuActionFollow(Platform::Transform* trtarget);
    void StopMenuActionFollow();

    /// A click on an action button; no target from the action menus, the held object from the
    /// mini-action bars.
    void OnClickAction(CategoryItemType categoryItem, ActionObjectType actionType,
                       IBaseActionObject* targetObjectAction);
    /// Press and release of a button: an interstitial request, and for Active hold-to-use.
    void OnPointerDownAction(CategoryItemType categoryItem, ActionObjectType actionType,
                             IBaseActionObject* targetObjectAction);
    void OnPointerUpAction(CategoryItemType categoryItem, ActionObjectType actionType,
                           IBaseActionObject* targetObjectAction);
    /// Once a frame while the screen is enabled: the key H hands the held item to a human.
    void Update();

    /// A button's "active" mark, or null.
    Platform::GameObject* Mark(CategoryItemType categoryItem, ActionObjectType action) const;

private:
    void BuildBar(CategoryItemType category);
    /// The bar's list ends above the save button while it shows, at the panel's foot otherwise.
    void FitBarAboveSave(Platform::GameObject& bar) const;
    void BuildCircle(CategoryItemType category);
    /// The button's mark hidden and its clicks bound.
    void Bind(Platform::Transform* button, CategoryItemType category, ActionObjectType action);
    Platform::Routine ieActionFollow(Platform::Ref<Platform::Transform> target);
    /// Places the circle at the target's screen point, kept inside the follow box and with all
    /// it draws on the screen; then the panels beside it.
    void PlaceAt(const Platform::Transform& target);
    /// The circle's adjustment panels beside the circle where they fit on the screen, clear of
    /// the circle and of the screen's own buttons.
    void PlacePanels();
    /// The circle and its panels placed again for what is now shown.
    void Replace();
    /// What the shown circle draws, in the container's local units (origin at its centre);
    /// false when nothing is shown.
    bool DrawnBounds(Platform::Rect& out) const;
    /// The closing step of an action: the circle goes.
    void Close();

    void SetMark(CategoryItemType categoryItem, ActionObjectType action, bool on);
    bool MarkShown(CategoryItemType categoryItem, ActionObjectType action) const;
    /// Shows the opposite of the mark and returns the new value.
    bool ToggleMark(CategoryItemType categoryItem, ActionObjectType action);
    /// Both mini-action buttons' marks.
    void SetMiniMarks(CategoryItemType categoryItem, ActionObjectType action, bool on);
    /// The Controll button itself (not its mark).
    void ShowControll(bool on);

    UIGameplay& ui_;
    bool circle_ = false;
    Platform::Ref<Platform::Transform> followTarget_;
};

}  // namespace Tumbleworks
