/*
 * Pulls nearby bodies towards the item for as long as it is enabled. Enabling starts an endless
 * tween that serves as a frame clock for PullStep, and disabling kills it. Each step gathers the
 * colliders again and counts afresh how many hinged parts of each human it has pulled.
 */
#include "world/PullItemController.h"

#include <algorithm>

#include "framework/LayermaskConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "playfield/IBodyPartController.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void PullItemController::DescribeType(ComponentTypeBuilder<PullItemController>& t) {
    t.Base<BasePowerItemController>();
}

void PullItemController::Awake() {
    BasePowerItemController::Awake();
    forceAttract = ExplosionBlast::Para(objectID, 2);
}

void PullItemController::OnEnable() { StartAttrack(); }

void PullItemController::OnDisable() { StopAttrack(); }

void PullItemController::StartAttrack() {
    // Stopping first keeps a repeated start from leaving two loops that would double the pull.
    StopAttrack();
    pulledParts_.clear();
    // The counted values go nowhere; the tween exists for its update callback.
    tweenAttract = Tweens::Int(1, 10, 0.5f, [](int) {})
                       .SetEase(Ease::Linear)
                       .SetLoops(-1)
                       .OnUpdate([this] { PullStep(); })
                       .BindTo(this);
}

void PullItemController::StopAttrack() {
    Tweens::Kill(tweenAttract);
    tweenAttract = {};
}

void PullItemController::PullStep() {
    pulledParts_.clear();
    found_.clear();
    Vector3 p3 = transform()->position();
    Vector2 centre{p3.x, p3.y};
    Physics2D::OverlapCircleAll(centre, radiusEffect, found_, LayermaskConfig::maskCanSelect);
    for (Collider2D* c : found_) {
        Rigidbody2D* body = c->attachedRigidbody();
        if (!body) continue;
        GameObject* object = c->gameObject();
        Vector3 at = object->transform()->position();
        Vector2 offset = centre - Vector2{at.x, at.y};
        auto* part = object->GetComponent<IBodyPartController>();
        // The count goes up only for hinged parts. Of five found on one human, three are pulled
        // and two skipped.
        if (part && object->GetComponent<HingeJoint2D>() && ++pulledParts_[part->GetHumanController()] > kPartsPerHuman)
            continue;
        float len = offset.Magnitude();
        Vector2 dir = len < 0.00001f ? Vector2{} : offset * (1 / len);
        // A collider can reach into the circle while its object's position lies outside, hence the
        // clamp; a zero radius counts as the centre.
        float t = radiusEffect > 0 ? std::clamp(len / radiusEffect, 0.0f, 1.0f) : 0.0f;
        // A forceAttract of 30 gives 30 at the centre, 25 halfway out and 20 at the rim.
        float f = forceAttract + (forceAttract / 1.5f - forceAttract) * t;
        body->AddForce(dir * f, ForceMode2D::Force);
    }
}

}  // namespace Tumbleworks
