/*
 * Runs a turret's aim loop: a repeating tween calls Search to pick a target and compute the wanted
 * angle, and AimStep on its updates to turn the gun and fire through Active. The two share
 * trTarget, targetAngle and currentAngleGun. Enabling or unpinning starts the loop; disabling,
 * destroying, pinning or breaking kills it. Once isBreaked is set, the loop cannot be started
 * again and Active does nothing.
 */
#include "weapons/BaseTurretController.h"

#include <cmath>

#include "framework/LayermaskConfig.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IBullet.h"
#include "playfield/ILiveObject.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
constexpr float kSearchPeriod = 0.3f;
// Fraction of the remaining angle covered per step, so the turn slows as it nears the aim: a gap
// of 90 degrees becomes 81, then 72.9.
constexpr float kAimStep = 0.1f;

bool IsHumanLayer(int layer) {
    for (int l : LayermaskConfig::layerTeamHuman)
        if (l == layer) return true;
    return false;
}
}  // namespace

void BaseTurretController::DescribeType(ComponentTypeBuilder<BaseTurretController>& t) { t.Base<BaseGunController>(); }

void BaseTurretController::Awake() {
    BaseGunController::Awake();
    // Parameter 3 of the object's table is the search radius; parameter 4, read below, is the full
    // health.
    radiusAutoAttack = WeaponUtil::ParaFloat(objectID, 3);
    soundGunShot = gameObject()->GetComponent<AudioSource>();
    if (Transform* effect = TransformExtension::FindTransformRecursive(transform(), "breakEffect")) {
        breakEffect = effect->gameObject();
        effect->gameObject()->SetActive(false);
    }
    currentHealth = maxHealth = WeaponUtil::ParaFloat(objectID, 4);
    trGun = TransformExtension::FindTransformRecursive(transform(), "containGun");
    if (Transform* gun = trGun.Get()) animatorGun = gun->gameObject()->GetComponent<Animator>();
}

// Without a casing name the template is cleared to null, and Active passes that null on to
// EjectCasing.
void BaseTurretController::LoadTurretTemplates(PrefabName bullet, std::optional<PrefabName> casing) {
    bulletPrefab = WeaponUtil::LoadPrefab(bullet, gameObject()->name);
    shellsCasePrefab = casing ? WeaponUtil::LoadPrefab(*casing, gameObject()->name) : nullptr;
}

void BaseTurretController::OnEnable() {
    BaseGunController::OnEnable();
    StartAutoAttack();
}

void BaseTurretController::OnDisable() {
    Tweens::Kill(tweenAutoAttack);
    tweenAutoAttack = {};
    BaseGunController::OnDisable();
}

void BaseTurretController::OnDestroy() {
    Tweens::Kill(tweenAutoAttack);
    BaseGunController::OnDestroy();
}

void BaseTurretController::CreateMainHighlightObject() {
    for (SpriteRenderer* r : gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) {
        // An object already named "highlight" is passed over, so it gets no highlight sprite of
        // its own.
        if (r->gameObject()->name == "highlight") continue;
        if (GameObject* h = CreateHighLightSprite(r)) {
            h->SetActive(false);
            otherHightLights.push_back(Ref<GameObject>(h));
        }
    }
}

void BaseTurretController::ShowHighLight(Color colorOverlay) {
    BaseGunController::ShowHighLight(colorOverlay);
    for (auto& h : otherHightLights)
        if (GameObject* g = h.Get()) {
            g->SetActive(true);
            if (auto* r = g->GetComponent<SpriteRenderer>()) r->color = colorOverlay;
        }
}

void BaseTurretController::HideHighLight() {
    BaseGunController::HideHighLight();
    for (auto& h : otherHightLights)
        if (GameObject* g = h.Get()) g->SetActive(false);
}

void BaseTurretController::Active() {
    // A refused shot leaves lastTimeAttack alone, so a shot held back by a pause is still due
    // afterwards.
    if (isBreaked || WeaponUtil::IsPaused()) return;
    if (ParticleSystem* muzzle = particleMuzzle.Get()) muzzle->Play(true);
    Transform* point = trPointSpawnBullet.Get();
    if (point && bulletPrefab) {
        Vector3 at = point->position();
        if (GameObject* bullet = SimplePool::Spawn(bulletPrefab, at, point->rotationZ()))
            if (auto* b = bullet->GetComponent<IBullet>()) {
                int layer = gameObject()->layer();
                // The absolute scale keeps the size positive when the turret is mirrored. A turret
                // on a human team layer passes that layer on; otherwise the bullet gets -1.
                b->StartMove(damage, std::fabs(transform()->localScale().x), IsHumanLayer(layer) ? layer : -1, {});
            }
        // Recoil pushes against the firing direction at the muzzle rather than the body's centre,
        // so it can also spin the turret.
        if (Rigidbody2D* body = mRigidbody2D.Get()) body->AddForceAtPosition(point->right() * -forceBack, {at.x, at.y});
    }
    WeaponUtil::EjectCasing(shellsCasePrefab, trPointSpawnShells.Get(), transform());
    // Restarts the cooldown that AimStep measures, even when no bullet could be spawned.
    lastTimeAttack = Time::time();
    if (AudioSource* sound = soundGunShot.Get()) sound->Play();
    if (Animator* anim = animatorGun.Get()) anim->Play("Attack", 0, 0);
    ++shotsFired_;
}

// The hit point and the source are ignored; the amount alone counts. Health may drop below zero,
// and further hits then call BreakGun again, which copes with repeats.
void BaseTurretController::TakeDamage(float amount, Vector2, SourceTakeDamage) {
    currentHealth -= amount;
    if (currentHealth <= 0) BreakGun();
}

