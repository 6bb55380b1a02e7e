#pragma once
#include <optional>

#include "framework/SharedEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/tween/TweenHandle.h"

namespace Platform {
class AudioSource;
class GameObject;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// A beam mounted on a character. While on, every delayTakeDamage seconds of game time it hurts,
/// bleeds, sparks and pushes the first selectable thing along its facing, sparing anything on
/// its own physics layer (its bearer and the bearer's team); every frame it draws the beam to the
/// first obstacle of any layer.
///
/// Template contract: descendants "contain" (the beam's origin, its local x scale the beam's
/// length; placed outside its bearer's colliders, since a ray starting inside one reports it
/// first), "particleEnd" and "particleHead"; an AudioSource on its own object for the hum.
class LaserController : public Platform::Behaviour {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<LaserController>& t);

    // State, in declaration order.
    Platform::Ref<Platform::Transform> trLaser;
    Platform::Ref<Platform::GameObject> particleEnd;
    Platform::Ref<Platform::GameObject> particleHead;
    float delayTakeDamage = 0.1f;
    float damage = 0;
    float maxDistance = 0;
    Platform::TweenHandle tweenTakeDamage;
    Platform::Ref<Platform::AudioSource> soundLaserLoop;
    float forcePush = 600;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Active();
    void Deactive();
    void SetPara(float _damage, float delayTakedamage, float maxdistanceAttack, float _forcePush);
    void Resize(float scale);

    /// One damage tick and one beam update, as the loop runs them.
    void TakeDamageTick();
    void UpdateBeam();
    /// The spark and sound of a tick on that object: by the material of a placed object, nothing
    /// for a material of none, a brick spark and no sound for anything else.
    struct HitLook {
        std::optional<PrefabName> spark;
        std::optional<VexaFramework::SoundID> sound;
        bool operator==(const HitLook&) const = default;
    };
    static HitLook LookOf(Platform::GameObject* hit);
    /// Damage ticks that reached something (a test's counter).
    int hits() const { return hits_; }

private:
    /// The beam's origin and facing.
    bool Ray(Platform::Vector2& origin, Platform::Vector2& direction) const;
    float Facing() const;
    int hits_ = 0;
};

}  // namespace Tumbleworks
