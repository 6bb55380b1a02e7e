/*
 * Fires a character's built-in gun, singly through Active or repeatedly through a hold loop. Each
 * tick of the loop passes the same delay gate as a single call, and an open gate leads to
 * SpawnBullet, which launches the projectile, applies the recoil, ejects the casing, plays
 * animation and sound, and stamps the time the gate compares with. Awake has to run first, since
 * it resolves the templates and child references the shot uses. The caller, an application pause
 * or destruction stops the loop.
 */
#include "weapons/BaseGunSeparateController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "framework/EnumNames.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "playfield/IBullet.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
constexpr float kLoopSlack = 0.001f;
constexpr float kMaxExtraWait = 0.3f;
// A loop period of zero would call back without end within one frame.
constexpr float kMinLoopPeriod = 0.01f;

template <class E>
E NamedValue(const nlohmann::json& j, const char* field) {
    // A value that is not a string ends like an unknown name: v stays empty and the exception
    // names the field.
    std::optional<E> v;
    if (j.is_string()) v = ParseEnumIgnoreCase<E>(j.get<std::string>());
    if (!v) throw std::invalid_argument(std::string(field) + ": not a known name: " + j.dump());
    return *v;
}
}  // namespace

void BaseGunSeparateController::DescribeType(ComponentTypeBuilder<BaseGunSeparateController>& t) {
    using G = BaseGunSeparateController;
    t.Property<nlohmann::json>(
        "ownerId", [](const G& g) { return nlohmann::json(EnumName(g.ownerId)); },
        [](G& g, const nlohmann::json& j) { g.ownerId = NamedValue<ObjectID>(j, "ownerId"); });
    t.Property<nlohmann::json>(
        "bulletPrefab", [](const G& g) { return nlohmann::json(EnumName(g.bulletName)); },
        [](G& g, const nlohmann::json& j) { g.bulletName = NamedValue<PrefabName>(j, "bulletPrefab"); });
    t.Property<nlohmann::json>(
        "shellsCasePrefab",
        [](const G& g) { return g.casingName ? nlohmann::json(EnumName(*g.casingName)) : nlohmann::json(""); },
        [](G& g, const nlohmann::json& j) {
            if (j.is_string() && j.get<std::string>().empty()) g.casingName.reset();
            else g.casingName = NamedValue<PrefabName>(j, "shellsCasePrefab");
        });
    t.Field("delaySpawnBullet", &G::delaySpawnBullet);
    t.Field("forceBack", &G::forceBack);
    t.Field("isSpawnShellBullet", &G::isSpawnShellBullet);
    t.Field("recoilOnCarrier", &G::recoilOnCarrier);
}

void BaseGunSeparateController::Awake() {
    trPointSpawnBullet = TransformExtension::FindTransformRecursive(transform(), "pointSpawnBullet");
    trPointSpawnShells = TransformExtension::FindTransformRecursive(transform(), "pointSpawnShells");
    if (Transform* muzzle = TransformExtension::FindTransformRecursive(transform(), "MuzzleParticle")) {
        particleMuzzle = muzzle->gameObject()->GetComponent<ParticleSystem>();
        defEulerMuzzle = muzzle->localEulerAngles();
    }
    if (Transform* p = trPointSpawnBullet.Get()) defEulerZPointSpawnbullet = p->localRotationZ();
    std::string who = gameObject()->name;
    bulletPrefab = WeaponUtil::LoadPrefab(bulletName, who);
    shellsCasePrefab = casingName ? WeaponUtil::LoadPrefab(*casingName, who) : nullptr;
    soundGunShot = gameObject()->GetComponent<AudioSource>();
    // Left empty when the carrier takes no recoil; SpawnBullet then skips the push whatever
    // forceBack holds.
    if (recoilOnCarrier) mRigidbody2D = gameObject()->GetComponentInParent<Rigidbody2D>();
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents)
        resumeToken_ = game->gameEvents->onResumeGame.Add([this] { OnResumeGame(); });
    lastTimeAttack = -2147483648.0f;
}

void BaseGunSeparateController::OnDestroy() {
    // The loop's callback captures this, as the resume handler does, so both are taken off here.
    StopHoldActive();
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents)
        game->gameEvents->onResumeGame.Remove(resumeToken_);
}

void BaseGunSeparateController::OnApplicationPause(bool paused) {
    // Nothing here restarts the loop when the application comes back; HoldActive has to be called
    // again.
    if (paused) StopHoldActive();
}

