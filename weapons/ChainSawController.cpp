/*
 * Switches a saw on and off by retagging the objects of its blade colliders, and hands collision
 * events to dictEffectTrigger, which holds the cuts in progress. Awake gathers the colliders
 * before it calls TurnOff, because both switches walk that list. Active and Deactive wrap the
 * switches with the status flag and the sound, and Clear ends by going through Deactive.
 */
#include "weapons/ChainSawController.h"

#include "framework/TagConfig.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void ChainSawController::DescribeType(ComponentTypeBuilder<ChainSawController>& t) { t.Base<BaseObjectController>(); }

void ChainSawController::Awake() {
    BaseObjectController::Awake();
    mAnimator = gameObject()->GetComponent<Animator>();
    soundActive = gameObject()->GetComponent<AudioSource>();
    FindSawColliders();
    TurnOff();
}

// Emptying the list first keeps a repeated call from adding the same colliders twice. A child that
// is missing or has no collider is skipped, so the list can hold fewer than three entries.
void ChainSawController::FindSawColliders() {
    sawColliders.clear();
    for (const char* name : {"saw", "saw_top", "saw_down"})
        if (Transform* child = transform()->Find(name))
            if (auto* c = child->gameObject()->GetComponent<Collider2D>()) sawColliders.emplace_back(c);
}

// The colliders are neither enabled nor disabled here; only the animator and the tag change.
void ChainSawController::TurnOn() {
    if (Animator* a = mAnimator.Get()) a->SetEnabled(true);
    for (auto& c : sawColliders)
        if (Collider2D* collider = c.Get()) collider->gameObject()->tag = TagConfig::Saw;
}

void ChainSawController::TurnOff() {
    if (Animator* a = mAnimator.Get()) a->SetEnabled(false);
    for (auto& c : sawColliders)
        if (Collider2D* collider = c.Get()) collider->gameObject()->tag = TagConfig::Untagged;
    // An off saw holds no cut: what rested against it stops losing health now.
    dictEffectTrigger.EndAll(gameObject());
}

void ChainSawController::Active() {
    BaseObjectController::Active();
    dictStatusActions.Set(ActionObjectType::Active, true);
    TurnOn();
    if (AudioSource* s = soundActive.Get()) s->Play();
}

void ChainSawController::Deactive() {
    BaseObjectController::Deactive();
    dictStatusActions.Set(ActionObjectType::Active, false);
    TurnOff();
    if (AudioSource* s = soundActive.Get()) s->Stop();
}

void ChainSawController::Clear() {
    BaseObjectController::Clear();
    Deactive();
}

// Ends the cuts directly instead of through TurnOff, so the blade tags are not touched by this
// step.
void ChainSawController::OnDisable() {
    BaseObjectController::OnDisable();
    dictEffectTrigger.EndAll(gameObject());
}

// The filter stands only at the entry: a contact that is not a saw's never starts a cut, while
// Stay and Exit pass every collision on to the table. Parameter 1 of this object is the tick
// period in seconds.
void ChainSawController::OnCollisionEnter2D(Collision2D& collision) {
    if (!SawCutTable::IsSawContact(collision)) return;
    dictEffectTrigger.Enter(collision, gameObject(), this, damage, WeaponUtil::ParaFloat(objectID, 1));
}

void ChainSawController::OnCollisionStay2D(Collision2D& collision) { dictEffectTrigger.Stay(collision); }

void ChainSawController::OnCollisionExit2D(Collision2D& collision) { dictEffectTrigger.Exit(collision, gameObject()); }

}  // namespace Tumbleworks
