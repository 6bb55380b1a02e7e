#pragma once
#include "platform/core/Ref.h"
#include "world/BaseExplosiveObject.h"

namespace Platform {
class Collider2D;
}

namespace Tumbleworks {

/// One of a cluster bomb's twenty: harmless for its first second (it is born among its
/// siblings), kept upright, then a nose ("headCollider") contact harder than 0.5 sets it off.
class MiniClusterBomb : public BaseExplosiveObject {
public:
    static constexpr float kImmortalSeconds = 1;
    static constexpr float kNoseImpulse = 0.5f;
    static constexpr float kLevelShare = 0.1f;
    static void DescribeType(Platform::ComponentTypeBuilder<MiniClusterBomb>& t);

    bool immortal = true;
    Platform::Ref<Platform::Collider2D> headCollider;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void Explosion(Platform::Vector2 posExplosion) override;
};

}  // namespace Tumbleworks
