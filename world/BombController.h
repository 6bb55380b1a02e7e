#pragma once
#include "platform/core/Ref.h"
#include "world/BaseExplosiveObject.h"

namespace Platform {
class AudioSource;
class Collider2D;
}  // namespace Platform

namespace Tumbleworks {

/// An aerial bomb: it whistles while it falls (until its first contact); Active sets it off at
/// once; a landing on its nose ("headCollider") harder than its threshold does too, a landing on
/// its side never.
class BombController : public BaseExplosiveObject {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BombController>& t);

    Platform::Ref<Platform::Collider2D> headCollider;
    Platform::Ref<Platform::AudioSource> soundFalling;

    void Awake() override;
    void OnEnable() override;
    void Active() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void Explosion(Platform::Vector2 posExplosion) override;

protected:
    virtual float HeadImpulse() const { return 3000; }
    virtual PrefabName EffectName() const { return PrefabName::TomahawkExplosion; }
};

/// The bigger bomb: its own blast effect and a harder nose.
class NuclearBombController : public BombController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<NuclearBombController>& t) { t.Base<BombController>(); }

protected:
    float HeadImpulse() const override { return 3550; }
    PrefabName EffectName() const override { return PrefabName::NuclearBombExplosion; }
};

}  // namespace Tumbleworks
