/*
 * Switches a carried saw by tagging its blade objects as Saw or Untagged, and passes the carrier's
 * collision events to a shared cut table. Awake gathers the blades and leaves the saw off until
 * TurnOn. Damage and tick must be set before a contact begins, since they are handed to the table
 * on entry.
 */
#include "weapons/BaseSawSeparate.h"

#include "framework/TagConfig.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void BaseSawSeparate::DescribeType(ComponentTypeBuilder<BaseSawSeparate>& t) {
    t.Field("damage", &BaseSawSeparate::damage);
    t.Field("delayTakeDamage", &BaseSawSeparate::delayTakeDamage);
}

void BaseSawSeparate::Awake() {
    mAnimator = gameObject()->GetComponent<Animator>();
    soundActive = gameObject()->GetComponent<AudioSource>();
    // A template may lack some of these children or their colliders; those are skipped, so the
    // list holds between zero and four blades.
    for (const char* name : {"saw", "saw_top", "saw_down", "saw_verticle"})
        if (Transform* child = transform()->Find(name))
            if (auto* c = child->gameObject()->GetComponent<Collider2D>()) sawColliders.emplace_back(c);
    // Runs last because it needs the animator, sound and blade list found above.
    TurnOff();
}

void BaseSawSeparate::OnDisable() { dictEffectTrigger.EndAll(gameObject()); }

void BaseSawSeparate::SetSawPara(float _damage, float delayTakedamage) {
    damage = _damage;
    delayTakeDamage = delayTakedamage;
}

void BaseSawSeparate::TurnOn() {
    if (Animator* a = mAnimator.Get()) a->SetEnabled(true);
    for (auto& c : sawColliders)
        if (Collider2D* collider = c.Get()) collider->gameObject()->tag = TagConfig::Saw;
    if (AudioSource* s = soundActive.Get()) s->Play();
}

void BaseSawSeparate::TurnOff() {
    if (Animator* a = mAnimator.Get()) a->SetEnabled(false);
    for (auto& c : sawColliders)
        if (Collider2D* collider = c.Get()) collider->gameObject()->tag = TagConfig::Untagged;
    if (AudioSource* s = soundActive.Get()) s->Stop();
    // Untagging the blades does not touch cuts already in the table, so they are ended here
    // explicitly.
    dictEffectTrigger.EndAll(gameObject());
}

void BaseSawSeparate::InheritOnCollisionEnter2D(Collision2D& collision) {
    dictEffectTrigger.Enter(collision, gameObject(), this, damage, delayTakeDamage);
}

void BaseSawSeparate::InheritOnCollisionStay2D(Collision2D& collision) { dictEffectTrigger.Stay(collision); }

void BaseSawSeparate::InheritOnCollisionExit2D(Collision2D& collision) {
    dictEffectTrigger.Exit(collision, gameObject());
}

}  // namespace Tumbleworks
