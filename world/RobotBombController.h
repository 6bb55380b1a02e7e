#pragma once
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "world/BaseExplosiveObject.h"

namespace Platform {
class Animator;
class ConstantForce2D;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// A walking bomb: Active sets it walking (a constant push of para4 the way it faces) and every
/// 0.5 s it turns towards the nearest living thing within 9; touching that target, or one of its
/// body parts, sets it off. It is metal and has para5 health: every hurt counts, and at 0 it
/// blasts, so a hole that swallows it sets off its full blast.
///
/// Walking is a lasting state: it stays on across a resume, so a resumed robot still follows a
/// flip and still goes off on its target.
class RobotBombController : public BaseExplosiveObject {
public:
    static constexpr float kSearchEvery = 0.5f;
    static constexpr float kSearchRadius = 9;
    static void DescribeType(Platform::ComponentTypeBuilder<RobotBombController>& t);

    Platform::Ref<Platform::ConstantForce2D> constanceForceMove;
    Platform::Ref<Platform::Animator> mAnimator;
    float forceMove = 0;
    Platform::Ref<Platform::Animator> ledAnimator;
    float currentHealth = 0;
    Platform::Ref<Platform::Transform> trTarget;
    Platform::TweenHandle corouAttack;

    float Health() const { return currentHealth; }
    /// At 0 or below it blasts.
    void SetHealth(float value);

    void Awake() override;
    void OnDisable() override;
    void Active() override;
    void Deactive() override;
    void Pin(bool isPin) override;
    void Flip() override;
    void Clear() override;
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    void TakeDamage(float _damage, Platform::Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    void Explosion(Platform::Vector2 posExplosion) override;
    void OnResumeGame() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;

    /// One look for the nearest living thing; it turns and pushes towards it.
    void SearchTarget();

private:
    bool Walking() { return dictStatusActions.Get(ActionObjectType::Active); }
    void Push(float direction);
    void PlayBoth(const char* body, const char* led);
};

}  // namespace Tumbleworks
