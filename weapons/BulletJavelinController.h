#pragma once
#include "weapons/BaseBulletExplosionController.h"

namespace Tumbleworks {

/// The javelin's missile: it arcs over the line to a target locked at launch (a Catmull-Rom
/// curve through a point above the line's middle), facing along its path with its right axis,
/// then flies straight on; without a target it flies straight. It bursts on anything it meets,
/// a liquid surface too.
class BulletJavelinController : public BaseBulletExplosionController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BulletJavelinController>& t);

    void Awake() override;
    void StartMove(float damageBullet, float scale, int excludeLayer,
                   std::vector<Platform::Ref<Platform::GameObject>> excludeGameobjects) override;
    void StartMove(Platform::Transform* trTarget, float damageBullet, float scale, int excludeLayer,
                   std::vector<Platform::Ref<Platform::GameObject>> excludeGameobjects);

    /// The arc's middle point from p to t: on the upper side of the line, an eighth of its
    /// length away from its middle.
    static Platform::Vector2 ControlPoint(Platform::Vector2 p, Platform::Vector2 t);

protected:
    void CheckHit() override { CheckExplosiveHit(false); }
};

}  // namespace Tumbleworks
