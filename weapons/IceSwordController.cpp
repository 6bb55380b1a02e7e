/*
 * Layers the ice effects over the sword base. Damage and the human effects come first and need no
 * piercing; the pierce test then decides whether the object is also held and given friction.
 */
#include "weapons/IceSwordController.h"

#include "platform/core/GameObject.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"
#include "playfield/IGeneralObject.h"

using namespace Platform;

namespace Tumbleworks {

void IceSwordController::DescribeType(ComponentTypeBuilder<IceSwordController>& t) { t.Base<SwordController>(); }

void IceSwordController::BladeContact(GameObject* other, Vector2 point) {
    if (!other) return;
    if (auto* d = other->GetComponent<IDamage>()) d->TakeDamage(damage, point, SourceTakeDamage::Trigger);
    if (auto* e = other->GetComponent<IEffectHuman>()) {
        e->BleedingEffect(point, 5, 0.6f);
        e->Freeze(nullptr);
    }
    auto* general = other->GetComponent<IGeneralObject>();
    if (!general || !general->IsCanPierce()) return;
    // A full dictSliderJoints or an object already held skips only the new hold; the friction
    // joint is still requested.
    if (static_cast<int>(dictSliderJoints.size()) < maxObjectPirce && !IsHeld(other))
        PieceTarget(other, ClampedStab(other, point, false));
    EnsureFrictionJoint(other, point);
}

}  // namespace Tumbleworks
