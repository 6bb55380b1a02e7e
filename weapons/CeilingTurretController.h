#pragma once
#include "weapons/BaseTurretController.h"

namespace Platform {
class FixedJoint2D;
}

namespace Tumbleworks {

/// A turret pinned to the world where it is placed: it looks farther the larger it is and
/// sweeps at random while it finds nothing. A finger dragging it frees it; dropped, it holds there.
class CeilingTurretController : public BaseTurretController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<CeilingTurretController>& t) {
        t.Base<BaseTurretController>();
    }

    Platform::Ref<Platform::FixedJoint2D> jointPinToWall;
    float cntTimeRotateRandom = 0;

    void Awake() override;
    void Start() override;
    void HoldObject() override;
    void DropObject() override;
    /// Frees the turret for good (a hole that pulls it in).
    void DestroyJointPinWall() override;
    float SearchRadius() const override;

protected:
    void OnNoTarget() override;
    bool TurnsWithoutTarget() const override { return true; }
};

}  // namespace Tumbleworks
