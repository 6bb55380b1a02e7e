#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/SharedEnums.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/tween/TweenHandle.h"

namespace Platform {
class Animator;
class AudioSource;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class Template;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// The two turning guns of the tank and the helicopter ("mainGun" and "mingun", each with
/// "MuzzleParticle", "pointSpawnBullet", an animator state "Attack" and a shot sound): a 0.3 s
/// target search, then every frame each gun approaches its clamped target angle and fires when
/// close enough and rested. Each vehicle gives its own numbers.
class VehicleTwinGuns {
public:
    struct Gun {
        Platform::Ref<Platform::Transform> tr;
        Platform::Ref<Platform::ParticleSystem> muzzle;
        Platform::Ref<Platform::Transform> pointSpawn;
        Platform::Ref<Platform::AudioSource> sound;
        Platform::Ref<Platform::Animator> animator;
        std::shared_ptr<const Platform::Template> bullet;
        float minAngle = 0, maxAngle = 0;
        float currentAngle = 0;
        float targetAngle = 0;
        float lastTimeAttack = 0;
        float delay = 0;
        /// Share of the way to the target angle each frame.
        float approach = 0.1f;
        /// Fires only while the aim is closer than this (degrees).
        float tolerance = 2;
        float recoil = 0;
        /// Share of the vehicle's damage a bullet carries.
        float damageShare = 1;
    };
    Gun main;
    Gun mini;
    /// Tank: the minigun works only while the target is not beyond the main gun's point.
    bool miniOnlyWhenMainIdle = false;
    Platform::Ref<Platform::Transform> target;
    Platform::TweenHandle tweenAutoAttack;

    /// Finds the guns and their children below root and the bullet templates.
    void Setup(Platform::Transform* root, PrefabName mainBullet, PrefabName miniBullet);
    /// Starts the loop (a new record; the running loop is killed). search runs every 0.3 s,
    /// the aim every frame; both die with owner.
    void Start(Platform::Object* owner, std::function<void()> search, std::function<void()> aim);
    void Stop();
    bool Running() const;
    /// The target angle of each gun toward a random point of the target's body, clamped.
    void AimAt(Platform::Transform* newTarget, float xScale);
    /// One frame of aiming and firing; fire is called with the gun that fires.
    void Step(float xScale, float now, const std::function<void(Gun&)>& fire);
    /// Limits mirrored, bullet points and muzzles turned for the new facing.
    void Mirror(float newXScale);
    /// A shot from the gun of a vehicle whose body takes the recoil.
    void Shoot(Gun& gun, Platform::GameObject* vehicle, Platform::Rigidbody2D* body, float damage, float now);

    /// The signed angle from the facing vector to d, clamped to [min, max].
    static float ClampedAngle(Platform::Vector2 d, float xScale, float minAngle, float maxAngle);
    static bool Beyond(float targetX, float pointX, float xScale);
};

}  // namespace Tumbleworks
