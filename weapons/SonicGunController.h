#pragma once
#include "platform/tween/TweenHandle.h"
#include "playfield/ITwoHandHoldWeapon.h"
#include "weapons/PistolGunController.h"

namespace Tumbleworks {

/// The pistol's gate and hold loop firing three sonic waves 0.1 s apart, of which only the
/// first touches anything; recoil and sound come with the first.
class SonicGunController : public PistolGunController, public ITwoHandHoldWeapon {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<SonicGunController>& t);

    float forceImpact = 0;
    Platform::TweenHandle corouSpawnBullet;

    void Awake() override;
    void SpawnBullet() override;
    Platform::Vector2 GetOffsetPoint2Connected() override { return OffsetPointHandHold2(transform()); }

private:
    void SpawnWave(int index);
    int wave_ = 0;
};

}  // namespace Tumbleworks