void BaseTurretController::SetHealth(float value) {
    currentHealth = value;
    if (currentHealth <= 0) BreakGun();
}

void BaseTurretController::BreakGun() {
    // Tested before MarkBroken sets the flag, so a second call brings no second explosion.
    if (!isBreaked) {
        Tweens::Kill(tweenAutoAttack);
        tweenAutoAttack = {};
        if (auto blast = WeaponUtil::LoadPrefab(PrefabName::PetrolBombExplosion, gameObject()->name))
            SimplePool::Spawn(blast, transform()->position(), 0);
    }
    MarkBroken();
}

// Does not stop the aim loop itself: BreakGun and SetParasObject kill the tween alongside this
// call.
void BaseTurretController::MarkBroken() {
    if (isBreaked) return;
    isBreaked = true;
    if (GameObject* effect = breakEffect.Get()) effect->SetActive(true);
}

void BaseTurretController::Pin(bool isPin) {
    BaseGunController::Pin(isPin);
    if (isPin) {
        Tweens::Kill(tweenAutoAttack);
        tweenAutoAttack = {};
    } else {
        StartAutoAttack();
    }
}

void BaseTurretController::StartAutoAttack() {
    if (isBreaked) return;
    // Kills a running loop first, since enabling and unpinning can both arrive here and two loops
    // would turn and fire the gun twice as often.
    Tweens::Kill(tweenAutoAttack);
    tweenAutoAttack = Tweens::Delay(kSearchPeriod, [this] { Search(); })
                          .SetEase(Ease::Linear)
                          .SetLoops(-1)
                          .OnUpdate([this] { AimStep(); })
                          .BindTo(this);
}

bool BaseTurretController::AimLoopRunning() const { return Tweens::IsPlaying(tweenAutoAttack); }

float BaseTurretController::AimAngle(Vector2 d) const {
    float a = AngleFromRight(d);
    // A turret facing left is mirrored, so its gun's zero points left. A target up and to the left
    // at 135 degrees becomes -45. A scale of exactly zero counts as facing left.
    if (!(transform()->localScale().x > 0)) a -= 180;
    return a;
}

void BaseTurretController::Search() {
    GameplayMgr* field = GameplayMgr::Current();
    Transform* target =
        field ? field->FindNearestLiveObject(transform(), SearchRadius(), nullptr, TeamLivingType::None, true)
              : nullptr;
    // Stored even when null, which stops AimStep from firing at once. targetAngle keeps its last
    // value unless OnNoTarget changes it.
    trTarget = target;
    if (!target) {
        OnNoTarget();
        return;
    }
    auto* live = target->gameObject()->GetComponent<ILiveObject>();
    // A living target gives a random point of its body, so successive searches may aim differently
    // at a target standing still. Between searches the gun keeps turning to the last angle found.
    Vector3 p = live ? live->GetRandomPosBody() : target->position();
    Vector3 here = transform()->position();
    targetAngle = LimitAngle(AimAngle({p.x - here.x, p.y - here.y}));
}

void BaseTurretController::AimStep() {
    bool hasTarget = static_cast<bool>(trTarget.Get());
    if (!hasTarget && !TurnsWithoutTarget()) return;
    // Fires when the cooldown has passed and the gap is strictly below the tolerance. The test
    // precedes the turn, so it judges the angle left by the previous step: from a gap of 10 with
    // tolerance 5, seven steps leave about 4.78 and the eighth call may fire.
    if (hasTarget && delaySpawnBullet < Time::time() - lastTimeAttack &&
        std::fabs(currentAngleGun - targetAngle) < FireTolerance())
        Active();
    currentAngleGun += (targetAngle - currentAngleGun) * kAimStep;
    if (Transform* gun = trGun.Get()) gun->SetRotationZ(currentAngleGun);
}

// The order is the save format: SetParasObject reads these values back by index, so both must
// change together.
std::vector<ParaValue> BaseTurretController::GetParasObject() {
    return {isBreaked, currentHealth, currentAngleGun, targetAngle};
}

void BaseTurretController::SetParasObject(const std::vector<std::string>& paras, const ModelObjectData&) {
    // Saved groups are outside input: a value that does not read leaves its field as it is.
    auto number = [&](size_t i, const char* what) -> std::optional<float> {
        // A shorter group is accepted without a warning; the fields it lacks keep their values.
        if (i >= paras.size()) return std::nullopt;
        std::optional<float> v = Invariant::ParseFloat(paras[i]);
        if (!v || !std::isfinite(*v)) {
            Log::Warning("BaseTurretController: saved " + std::string(what) + " of " + gameObject()->name +
                         " refused: \"" + paras[i] + "\"");
            return std::nullopt;
        }
        return v;
    };
    if (!paras.empty()) {
        std::optional<bool> broken = Invariant::ParseBool(paras[0]);
        if (!broken)
            Log::Warning("BaseTurretController: saved state of " + gameObject()->name + " refused: \"" + paras[0] +
                         "\"");
        else if (*broken) {
            // Marks the turret without BreakGun, so loading a wreck causes no explosion. It must
            // come before SetHealth below: a saved health of zero or less calls BreakGun, which
            // then finds the flag set and skips the blast.
            MarkBroken();
            Tweens::Kill(tweenAutoAttack);
            tweenAutoAttack = {};
        }
    }
    if (auto v = number(1, "health")) SetHealth(*v);
    if (auto v = number(2, "gun angle")) currentAngleGun = *v;
    if (auto v = number(3, "aim")) targetAngle = *v;
}

}  // namespace Tumbleworks
