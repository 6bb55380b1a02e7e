#pragma once
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/ITwoHandHoldWeapon.h"
#include "weapons/PistolGunController.h"

namespace Tumbleworks {

/// A launcher that scans a narrow cone in front of it every 0.06 s while enabled, shows its
/// laser on the first target found and fires a missile that arcs onto it (straight ahead
/// without one).
class JavelinController : public PistolGunController, public ITwoHandHoldWeapon {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<JavelinController>& t);

    Platform::Ref<Platform::Transform> trLaser;
    Platform::TweenHandle corouScanTarget;
    Platform::Ref<Platform::Transform> trTarget;
    float radiusScan = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void SpawnBullet() override;
    Platform::Vector2 GetOffsetPoint2Connected() override { return OffsetPointHandHold2(transform()); }

    /// One scan (the tests drive it).
    void ScanTarget();
    /// Whether a point in the javelin's local space (barrel side positive x) lies in its cone.
    static bool InCone(float x, float y);
};

}  // namespace Tumbleworks
