#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/IBullet.h"

namespace Tumbleworks {

class GravityGunController;

/// The gravity gun's grabbing shot: it flies 6 units straight ahead and hands the first body
/// its ray meets to the gun that fired it, then goes back to its pool. It hurts nothing.
class BulletGravity : public Platform::Behaviour, public IBullet {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BulletGravity>& t);

    float speedMove = 20;
    float distanceRaycast = 0.5f;
    Platform::Ref<GravityGunController> gunOwer;

    void OnDisable() override;
    void StartMove(float damageBullet, float scale, int excludeLayer,
                   std::vector<Platform::Ref<Platform::GameObject>> excludeGameobjects) override;
    void SetParentControll(GravityGunController* gravityGun) { gunOwer = gravityGun; }

private:
    void CheckHit();
    void ReturnToPool();

    Platform::TweenHandle tweenMove_;
    int excludeLayer_ = -1;
    std::vector<Platform::Ref<Platform::GameObject>> excludeGameobjects_;
};

}  // namespace Tumbleworks
