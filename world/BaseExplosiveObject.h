#pragma once
#include <memory>
#include <optional>

#include "framework/GameEvent.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/BaseObjectController.h"
#include "playfield/IDamage.h"

namespace Platform {
class Collider2D;
class Collision2D;
class Template;
}  // namespace Platform

namespace Tumbleworks {

/// The base of the placed explosives: blast numbers from the item row (para1 radius, para2
/// push, para3 upward push, all times |x scale|), the standard blast that ends the object, the
/// damage rule (only a hole's swallowing damage reaches it) and the pause mark of Active: asked
/// while paused it is noted in the action table and replayed once when play resumes.
///
/// One blast per life: a second Explosion before the object is enabled again does nothing.
class BaseExplosiveObject : public BaseObjectController, public IDamage {
public:
    /// Damage above this from a blast is a hole swallowing the explosive.
    static constexpr float kSwallowDamage = 100000;

    static void DescribeType(Platform::ComponentTypeBuilder<BaseExplosiveObject>& t);

    float radiusEffect = 0;
    float maxForceExplosion = 0;
    float upwardForce = 0;
    std::shared_ptr<const Platform::Template> explosionPrefab;
    bool isActived = false;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Active() override;
    void Deactive() override;

    void TakeDamage(float _damage, Platform::Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    /// The standard blast at the point, then the explosive leaves the field.
    virtual void Explosion(Platform::Vector2 posExplosion);
    virtual void OnResumeGame();
    void ForceExplosion(Platform::Vector2 posExplosion) { Explosion(posExplosion); }

    /// |local x scale|: every length and force of the blast scales with it.
    float BlastScale() const;
    Platform::Vector2 Position() const;
    /// True once this life's blast has gone off (or the object was swallowed).
    bool spent() const { return spent_; }

protected:
    /// Leaves the registry and goes back to the pool (or is destroyed when placed).
    void RemoveSelf();
    /// Explosion at the object's own position through the virtual slot.
    void ExplodeHere() { Explosion(Position()); }
    static void PlaySound(VexaFramework::SoundID id);
    /// Kills fuse and starts it again: after seconds of scaled time the explosive blasts where it
    /// then is. The call dies with the object's disabling.
    void StartFuse(Platform::TweenHandle& fuse, float seconds);
    static void KillFuse(Platform::TweenHandle& fuse);
    /// A contact harder than threshold (strictly), on the own collider named when one is.
    static bool HitAbove(const Platform::Collision2D& collision, float threshold,
                         const Platform::Collider2D* ownCollider = nullptr);
    static bool IsPaused();
    /// The rotation turned by share of the smallest signed angle back to upright.
    static float LevelTurn(float rotation, float share);

private:
    VexaFramework::EventToken resume_;
    bool spent_ = false;
};

}  // namespace Tumbleworks
