/*
 * Filters collisions down to a living human's body part, then hands that human the chair's
 * rigidbody and sitting point; isCanSit closes after one request until OnEnable.
 */
#include "world/ChairBusController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "playfield/IBodyPartController.h"
#include "playfield/IHumanController.h"

using namespace Platform;

namespace Tumbleworks {

namespace {
constexpr float kScaleHuman = 0.8f;
}

void ChairBusController::OnEnable() {
    VehiclePart::OnEnable();
    isCanSit = true;
}

void ChairBusController::OnCollisionEnter2D(Collision2D& collision) {
    Collider2D* other = collision.collider;
    if (!other) return;
    auto* part = other->gameObject()->GetComponent<IBodyPartController>();
    if (!part || part->IsParentDied()) return;
    ApplyHumanSit(*part);
}

void ChairBusController::ApplyHumanSit(IBodyPartController& partTrigger) {
    if (!isCanSit) return;
    // Cleared before the lookups below, so a chair with no "pointSit" child is used up as well.
    isCanSit = false;
    IHumanController* human = partTrigger.GetHumanController();
    Transform* point = nullptr;
    // Only direct children are searched, and the last match wins since the loop runs on.
    for (int i = 0; i < transform()->childCount(); ++i)
        if (transform()->GetChild(i)->gameObject()->name == "pointSit") point = transform()->GetChild(i);
    if (human && point) human->ApplyToChair(mRigidbody2D.Get(), point, kScaleHuman);
}

}  // namespace Tumbleworks
