/*
 * Gives placed explosives a single blast per life, a restartable fuse and an activation that
 * survives a pause. Blast numbers are read once in Awake and scaled only when the blast goes off.
 * Both the blast and being swallowed set spent_ first and end in RemoveSelf, and OnEnable clears
 * the flag so a pooled object can explode again. An activation asked for during a pause is also
 * marked in the action table, and the resume event replays it through Active.
 */
#include "world/BaseExplosiveObject.h"

#include <cmath>

#include "framework/AudioMgr.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/SimplePool.h"
#include "framework/UltilsFuntion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision2D.h"
#include "platform/tween/Tweens.h"
#include "playfield/GameplayMgr.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void BaseExplosiveObject::DescribeType(ComponentTypeBuilder<BaseExplosiveObject>& t) { t.Base<BaseObjectController>(); }

void BaseExplosiveObject::Awake() {
    BaseObjectController::Awake();
    radiusEffect = ExplosionBlast::Para(objectID, 1);
    maxForceExplosion = ExplosionBlast::Para(objectID, 2);
    upwardForce = ExplosionBlast::Para(objectID, 3);
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents)
        resume_ = game->gameEvents->onResumeGame.Add([this] { OnResumeGame(); });
}

void BaseExplosiveObject::OnDestroy() {
    BaseObjectController::OnDestroy();
    // The event holds a callback that captures this object, so it has to be removed before the
    // object is gone.
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents) game->gameEvents->onResumeGame.Remove(resume_);
}

void BaseExplosiveObject::OnEnable() {
    BaseObjectController::OnEnable();
    isActived = false;
    spent_ = false;
}

void BaseExplosiveObject::OnDisable() {
    BaseObjectController::OnDisable();
    isActived = false;
}

bool BaseExplosiveObject::IsPaused() {
    GameMgr* game = GameMgr::instance;
    return game && game->generalVariables && game->generalVariables->isPauseGame;
}

void BaseExplosiveObject::Active() {
    BaseObjectController::Active();
    // Marked only while paused: OnResumeGame replays whatever mark it finds, so a mark set during
    // play would activate the object a second time.
    if (IsPaused()) dictStatusActions.Set(ActionObjectType::Active, true);
}

void BaseExplosiveObject::Deactive() {
    BaseObjectController::Deactive();
    if (IsPaused()) dictStatusActions.Set(ActionObjectType::Active, false);
}

void BaseExplosiveObject::OnResumeGame() {
    if (dictStatusActions.Get(ActionObjectType::Active)) Active();
    // Cleared after the call, so a mark set again inside Active, should the pause flag still be
    // up, does not last until the next resume.
    dictStatusActions.Set(ActionObjectType::Active, false);
}

// A mirrored object has a negative x scale; the absolute value keeps radius and forces positive.
float BaseExplosiveObject::BlastScale() const { return std::fabs(transform()->localScale().x); }

Vector2 BaseExplosiveObject::Position() const {
    Vector3 p = transform()->position();
    return {p.x, p.y};
}

void BaseExplosiveObject::Explosion(Vector2 posExplosion) {
    if (spent_) return;
    // Set before the blast is applied, so any call back into this object while others are being
    // hit returns at once.
    spent_ = true;
    float s = BlastScale();
    ExplosionBlast::SpawnEffect(explosionPrefab, posExplosion, s);
    // Radius and both forces scale, damage does not: at x scale -2 a radiusEffect of 3 reaches 6
    // units with unchanged damage.
    ExplosionBlast::Apply(gameObject(),
                          {posExplosion, radiusEffect * s, damage, maxForceExplosion * s, upwardForce * s},
                          ExplosionBlast::BodyRule::Own);
    RemoveSelf();
}

void BaseExplosiveObject::TakeDamage(float _damage, Vector2, SourceTakeDamage sourceTakeDamage) {
    // Ordinary blasts are ignored, so one explosive does not set off another through this method.
    // The negated comparison also refuses NaN, and exactly 100000 is not enough. When swallowed,
    // the object shows its effect but pushes and hurts nothing.
    if (sourceTakeDamage != SourceTakeDamage::Explosion || !(_damage > kSwallowDamage) || spent_) return;
    spent_ = true;
    ExplosionBlast::SpawnEffect(explosionPrefab, Position(), BlastScale());
    RemoveSelf();
}

void BaseExplosiveObject::RemoveSelf() {
    if (GameplayMgr* field = GameplayMgr::Current()) field->RemoveObjectToList(gameObject());
    // An object that is already inactive or being destroyed must not be handed to the pool again.
    if (gameObject()->activeSelf() && !gameObject()->IsDestroying()) SimplePool::Despawn(gameObject());
}

void BaseExplosiveObject::PlaySound(SoundID id) {
    if (GameMgr* game = GameMgr::instance; game && game->audioMgr) game->audioMgr->PlaySound(id, false);
}

void BaseExplosiveObject::StartFuse(TweenHandle& fuse, float seconds) {
    // Without this the earlier delay would keep running and could set off the blast before the new
    // time is up.
    KillFuse(fuse);
    fuse = Tweens::Delay(seconds, [this] { ExplodeHere(); }).BindTo(this);
}

void BaseExplosiveObject::KillFuse(TweenHandle& fuse) {
    Tweens::Kill(fuse);
    fuse = {};
}

float BaseExplosiveObject::LevelTurn(float rotation, float share) {
    // For rotation 350 and share 0.5, the remainder of -350 is 10, so the result is 355: it turns
    // on through 360 instead of back through 180. For rotation 90 the result is 45.
    float back = std::remainder(-rotation, 360.0f);  // in [-180, 180]
    return rotation + back * share;
}

bool BaseExplosiveObject::HitAbove(const Collision2D& collision, float threshold, const Collider2D* ownCollider) {
    // When no collider is named, a contact on any of the object's colliders counts.
    if (ownCollider && collision.otherCollider != ownCollider) return false;
    return UltilsFuntion::ComputeTotalImpulse(collision).Magnitude() > threshold;
}

}  // namespace Tumbleworks
