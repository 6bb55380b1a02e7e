/*
 * Spins a staff under its own power and makes it strike what it touches. AutoAttack switches the
 * status entry, the trails and the sound together, Update then holds the spin speed, and
 * OnCollisionEnter2D deals the push and the damage while the staff spins. Awake also subscribes to
 * the game's pause and resume events so that the sound follows them, and OnDestroy has to undo
 * that.
 */
#include "weapons/WukongStaffController.h"

#include <cmath>

#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/TransformExtension.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/IDamage.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void WukongStaffController::DescribeType(ComponentTypeBuilder<WukongStaffController>& t) {
    t.Base<BaseObjectController>();
}

void WukongStaffController::Awake() {
    BaseObjectController::Awake();
    angularVelocityActive = WeaponUtil::ParaFloat(objectID, 1);
    forceTrigger = WeaponUtil::ParaFloat(objectID, 2);
    // A trail that is not found leaves its reference empty, which ShowTrails accepts.
    for (auto [name, ref] : {std::pair{"trailHead1", &goTrailHead1}, std::pair{"trailHead2", &goTrailHead2}})
        if (Transform* t = TransformExtension::FindTransformRecursive(transform(), name)) *ref = t->gameObject();
    ShowTrails(false);
    soundActive = gameObject()->GetComponent<AudioSource>();
    dictStatusActions.Set(ActionObjectType::AutoAttack, false);
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents) {
        pauseToken_ = game->gameEvents->onPauseGame.Add([this] {
            if (AudioSource* sound = soundActive.Get()) sound->Stop();
        });
        resumeToken_ = game->gameEvents->onResumeGame.Add([this] {
            // Pausing stops the sound in any case, but resuming restarts it only for a staff that
            // is spinning.
            if (AudioSource* sound = soundActive.Get(); sound && IsSpinning()) sound->Play();
        });
    }
}

void WukongStaffController::OnDestroy() {
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents) {
        // The handlers hold a bare pointer to this object, so leaving them subscribed would let a
        // later pause call into a destroyed staff.
        game->gameEvents->onPauseGame.Remove(pauseToken_);
        game->gameEvents->onResumeGame.Remove(resumeToken_);
    }
    BaseObjectController::OnDestroy();
}

void WukongStaffController::ShowTrails(bool show) {
    for (GameObject* trail : {goTrailHead1.Get(), goTrailHead2.Get()})
        if (trail) trail->SetActive(show);
}

void WukongStaffController::Update() {
    if (!IsSpinning()) return;
    // Set again on every update, so that collisions and friction cannot wear the spin down.
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetAngularVelocity(angularVelocityActive);
}

void WukongStaffController::OnCollisionEnter2D(Collision2D& collision) {
    if (!IsSpinning() || collision.contactCount() == 0) return;
    const ContactPoint2D& first = collision.GetContact(0);
    // The impulse goes against the contact normal: with normal (0, 1) and a force of 5 the other
    // body gets (0, -5). An object without a body is not pushed but can still take damage.
    if (collision.rigidbody) collision.rigidbody->AddForce(first.normal * -forceTrigger, ForceMode2D::Impulse);
    GameObject* other = collision.gameObject;
    if (auto* hit = other ? other->GetComponent<IDamage>() : nullptr)
        hit->TakeDamage(damage, first.point, SourceTakeDamage::Trigger);
}

void WukongStaffController::AutoAttack(bool isActive) {
    dictStatusActions.Set(ActionObjectType::AutoAttack, isActive);
    ShowTrails(isActive);
    AudioSource* sound = soundActive.Get();
    if (isActive) {
        if (sound) sound->Play();
        return;
    }
    if (Rigidbody2D* body = mRigidbody2D.Get()) {
        // Drops the whole turns gathered while spinning without changing the pose: 1090 degrees
        // becomes 10, and -730 becomes -10.
        body->SetRotation(std::fmod(body->rotation(), 360.0f));
        body->SetAngularVelocity(0);
    }
    if (sound) sound->Stop();
}

void WukongStaffController::HumanDrop() {
    BaseObjectController::HumanDrop();
    dictStatusActions.Set(ActionObjectType::AutoAttack, false);
}

}  // namespace Tumbleworks
