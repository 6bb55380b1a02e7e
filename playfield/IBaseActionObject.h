#pragma once
#include "framework/SharedEnums.h"
#include "playfield/ActionStateTable.h"

namespace Tumbleworks {

/// The verbs of the action menus and mini-action bars, in slot order.
class IBaseActionObject {
public:
    virtual ~IBaseActionObject() = default;
    virtual void Active() = 0;
    virtual void Deactive() = 0;
    virtual void Pin(bool isPin) = 0;
    virtual void ChangeGravity(float gravityScale) = 0;
    virtual void ShowChangeGravity(bool isShow) = 0;
    virtual void Resize(float _scale) = 0;
    virtual void ShowResize(bool isShow) = 0;
    virtual void Flip() = 0;
    virtual void Clear() = 0;
    virtual void AutoAttack(bool isActive) = 0;
    virtual void CameraFollow(bool isFollow) = 0;
    virtual void SetTeam(TeamLivingType teamLivingType) = 0;
    virtual void RunAnimWalk(bool isActive) = 0;
    virtual void RunAnimSit(bool isActive) = 0;
    virtual void RunAnimCrawl(bool isActive) = 0;
    virtual void ClearAnim() = 0;
    virtual void AutoAim(bool isActive, float rangeAttack, float offsetAngleAim) = 0;
    /// False for a state the object's table does not hold.
    virtual bool GetStateAction(ActionObjectType actionType) = 0;
    /// The object's live table (not a copy): the menus mark their buttons from it.
    virtual ActionStateTable& GetStateAllAction() = 0;
    virtual void ChangeRangeAttack(float radius) = 0;
    virtual void HoldActive() = 0;
    virtual void StopHoldActive() = 0;
    /// Brings the shown auto-attack state up to date.
    virtual void CheckAutoAttack() = 0;
};

}  // namespace Tumbleworks
