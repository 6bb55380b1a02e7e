/*
 * Keeps a continuous beam alive with one endless tween and two raycasts. Each tween update redraws
 * the beam to what stands in its way, and each completed loop casts again to deal damage. Active
 * starts that tween; Deactive and OnDisable kill it. The Active status is recorded even during a
 * pause, and OnResumeGame reads it to replay whichever switch was asked for last.
 */
#include "weapons/OpticBlastController.h"

#include <cmath>

#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/LayermaskConfig.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/tween/Tweens.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
// Floor for the damage period in seconds, so that a zero parameter cannot make the endless loop
// complete without time passing.
constexpr float kMinTick = 0.01f;
}  // namespace

void OpticBlastController::DescribeType(ComponentTypeBuilder<OpticBlastController>& t) { t.Base<BaseWornBlaster>(); }

void OpticBlastController::Awake() {
    BaseWornBlaster::Awake();
    trLaser = RequireChild("laser");
    particleEnd = RequireChild("particleEnd");
    particleHead = RequireChild("particleHead");
    delayTakeDamage = WeaponUtil::ParaFloat(objectID, 1);
    maxDistance = WeaponUtil::ParaFloat(objectID, 2);
    soundLaserLoop = gameObject()->GetComponent<AudioSource>();
    // The callback captures this object, so the token is kept for OnDestroy to remove it.
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents)
        resumeToken_ = game->gameEvents->onResumeGame.Add([this] { OnResumeGame(); });
}

void OpticBlastController::OnEnable() {
    if (Transform* laser = trLaser.Get()) laser->gameObject()->SetActive(false);
}

void OpticBlastController::OnDisable() {
    BaseWornBlaster::OnDisable();
    Tweens::Kill(tweenTakeDamage);
    tweenTakeDamage = {};
    if (AudioSource* sound = soundLaserLoop.Get()) sound->Stop();
}

void OpticBlastController::OnDestroy() {
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents)
        game->gameEvents->onResumeGame.Remove(resumeToken_);
    BaseWornBlaster::OnDestroy();
}

void OpticBlastController::Active() {
    if (IsBroken()) return;
    if (AudioSource* sound = soundLaserLoop.Get()) sound->Play();
    // Recorded before the pause check: a call made during a pause goes no further, and
    // OnResumeGame needs the status to call Active again.
    dictStatusActions.Set(ActionObjectType::Active, true);
    if (WeaponUtil::IsPaused()) return;
    trLaser->gameObject()->SetActive(true);
    // The resume may repeat Active while a loop still runs; a second loop would double the damage.
    Tweens::Kill(tweenTakeDamage);
    tweenTakeDamage = Tweens::Delay(std::max(delayTakeDamage, kMinTick), [this] { TakeDamageTick(); })
                          .SetEase(Ease::Linear)
                          .SetLoops(-1)
                          .OnUpdate([this] { UpdateLaser(); })
                          .BindTo(this);
    // Sizes the beam at once, so it does not show the length of its last use until the first tween
    // update.
    UpdateLaser();
}

void OpticBlastController::Deactive() {
    // Cleared ahead of the guards, so a switch-off asked during a pause still reaches
    // OnResumeGame.
    dictStatusActions.Set(ActionObjectType::Active, false);
    if (IsBroken() || WeaponUtil::IsPaused()) return;
    Tweens::Kill(tweenTakeDamage);
    tweenTakeDamage = {};
    trLaser->gameObject()->SetActive(false);
    if (AudioSource* sound = soundLaserLoop.Get()) sound->Stop();
}

void OpticBlastController::OnResumeGame() {
    if (dictStatusActions.Get(ActionObjectType::Active)) Active();
    else Deactive();
}

void OpticBlastController::Resize(float _scale) {
    BaseWornBlaster::Resize(_scale);
    for (Transform* t : {particleHead.Get(), particleEnd.Get()})
        if (t) t->SetLocalScale({_scale, _scale, _scale});
}

void OpticBlastController::Clear() {
    BaseWornBlaster::Clear();
    Deactive();
}

// A mirrored parent does not turn the rotation's right axis, so a negative x scale reverses it
// here: right (1, 0) at scale -1 gives (-1, 0).
Vector2 OpticBlastController::LaserDirection() {
    Vector2 right = trLaser->right();
    return transform()->lossyScale().x > 0 ? right : right * -1.0f;
}

void OpticBlastController::TakeDamageTick() {
    if (IsBroken()) return;
    Vector3 o = trLaser->position();
    // Only layers in the mask are met here, while UpdateLaser casts without a mask, so the two
    // rays can stop at different colliders.
    RaycastHit2D hit = Physics2D::Raycast({o.x, o.y}, LaserDirection(), maxDistance, LayermaskConfig::maskCanSelect);
    if (!hit || IsWearerLayer(hit.collider->gameObject())) return;
    Vector2 push = transform()->right() * (transform()->lossyScale().x > 0 ? kForceHit : -kForceHit);
    StrikeHit(hit, damage, true, push, false);
    ++hits_;
}

void OpticBlastController::UpdateLaser() {
    if (IsBroken()) return;
    Vector3 o3 = trLaser->position();
    Vector2 origin{o3.x, o3.y};
    RaycastHit2D hit = Physics2D::Raycast(origin, LaserDirection(), maxDistance);
    float sy = std::fabs(transform()->lossyScale().y);
    if (sy <= 0) return;
    bool reached = hit && !IsWearerLayer(hit.collider->gameObject());
    float length = reached ? Vector2::Distance(origin, hit.point) : maxDistance;
    Vector3 s = trLaser->localScale();
    // The root's scale multiplies the local one, so it is divided out: a length of 6 under a root
    // y scale of 2 needs a local x of 3. The zero check above protects this division.
    trLaser->SetLocalScale({length / sy, s.y, s.z});
    particleEnd->gameObject()->SetActive(reached);
    if (reached) particleEnd->SetPosition({hit.point.x, hit.point.y, o3.z});
}

}  // namespace Tumbleworks
