#pragma once
#include <memory>
#include <vector>

#include "humans/BaseToiletCarrier.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

namespace Platform {
class Animator;
class AudioSource;
class Collider2D;
class ConstantForce2D;
class Template;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

class ISawSeparate;

/// The walking scientist toilet: a toilet on two legs whose walking force is on only while a
/// leg tip touches something, with a clawed arm whose sharp tip wounds what it meets, a hand saw
/// and an emitter of sonic waves. Its auto attack sets the claw attacking, the bursts of waves
/// and the saw going and makes it walk. It answers the live-object questions through its rider
/// and ignores every command once the rider is dead.
///
/// Template contract: the carrier body with a ConstantForce2D, an Animator (states "Idle",
/// "Walk", "Dead") and an AudioSource (the burst sound); a rider below it; "containClaw" with an
/// Animator ("Idle", "Attack", "Dead"), "claw" under it with the collider "leaf" (the sharp tip)
/// and "saw" (a saw built into a character); "containLegs" whose direct children each hold a
/// "bone2" collider (the leg tips); "pointSpawnSound". The item row's para1 is the walking force,
/// para2 the waves' push.
class ScientistSkibidiController : public BaseToiletCarrier {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ScientistSkibidiController>& t);

    static constexpr int kWavesPerBurst = 3;
    static constexpr float kWaveGap = 0.1f, kBurstGap = 0.8f;
    /// The bleeding a claw wound opens.
    static constexpr int kBleedRadius = 4;
    static constexpr float kBleedHardness = 0.9f;
    /// The hand saw's damage and tick.
    static constexpr float kSawDamage = 10, kSawTick = 0.05f;

    Platform::Ref<Platform::ConstantForce2D> mConstanceForce2d;
    float forceMove = 0;
    Platform::Ref<Platform::Animator> animatorMain;
    Platform::Ref<Platform::Animator> animatorClaw;
    std::vector<Platform::Ref<Platform::Collider2D>> colliderLegs;
    Platform::Ref<Platform::Collider2D> colliderClawSharp;
    Platform::Ref<Platform::AudioSource> soundGunShot;
    float forceImpact = 0;
    Platform::RoutineHandle corouSpawnBullet;
    std::shared_ptr<const Platform::Template> bulletPrefab;
    Platform::Ref<Platform::Transform> trPointSpawnBullet;
    ISawSeparate* sawHand = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void OnCollisionExit2D(Platform::Collision2D& collision) override;

    void Active() override;
    void Deactive() override;
    void AutoAttack(bool isActive) override;
    void Dead() override;

    int CountLegBone2Trigger() const { return _cntLeafLegTrigger; }
    /// Stores the count and, while active with a living rider, drives by it and the facing.
    void CountLegBone2Trigger(int value);
    void StartSoundAttack();
    void StopSoundAttack();

    int WavesFired() const { return wavesFired_; }

protected:
    void KeepRiders() override { KeepFirstRider(); }

private:
    Platform::Routine ieSpawnBullet(int maxBullet, float delay2Bullet, float fireRate);
    void SpawnWave(bool isOffCollider);
    bool IsLeg(const Platform::Collider2D* c) const;
    void SetDrive(float x);
    void PlayState(Platform::Animator* animator, const char* state, bool fromStart = false);

    int _cntLeafLegTrigger = 0;
    int wavesFired_ = 0;
};

}  // namespace Tumbleworks
