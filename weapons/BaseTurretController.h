#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/IDamage.h"
#include "playfield/ITurretObject.h"
#include "weapons/BaseGunController.h"

namespace Platform {
class Animator;
class AudioSource;
class GameObject;
}  // namespace Platform

namespace Tumbleworks {

/// A placed gun that aims and fires by itself at the nearest living thing within its radius,
/// can be shot to pieces and saves its state. The search runs every 0.3 s of game time and the
/// gun part ("containGun") turns a tenth of the way to its aim every frame; each turret says how
/// far it looks, how exactly it must point and what it does without a target.
class BaseTurretController : public BaseGunController, public IDamage, public ITurretObject {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BaseTurretController>& t);

    // State, in declaration order.
    std::vector<Platform::Ref<Platform::GameObject>> otherHightLights;
    float radiusAutoAttack = 0;
    Platform::Ref<Platform::AudioSource> soundGunShot;
    Platform::Ref<Platform::Animator> animatorGun;
    Platform::Ref<Platform::GameObject> breakEffect;
    float currentHealth = 0;
    float maxHealth = 0;
    bool isBreaked = false;
    // The aim loop the three turrets share.
    Platform::Ref<Platform::Transform> trGun;
    Platform::TweenHandle tweenAutoAttack;
    float targetAngle = 0;
    Platform::Ref<Platform::Transform> trTarget;
    float currentAngleGun = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Active() override;
    void TakeDamage(float damage, Platform::Vector2 point, SourceTakeDamage source) override;
    virtual void BreakGun();
    float Health() const { return currentHealth; }
    void SetHealth(float value);
    void ShowHighLight(Platform::Color colorOverlay) override;
    void HideHighLight() override;
    bool IsHumanCanHold() override { return false; }
    void Pin(bool isPin) override;
    void StartAutoAttack();
    std::vector<ParaValue> GetParasObject() override;
    void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData& dataObject) override;

    /// One search and one aim step, as the loop runs them (the tests drive them).
    void Search();
    void AimStep();
    /// The signed angle in degrees from the world x axis to d, 180 less when facing left.
    float AimAngle(Platform::Vector2 d) const;
    bool AimLoopRunning() const;
    int shotsFired() const { return shotsFired_; }
    virtual float SearchRadius() const { return radiusAutoAttack; }
    /// How near the gun must point to its aim to fire, in degrees (strictly).
    virtual float FireTolerance() const { return 5; }
    /// Brings a found angle within the gun's reach.
    virtual float LimitAngle(float a) const { return a; }

protected:
    void CreateMainHighlightObject() override;
    /// The base break: the mark and "breakEffect", no explosion.
    void MarkBroken();
    /// The search found nothing.
    virtual void OnNoTarget() {}
    /// Whether the gun turns while it has no target.
    virtual bool TurnsWithoutTarget() const { return false; }
    void LoadTurretTemplates(PrefabName bullet, std::optional<PrefabName> casing);

private:
    int shotsFired_ = 0;
};

}  // namespace Tumbleworks
