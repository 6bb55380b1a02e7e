/*
 * Supplies the lava pool's reaction to an object touching it, choosing burning or damage by the
 * components found on that object, with the rest left to the water pool base.
 */
#include "world/LavaPoolController.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "playfield/IBodyPartController.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"
#include "playfield/IGeneralObject.h"

using namespace Platform;

namespace Tumbleworks {

void LavaPoolController::DescribeType(ComponentTypeBuilder<LavaPoolController>& t) { t.Base<WaterPoolController>(); }

void LavaPoolController::React(GameObject* other) {
    auto* effect = other->GetComponent<IEffectHuman>();
    // Both components are needed for this branch; a body part without the burn effect falls
    // through to the damage check.
    if (other->GetComponent<IBodyPartController>() && effect) {
        effect->StartBurn(nullptr);
    } else if (auto* damage = other->GetComponent<IDamage>()) {
        // The blow is reported at the object's own position, as no contact point is passed in.
        Vector3 p = other->transform()->position();
        damage->TakeDamage(kDamage, {p.x, p.y}, SourceTakeDamage::Trigger);
    }
    // A body part is set burning twice, as its own rule and as any burnable object.
    if (auto* general = other->GetComponent<IGeneralObject>()) general->StartBurn();
}

}  // namespace Tumbleworks
