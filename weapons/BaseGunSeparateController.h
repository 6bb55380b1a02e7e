#pragma once
#include <memory>
#include <optional>

#include "framework/GameEvent.h"
#include "framework/SharedEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/IGunSeparate.h"

namespace Platform {
class AudioSource;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class Template;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// A gun built into a character: a plain component on a child of one of its parts, driven only
/// by the character. It shoots as the pistol does, with the damage of its owner's item row read
/// at every shot; each hold loop waits a random extra up to 0.3 s a period, so several guns of
/// one character started together drift apart.
///
/// Template contract: a descendant "pointSpawnBullet" (its right axis is the barrel when the
/// character faces right); optionally "pointSpawnShells", and "MuzzleParticle" with
/// `mirrorWithHierarchy` false (the flash is turned, not mirrored, when the character turns).
/// Fields: "ownerId" (an item with a row), "bulletPrefab" and "shellsCasePrefab" (template
/// names), "delaySpawnBullet", "forceBack", "isSpawnShellBullet" and "recoilOnCarrier" (the
/// recoil goes to the nearest rigid body at or above the gun).
class BaseGunSeparateController : public Platform::Behaviour, public IGunSeparate {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BaseGunSeparateController>& t);

    // State, in declaration order.
    Platform::Ref<Platform::Transform> trPointSpawnBullet;
    Platform::Ref<Platform::Transform> trPointSpawnShells;
    Platform::Ref<Platform::ParticleSystem> particleMuzzle;
    float delaySpawnBullet = 0;
    float lastTimeAttack = -2147483648.0f;
    std::shared_ptr<const Platform::Template> bulletPrefab;
    std::shared_ptr<const Platform::Template> shellsCasePrefab;
    float forceBack = 0;
    float defEulerZPointSpawnbullet = 0;
    bool isSpawnShellBullet = false;
    bool isMuzzleFlash = true;
    Platform::Ref<Platform::GameObject> bulletSpawnTemp;
    Platform::Ref<Platform::Rigidbody2D> mRigidbody2D;
    Platform::Ref<Platform::AudioSource> soundGunShot;
    ObjectID ownerId = ObjectID::Red;
    Platform::TweenHandle tweenHoldActive;
    Platform::Vector3 defEulerMuzzle{};

    // Template names of the projectile and casing; the casing's may be empty.
    PrefabName bulletName = PrefabName::BulletPistol;
    std::optional<PrefabName> casingName;
    bool recoilOnCarrier = true;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void Active() override;
    /// The shot itself; a character's own gun may shoot otherwise.
    virtual void SpawnBullet();
    void HoldActive() override;
    virtual void Deactive() {}
    void StopHoldActive() override;
    virtual void OnResumeGame() {}
    void UpdateMuzzleFlashRotation() override;

    /// The extra wait of the running hold loop's periods.
    float holdExtraWait() const { return holdExtraWait_; }
    /// Shots fired since creation.
    int shotsFired() const { return shotsFired_; }

protected:
    /// True while the character faces right (its world x scale is positive).
    bool FacingRight() const;

private:
    VexaFramework::EventToken resumeToken_;
    float holdExtraWait_ = 0;
    float gateSlack_ = 0;
    int shotsFired_ = 0;
};

}  // namespace Tumbleworks
