/*
 * Fires an instant ray instead of a projectile and draws it with one particle. Active lets the
 * base run first and then calls Lightning, which casts from the particle's position, applies
 * damage, blood, sparks and a push to what it meets, and stretches the particle to fit. HoldActive
 * repeats Active from a tween until StopHoldActive or an application pause kills it. The side the
 * gun faces is the sign of its x scale, so Awake, Flip and ForceSetScale each finish with
 * TurnLightning.
 */
#include "weapons/TeslaGunController.h"

#include <algorithm>
#include <cmath>

#include "framework/TransformExtension.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"
#include "playfield/IGeneralObject.h"
#include "weapons/BulletHitMaterial.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
// Floor for the repeat period in HoldActive: a delaySpawnBullet of 0 still gives a loop of 0.01 s.
constexpr float kMinLoopPeriod = 0.01f;
constexpr float kPush = 300;

// Differs from the projectiles' for fabric (nothing) and snow (no sound).
const BulletHitMaterial::Row kSparks[] = {
    {MaterialType::Meat, PrefabName::BloodSpark, std::nullopt},
    {MaterialType::Plastic, PrefabName::PlasticSpark, std::nullopt},
    {MaterialType::Wood, PrefabName::WoodSpark, SoundID::WallHit},
    {MaterialType::Metal, PrefabName::MetalSpark, SoundID::SteelHit},
    {MaterialType::Concrete, PrefabName::BrickSpark, SoundID::WallHit},
    {MaterialType::Snow, PrefabName::SnowSpark, std::nullopt},
};
}  // namespace

void TeslaGunController::DescribeType(ComponentTypeBuilder<TeslaGunController>& t) { t.Base<BaseGunController>(); }

void TeslaGunController::Awake() {
    BaseGunController::Awake();
    soundGunShot = gameObject()->GetComponent<AudioSource>();
    if (Transform* t = TransformExtension::FindTransformRecursive(transform(), "Lightning"))
        particleLightning = t->gameObject()->GetComponent<ParticleSystem>();
    // The reach before scaling. It is 0 when the item has no row or the text is no number, and the
    // ray then has no length.
    radiusAttack = WeaponUtil::ParaFloat(objectID, 3);
    TurnLightning();
}

void TeslaGunController::Active() {
    BaseGunController::Active();  // records the shot during a pause
    if (WeaponUtil::IsPaused()) return;
    Lightning();
}

void TeslaGunController::Lightning() {
    ParticleSystem* bolt = particleLightning.Get();
    if (!bolt) return;
    float sx = transform()->localScale().x;
    float scale = std::fabs(sx);
    Vector3 o3 = bolt->transform()->position();
    Vector2 origin{o3.x, o3.y};
    Vector2 dir = transform()->right();
    // The direction has to be negated by hand for a mirrored gun, since the sign of the scale is
    // not part of the rotation.
    if (!(sx > 0)) dir = dir * -1.0f;
    hitResult = Physics2D::Raycast(origin, dir, radiusAttack * scale);
    GameObject* hit = hitResult ? hitResult.transform->gameObject() : nullptr;
    // While the gun is held, a hit on its own layer counts as a miss: the bolt is drawn at full
    // reach and nothing is hurt.
    if (!hit || (isHumanHolding && hit->layer() == gameObject()->layer())) {
        bolt->startSizeYMultiplier = defSizeYParticle * radiusAttack / lenghtLightning;
    } else {
        Vector2 p = hitResult.point;
        Vector2 d{p.x - origin.x, p.y - origin.y};
        float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Dividing by the scale makes this agree with the miss case. With a reach of 6 and a scale
        // of 1.5, a hit at distance 9 gives 9 * 0.85 / (2 * 1.5) = 2.55, and a miss gives 0.85 * 6
        // / 2 = 2.55.
        bolt->startSizeYMultiplier = length * defSizeYParticle / (lenghtLightning * std::max(scale, 1e-6f));
        if (auto* target = hit->GetComponent<IDamage>())
            target->TakeDamage(damage * scale, p, SourceTakeDamage::Bullet);
        // Plastic people do not bleed; a body part's material says which it is.
        auto* general = hit->GetComponent<IGeneralObject>();
        if (auto* human = hit->GetComponent<IEffectHuman>();
            human && !(general && general->GetMaterialObject() == MaterialType::Plastic))
            human->BleedingEffect(p, 4, 0.9f);
        BulletHitMaterial::Show(BulletHitMaterial::Lookup(hit, kSparks), p);
        // A hit at the origin itself has no direction, so it gets no push and the division by zero
        // is avoided. Otherwise the push is kPush at any distance.
        if (Rigidbody2D* body = hitResult.rigidbody; body && length > 0)
            body->AddForceAtPosition(Vector2{d.x / length, d.y / length} * kPush, p);
    }
    bolt->Play(true);
    ++boltsFired_;
}

void TeslaGunController::HoldActive() {
    // Ending the earlier loop first keeps a repeated call from doubling the rate of fire.
    Tweens::Kill(tweenHoldActive);
    tweenHoldActive = Tweens::Delay(
                          std::max(delaySpawnBullet, kMinLoopPeriod), [this] { Active(); }, TweenClock::Real)
                          .SetEase(Ease::Linear)
                          .SetLoops(-1)
                          .OnStart([this] { Active(); })
                          .BindTo(this);
}

void TeslaGunController::StopHoldActive() {
    Tweens::Kill(tweenHoldActive);
    tweenHoldActive = {};
}

void TeslaGunController::OnApplicationPause(bool paused) {
    if (paused) StopHoldActive();
}

void TeslaGunController::Flip() {
    BaseGunController::Flip();
    TurnLightning();
}

void TeslaGunController::ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) {
    BaseGunController::ForceSetScale(pivotXGreaterZero, pivotYGreaterZero);
    TurnLightning();
}

void TeslaGunController::Resize(float scale) {
    BaseGunController::Resize(scale);
    if (ParticleSystem* bolt = particleLightning.Get()) {
        float s = std::fabs(transform()->localScale().x);
        // Only the magnitude is passed on; the facing is left to the rotation set in
        // TurnLightning.
        bolt->transform()->SetLocalScale({s, s, s});
    }
}

// Turns the particle to the side the gun faces. A scale of exactly 0 counts as mirrored, as it
// does in Lightning.
void TeslaGunController::TurnLightning() {
    if (ParticleSystem* bolt = particleLightning.Get())
        bolt->transform()->SetLocalEulerAngles(transform()->localScale().x > 0 ? Vector3{90, 90, -90}
                                                                               : Vector3{-90, 90, -90});
}

}  // namespace Tumbleworks
