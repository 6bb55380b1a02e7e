#pragma once
#include "framework/SharedEnums.h"
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

namespace Platform {
class GameObject;
}

namespace Tumbleworks {

class IHumanController;

/// What the play field and the humans do with any placed object. Slot order is the interface's
/// contract; the placeable-object base gives the shared behaviour.
class IGeneralObject {
public:
    virtual ~IGeneralObject() = default;
    /// The player's finger has grabbed the object.
    virtual void HoldObject() = 0;
    /// The finger has let it go.
    virtual void DropObject() = 0;
    virtual MaterialType GetMaterialObject() = 0;
    virtual void StartBurn() = 0;
    virtual void Freeze() = 0;
    virtual void UnFreeze() = 0;
    /// Fire put out (water, acid).
    virtual void StopBurn() = 0;
    /// A saw blade touches the object at the world point.
    virtual void SawTrigger(Platform::Vector2 posTrigger, Platform::GameObject* source) = 0;
    /// That saw has left it.
    virtual void SawExit(Platform::GameObject* source) = 0;
    /// Hold-to-fire starts (a human auto-attacking with the object in hand).
    virtual void HoldActive() = 0;
    virtual void StopHoldActive() = 0;
    virtual void BeginDrag() = 0;
    virtual void EndDrag() = 0;
    /// Burning: a burnable object that touches it catches fire.
    virtual bool IsFiring() = 0;
    virtual CategoryItemType GetCategoryItem() = 0;
    /// Its body's gravity scale.
    virtual float GetCurrentGravity() = 0;
    virtual void ShowHighLight(Platform::Color colorOverlay) = 0;
    virtual void HideHighLight() = 0;
    virtual bool IsHumanCanHold() = 0;
    /// Where a hand holds it, in its own local space, mirrored by its facing.
    virtual Platform::Vector2 GetOffsetHumanHold() = 0;
    /// Degrees.
    virtual float GetAngleOffsetHumanHold() = 0;
    /// A human on that physics layer has taken it in hand.
    virtual void HumanPickup(int layerHuman, IHumanController* humanScript) = 0;
    virtual void HumanDrop() = 0;
    /// The auto-attack radius; only living things answer it for real.
    virtual float GetCurrentRadiusAttack() = 0;
    /// Mass times gravity scale times 9.81.
    virtual float GetWeightObject() = 0;
    virtual float GetMassObject() = 0;
    /// Mirror vertically (an upright held object turns so when its holder turns).
    virtual void FlipVerticle() = 0;
    virtual bool IsVerticleObject() = 0;
    /// The x and y scale take the signs asked for (true: positive).
    virtual void ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) = 0;
    virtual ObjectID GetObjectId() = 0;
    /// Blades and needles can stick into it.
    virtual bool IsCanPierce() = 0;
    /// Out of gravity (held by a gravity tool).
    virtual void TurnOffGravityScale() = 0;
    virtual void TurnOnGravityScale() = 0;
};

}  // namespace Tumbleworks
