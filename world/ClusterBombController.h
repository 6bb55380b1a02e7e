#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/tween/TweenHandle.h"
#include "world/BaseExplosiveObject.h"

namespace Platform {
class AudioSource;
class Collider2D;
class Rigidbody2D;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// A rising bomb: Active lights its tail and lifts it upright until it is 4 to 5 above where it
/// started (or its nose, "headCollider", hits harder than 100); then it bursts into its three
/// pieces (the children of "containPartBreak") thrown from "pointExplosion", its own blast, and
/// twenty mini bombs around that point.
class ClusterBombController : public BaseExplosiveObject {
public:
    static constexpr float kThrust = 9.5f;
    static constexpr float kLevelShare = 0.03f;
    static constexpr float kNoseImpulse = 100;
    static constexpr int kMinis = 20;
    static constexpr float kPieceForce = 500;
    static constexpr float kPieceRadius = 5;
    static void DescribeType(Platform::ComponentTypeBuilder<ClusterBombController>& t);

    Platform::TweenHandle tweenDelayExplosion;
    Platform::Ref<Platform::GameObject> goTail;
    Platform::Ref<Platform::Collider2D> headCollider;
    Platform::Ref<Platform::AudioSource> soundFly;
    Platform::Ref<Platform::Transform> trContainPartBreak;
    Platform::Ref<Platform::Transform> pointExplosion;
    float targetHeightExplosion = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Active() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void Explosion(Platform::Vector2 posExplosion) override;

private:
    void Climb();
    void ThrowPieces(Platform::Vector2 centre);
    static void ThrowPiece(Platform::Rigidbody2D* body, Platform::Vector3 at, Platform::Vector2 centre);
    void SpawnMinis(Platform::Vector2 centre, float spread);
};

}  // namespace Tumbleworks
