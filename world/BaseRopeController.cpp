/*
 * Ties a joint and a drawn line to one rest length. Both MakeConnection overloads store the
 * anchors, begin the link, measure the rest length and only then start the routine that redraws
 * the line until the link dies. Loading reconnects first and then puts the saved length in place.
 */
#include "world/BaseRopeController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/SpringJoint2D.h"

using namespace Platform;

namespace Tumbleworks {

void BaseRopeController::DescribeType(ComponentTypeBuilder<BaseRopeController>& t) {
    DescribeToolFields(t);
    t.Field("curveDeltaLength", &BaseRopeController::curveDeltaLength);
}

void BaseRopeController::Awake() {
    if (auto* line = gameObject()->GetComponent<LineRenderer>()) {
        ropeLine = line;
        line->sortingLayerName = "Effect";
        line->sortingOrder = 30;
        line->SetPositionCount(0);
    }
}

void BaseRopeController::MakeConnection(Joint2D* jointConnected, Transform* trTarget1, Transform* trTarget2,
                                        Vector2 anchorPos, Vector2 connectAnchorPos) {
    anchorPosCache = anchorPos;
    connectAnchorPosCache = connectAnchorPos;
    anchorLocal1_ = anchorPos;
    anchorLocal2_ = connectAnchorPos;
    BeginLink(jointConnected, trTarget1, trTarget2);
    // The length is fixed now: a joint rebuilt later (the elastic's is switched off and on) must
    // not measure the stretched distance as its rest.
    ApplyRestLength(Vector2::Distance(WorldAnchor1(), WorldAnchor2()));
    RestartRoutine(UpdateRope());
}

void BaseRopeController::MakeConnection(Joint2D* jointConnected, Transform* trTarget1, Vector3 fixedPos,
                                        Vector2 anchorPos) {
    fixedPosConnect = {fixedPos.x, fixedPos.y};
    anchorPosCache = anchorPos;
    anchorLocal1_ = anchorPos;
    BeginLink(jointConnected, trTarget1, nullptr);
    // The fixed point is in world coordinates, so it is compared directly with the first end's
    // world anchor.
    ApplyRestLength(Vector2::Distance(WorldAnchor1(), fixedPosConnect));
    RestartRoutine(UpdateRope());
}

Routine BaseRopeController::UpdateRope() {
    for (;;) {
        // The link is checked before each redraw, so a dead link ends the rope and nothing more is
        // drawn for it.
        if (!IsLinkAlive()) {
            EndLife();
            co_return;
        }
        UpdateRopeShape();
        co_await WaitForFixedStep();
    }
}

void BaseRopeController::UpdateRopeShape() {
    Vector2 p1 = WorldAnchor1(), p2 = WorldAnchor2();
    float d = Vector2::Distance(p1, p2);
    float length = defLengthRope;
    CurvePoint a, b;
    a.position = p1;
    b.position = p2;
    if (d > length) {
        // No control handle is set when taut, which leaves the segment straight.
        OutOfInitDistance();
    } else {
        InsideInitDistance();
        float slack = length > 0 ? (length - d) / length : 0;
        float k = curveDeltaLength.Evaluate(slack);
        // With a rest length of 4 and ends 3 apart, slack is 0.25; if the curve gives 0.5 there,
        // both handles drop by 0.75 * 4 * 0.5 = 1.5.
        Vector2 sag{0, 0.75f * length * k};
        a.outControl = (p2 - p1) * 0.25f - sag;
        b.inControl = (p1 - p2) * 0.25f - sag;
    }
    a.width = b.width = 0.01f;
    if (LineRenderer* line = ropeLine.Get()) line->SetCurve({a, b});
}

Vector2 BaseRopeController::SavedFixedPoint() const {
    Vector3 me = transform()->position();
    // With the tool at (3, 1), a point at (5, 2) is saved as (2, 1). RestoredFixedPoint adds the
    // position back, so the tool must already stand in its place when it loads.
    return fixedPosConnect - Vector2{me.x, me.y};
}

Vector2 BaseRopeController::RestoredFixedPoint(Vector2 saved) const {
    Vector3 me = transform()->position();
    return saved + Vector2{me.x, me.y};
}

std::vector<ParaValue> BaseRopeController::GetParasObject() {
    std::vector<ParaValue> out;
    SaveLink(out, anchorPosCache, connectAnchorPosCache, SavedFixedPoint());
    out.emplace_back(defLengthRope);
    return out;
}

void BaseRopeController::SetParasObject(const std::vector<std::string>& paras, const ModelObjectData&) {
    std::optional<SavedLink> link = ReadSaved(paras, 9);
    if (!link) {
        EndLife();
        return;
    }
    Reconnect(*link, RestoredFixedPoint(link->fixedValue));
    // This has to follow Reconnect, because it writes to the joint held in jointConnect.
    ApplyRestLength(*link->restLength);
}

void BaseRopeController::ApplyRestLength(float length) {
    // The clamp keeps ends that coincide from giving a rest length below the minimum. A joint of
    // another type is left alone, and only defLengthRope changes.
    defLengthRope = std::max(length, kMinRestLength);
    length = defLengthRope;
    Joint2D* joint = jointConnect.Get();
    if (auto* d = dynamic_cast<DistanceJoint2D*>(joint)) {
        d->SetAutoConfigureDistance(false);
        d->SetDistance(length);
    } else if (auto* s = dynamic_cast<SpringJoint2D*>(joint)) {
        s->SetAutoConfigureDistance(false);
        s->SetDistance(length);
    }
}

}  // namespace Tumbleworks
