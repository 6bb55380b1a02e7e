/*
 * Switches one saw's animator and blade tags together and passes its contacts to
 * dictEffectTrigger, which holds the cuts. Awake finds the blade parts and leaves the saw off;
 * TurnOn and TurnOff then change the state. The collision callbacks do not ask running_
 * themselves. Both TurnOff and disabling end the held cuts.
 */
#include "humans/ChainsawPartController.h"

#include "framework/TagConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void ChainsawPartController::DescribeType(ComponentTypeBuilder<ChainsawPartController>& t) {
    t.Field("damage", &ChainsawPartController::damage);
    t.Field("deltaTimeTakeDamage", &ChainsawPartController::deltaTimeTakeDamage);
}

void ChainsawPartController::Awake() {
    dictEffectTrigger.snowEffect = false;
    dictEffectTrigger.effectWithoutPoint = true;
    Transform* contain = transform()->Find("ContainSaw");
    // Without this child the animator and collider list stay empty, and TurnOn and TurnOff find no
    // blade to switch.
    if (!contain) {
        Log::Error("ChainsawPartController: " + gameObject()->name + " has no \"ContainSaw\"");
    } else {
        mAnimator = contain->gameObject()->GetComponent<Animator>();
        // A missing child or collider is passed over without a log line.
        for (const char* name : {"saw", "saw_top", "saw_down"})
            if (Transform* child = contain->Find(name))
                if (auto* c = child->gameObject()->GetComponent<Collider2D>()) sawColliders.emplace_back(c);
    }
    // Runs last, since it needs the colliders found above: the blades start untagged and the
    // animator stopped, whatever the template holds.
    TurnOff();
}

void ChainsawPartController::TurnOn() {
    running_ = true;
    if (Animator* a = mAnimator.Get()) a->SetEnabled(true);
    for (auto& c : sawColliders)
        if (Collider2D* collider = c.Get()) collider->gameObject()->tag = TagConfig::Saw;
}

void ChainsawPartController::TurnOff() {
    running_ = false;
    if (Animator* a = mAnimator.Get()) a->SetEnabled(false);
    for (auto& c : sawColliders)
        if (Collider2D* collider = c.Get()) collider->gameObject()->tag = TagConfig::Untagged;
    // A stopped saw holds no cut: what rests against it stops losing health now.
    dictEffectTrigger.EndAll(gameObject());
}

// The cuts end here at once, without waiting for an exit callback of each contact.
void ChainsawPartController::OnDisable() { dictEffectTrigger.EndAll(gameObject()); }

void ChainsawPartController::OnCollisionEnter2D(Collision2D& collision) {
    dictEffectTrigger.Enter(collision, gameObject(), this, damage, deltaTimeTakeDamage);
}

void ChainsawPartController::OnCollisionStay2D(Collision2D& collision) { dictEffectTrigger.Stay(collision); }

void ChainsawPartController::OnCollisionExit2D(Collision2D& collision) {
    dictEffectTrigger.Exit(collision, gameObject());
}

}  // namespace Tumbleworks