// World scale and not local, because the mirroring may sit on a parent within the character. A
// scale of 0 counts as facing left.
bool BaseGunSeparateController::FacingRight() const { return transform()->lossyScale().x > 0; }

void BaseGunSeparateController::Active() {
    // Unlike a placed gun, nothing is remembered in a pause: the character asks again.
    if (delaySpawnBullet < Time::time() - lastTimeAttack + gateSlack_) SpawnBullet();
}

void BaseGunSeparateController::SpawnBullet() {
    // Returning here or at the next check leaves lastTimeAttack as it was, so the gate stays open
    // for the next call.
    if (WeaponUtil::IsPaused()) return;
    Transform* point = trPointSpawnBullet.Get();
    if (!bulletPrefab || !point) return;  // reported when the template was loaded
    if (isMuzzleFlash)
        if (ParticleSystem* muzzle = particleMuzzle.Get()) muzzle->Play(true);
    // Rotation does not mirror with the scale: a character facing left turns the shot round.
    float angle = FacingRight() ? point->rotationZ() : point->rotationZ() + 180;
    Vector3 at = point->position();
    GameObject* bullet = SimplePool::Spawn(bulletPrefab, at, angle);
    bulletSpawnTemp = bullet;
    if (bullet)
        if (auto* b = bullet->GetComponent<IBullet>()) {
            Transform* carrier = transform()->parent();
            int excludeLayer = carrier ? carrier->gameObject()->layer() : -1;
            // The spawn angle already carries the direction, so only the size of the scale is
            // passed: a gun scaled -1 passes 1.
            b->StartMove(WeaponUtil::RowDamage(ownerId), std::fabs(transform()->localScale().x), excludeLayer,
                         {Ref<GameObject>(gameObject())});
        }
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->AddForceAtPosition(point->right() * -forceBack, {at.x, at.y});
    if (isSpawnShellBullet) WeaponUtil::EjectCasing(shellsCasePrefab, trPointSpawnShells.Get(), transform());
    if (auto* animator = gameObject()->GetComponent<Animator>()) animator->Play("Active", 0, 0);
    // Stamped even when the pool gave no projectile, so such a shot still costs the full delay.
    lastTimeAttack = Time::time();
    if (AudioSource* sound = soundGunShot.Get()) sound->Play();
    if (bullet) bullet->SetLayer(gameObject()->layer());
    ++shotsFired_;
}

void BaseGunSeparateController::HoldActive() {
    if (WeaponUtil::IsPaused()) return;
    // Ends a loop that is already running; otherwise two would fire side by side.
    Tweens::Kill(tweenHoldActive);
    float since = Time::time() - lastTimeAttack;
    // What is left of the delay since the last shot, so that letting go and holding again fires no
    // faster. With a delay of 0.5, a shot 0.2 s ago leaves 0.3 and one 0.6 s ago leaves 0.
    float first = delaySpawnBullet < since ? 0 : delaySpawnBullet - since;
    holdExtraWait_ = Random::Range(0.0f, std::nextafter(kMaxExtraWait, 0.0f));  // 0.3 itself excluded
    auto shot = [this] {
        gateSlack_ = kLoopSlack;
        Active();
        gateSlack_ = 0;
    };
    // OnStart gives the opening shot once the first wait is over, and the rest follow one period
    // apart. The extra wait is drawn once per hold, so a delay of 0.2 with an extra of 0.1 keeps a
    // steady 0.3. The loop runs on real time and may tick during a pause, when SpawnBullet fires
    // nothing.
    tweenHoldActive = Tweens::Delay(std::max(delaySpawnBullet + holdExtraWait_, kMinLoopPeriod), shot, TweenClock::Real)
                          .SetDelay(first)
                          .SetEase(Ease::Linear)
                          .SetLoops(-1)
                          .OnStart(shot)
                          .BindTo(this);
}

void BaseGunSeparateController::StopHoldActive() {
    Tweens::Kill(tweenHoldActive);
    tweenHoldActive = {};
}

void BaseGunSeparateController::UpdateMuzzleFlashRotation() {
    ParticleSystem* muzzle = particleMuzzle.Get();
    if (!muzzle) return;
    Vector3 e = defEulerMuzzle;
    // Added to the angles cached in Awake and not to the current ones, so repeated calls do not
    // keep turning the flash.
    if (!FacingRight()) e.y += 180;
    muzzle->transform()->SetLocalEulerAngles(e);
}

}  // namespace Tumbleworks
