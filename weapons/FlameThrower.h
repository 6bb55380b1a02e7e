#pragma once
#include "platform/core/Ref.h"
#include "playfield/BaseObjectController.h"
#include "playfield/ITwoHandHoldWeapon.h"

namespace Platform {
class AudioSource;
}

namespace Tumbleworks {

/// A two-handed flame: Active switches the flame child on, Deactive off, in a pause too. What the
/// flame touches burns through the flame's own particle component; the holder's layer is taken
/// out of what the flame touches at each pick-up.
///
/// Template contract: a direct child "fireParticle" holding the flame's particle systems;
/// optionally an AudioSource, the flame's sound; "pointHandHold" and "pointHandHold2".
class FlameThrower : public BaseObjectController, public ITwoHandHoldWeapon {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<FlameThrower>& t);

    Platform::Ref<Platform::GameObject> fireParticle;
    Platform::Ref<Platform::AudioSource> soundActive;

    void Awake() override;
    void OnEnable() override;
    void Active() override;
    void Deactive() override;
    void AutoAttack(bool) override {}
    bool IsHumanCanHold() override { return !isHumanHolding; }
    void HumanPickup(int layerHuman, IHumanController* humanScript) override;
    Platform::Vector2 GetOffsetPoint2Connected() override;
};

}  // namespace Tumbleworks
