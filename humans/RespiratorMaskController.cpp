/*
 * Fits the mask to a head through the human's ApplyAccessories and, if that succeeds, moves its
 * other sprites to the cup's sorting layer.
 */
#include "humans/RespiratorMaskController.h"

#include "humans/BaseBodyPartController.h"
#include "humans/HumanController.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

using namespace Platform;

namespace Tumbleworks {

void RespiratorMaskController::DescribeType(ComponentTypeBuilder<RespiratorMaskController>& t) {
    t.Base<BaseObjectController>();
}

void RespiratorMaskController::ApplyAccessoryToHuman(GameObject*, GameObject* _bodyPart, bool isApplyUsingMenu) {
    auto* part = _bodyPart ? _bodyPart->GetComponent<BaseBodyPartController>() : nullptr;
    HumanController* human = part ? part->humanController.Get() : nullptr;
    if (!human || part->bodyType != TargetBodyPartApply()) return;
    auto* cup = gameObject()->GetComponent<SpriteRenderer>();
    // Read before ApplyAccessories, which may change the cup's order; the old value is needed to
    // work out the offsets below.
    const int cupOrder = cup ? cup->sortingOrder : 0;
    isHumanHolding = human->ApplyAccessories(gameObject(), part, kOffset, isApplyUsingMenu);
    if (!isHumanHolding) return;
    targetApply = _bodyPart;
    // The strap and the filters keep their places around the cup, which now draws over the head.
    if (!cup) return;
    for (SpriteRenderer* r : gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) {
        if (r == cup || r->gameObject()->name == "highlight") continue;
        r->sortingLayerName = cup->sortingLayerName;
        // Keeps each sprite's distance from the cup: with a cup going from 5 to 20, a strap at 7
        // ends at 22.
        r->sortingOrder = cup->sortingOrder + (r->sortingOrder - cupOrder);
    }
}

}  // namespace Tumbleworks
