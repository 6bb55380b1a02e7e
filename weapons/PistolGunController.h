#pragma once
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "weapons/BaseGunController.h"

namespace Platform {
class AudioSource;
class GameObject;
}  // namespace Platform

namespace Tumbleworks {

/// The ordinary firearm: each open gate fires one pooled projectile with flash, recoil, an
/// ejected casing and a shot sound; the hold loop fires on real time while the gate measures
/// game time, so slow motion thins the shots out.
class PistolGunController : public BaseGunController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<PistolGunController>& t);

    Platform::TweenHandle tweenHoldActive;
    Platform::Ref<Platform::AudioSource> soundGunShot;
    Platform::Ref<Platform::GameObject> bulletSpawnTemp;

    void Awake() override;
    void Active() override;
    void Deactive() override;
    void HoldActive() override;
    void StopHoldActive() override;
    void OnApplicationPause(bool paused) override;
    /// The shot itself.
    virtual void SpawnBullet();

    /// Shots fired since creation (the bench and the tests count them).
    int shotsFired() const { return shotsFired_; }

protected:
    /// Replaces the templates a variant loads instead of the pistol's.
    void LoadTemplates(PrefabName bullet, std::optional<PrefabName> casing);
    void EjectCasing();
    /// Counts a shot a variant fired by its own means.
    void CountShot() { ++shotsFired_; }

private:
    int shotsFired_ = 0;
};

}  // namespace Tumbleworks
