#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/IApplyMobData.h"
#include "playfield/ITwoHandHoldWeapon.h"
#include "weapons/PistolGunController.h"

namespace Tumbleworks {

/// The pistol's gate and hold loop firing a fan of pellets, and the template of user-made guns,
/// which dresses itself with its record's drawing, colliders and shot values.
class ShotgunController : public PistolGunController, public IApplyMobData, public ITwoHandHoldWeapon {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ShotgunController>& t);

    Platform::TweenHandle tweenHoldActive;  // the fire loop is the pistol's own
    int maxBulletPerShot = 0;
    float angleBetween2Bullet = 6;
    float startMarkAngleBullet = 0;

    void Awake() override;
    void SpawnBullet() override;
    void ApplyMobData(const DataMobFile& dataMob) override;
    Platform::Vector2 GetOffsetPoint2Connected() override { return OffsetPointHandHold2(transform()); }

    /// The fan's angles from the barrel, in degrees, for that many pellets.
    static float StartAngle(int pellets, float between) { return pellets * between * -0.5f; }
    /// The pellets of the last shot (the tests read their angles).
    const std::vector<Platform::Ref<Platform::GameObject>>& lastShot() const { return lastShot_; }

private:
    std::vector<Platform::Ref<Platform::GameObject>> lastShot_;
};

}  // namespace Tumbleworks
