#pragma once
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "world/BaseExplosiveObject.h"

namespace Tumbleworks {

/// A petrol bomb: Active lights its wick ("fireParticle") and a 3 s fuse; any contact harder
/// than 18 sets it off at once, lit or not.
class PetrolBombController : public BaseExplosiveObject {
public:
    static constexpr float kFuse = 3;
    static constexpr float kBreakImpulse = 18;
    static void DescribeType(Platform::ComponentTypeBuilder<PetrolBombController>& t);

    Platform::TweenHandle tweenDelayExplosion;
    Platform::Ref<Platform::GameObject> fireParticle;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Active() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void Explosion(Platform::Vector2 posExplosion) override;

private:
    void Wick(bool on);
};

}  // namespace Tumbleworks
