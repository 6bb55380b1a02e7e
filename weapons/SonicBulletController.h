#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/ISonicBullet.h"

namespace Platform {
class Rigidbody2D;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// A sonic wave: flies from the gun along its facing for lifeTime seconds of game time and
/// shoves and hurts every body part whose collider enters it; nothing else feels it.
///
/// Template contract: a body and a trigger collider on the root.
class SonicBulletController : public Platform::Behaviour, public ISonicBullet {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<SonicBulletController>& t);

    float lifeTime = 0.8f;
    float baseSpeed = 12;
    Platform::Ref<Platform::Rigidbody2D> mrigidbody2D;
    Platform::TweenHandle tweenDelayKill;
    float forceImpactTarget = 0;
    float damageTarget = 0;

    void Awake() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Platform::Collider2D* other) override;
    /// excludeLayer is accepted and not used; isOffCollider launches a wave that touches nothing.
    void StartMove(Platform::Transform* trGun, int excludeLayer, float damage, float forceImpact,
                   bool isOffCollider) override;
};

}  // namespace Tumbleworks
