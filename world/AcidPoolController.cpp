/*
 * Applies acid to one object by asking it for three separate abilities, so the same object can
 * die, take acid and stop burning in one call, or do none of these.
 */
#include "world/AcidPoolController.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "playfield/IBodyPartController.h"
#include "playfield/IEffectHuman.h"
#include "playfield/IGeneralObject.h"
#include "playfield/ILiveObject.h"

using namespace Platform;

namespace Tumbleworks {

void AcidPoolController::DescribeType(ComponentTypeBuilder<AcidPoolController>& t) { t.Base<WaterPoolController>(); }

void AcidPoolController::React(GameObject* other) {
    if (auto* live = other->GetComponent<ILiveObject>()) live->Dead();
    if (other->GetComponent<IBodyPartController>())
        if (auto* effect = other->GetComponent<IEffectHuman>()) {
            // The acid goes in at the part's own position, not at a contact point.
            Vector3 p = other->transform()->position();
            effect->InjectAcid({p.x, p.y});
        }
    if (auto* general = other->GetComponent<IGeneralObject>()) general->StopBurn();
}

}  // namespace Tumbleworks
