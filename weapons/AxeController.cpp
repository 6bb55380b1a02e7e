/*
 * Turns blade contacts into wounds and a single holding joint. Collisions that are not blade
 * contacts are dropped first, then BladeHit judges wounding by speed and sticking by isPierce.
 * That flag and fixedJoint describe one state, so a joint break and a pickup must both clear the
 * flag.
 */
#include "weapons/AxeController.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "weapons/MeleeHit.h"

using namespace Platform;

namespace Tumbleworks {

void AxeController::DescribeType(ComponentTypeBuilder<AxeController>& t) { t.Base<BaseObjectController>(); }

void AxeController::OnCollisionEnter2D(Collision2D& collision) {
    if (!MeleeHit::IsBladeContact(collision)) return;
    GameObject* other = MeleeHit::OtherOf(collision);
    Vector2 p = collision.contactCount() > 0 ? collision.GetContact(0).point : Vector2{};
    BladeHit(other, p, collision.relativeVelocity.Magnitude());
}

void AxeController::BladeHit(GameObject* other, Vector2 point, float relativeSpeed) {
    if (!other) return;
    if (relativeSpeed > kMinSpeed) MeleeHit::Wound(other, point, damage);
    // Speed plays no part here: a touch at 2 units/s does not wound but can still stick.
    if (!isPierce && MeleeHit::IsCanPierce(other)) {
        isPierce = true;
        fixedJoint = MeleeHit::Stick(gameObject(), other, kBreak);
    }
}

// Without this the axe could not stick again after being torn loose.
void AxeController::OnJointBreak2D(Joint2D*) { isPierce = false; }

void AxeController::HumanPickup(int layerHuman, IHumanController* humanScript) {
    BaseObjectController::HumanPickup(layerHuman, humanScript);
    if (FixedJoint2D* j = fixedJoint.Get(); j && !j->IsDestroying()) {
        // Disabling comes before Destroy so the joint stops holding the axe at once.
        j->SetEnabled(false);
        Engine::Get().Destroy(j);
    }
    fixedJoint = nullptr;
    isPierce = false;
}

void AxeController::FlipVerticle() {
    BaseObjectController::FlipVerticle();
    MeleeHit::FlipY(gameObject());
}

}  // namespace Tumbleworks
