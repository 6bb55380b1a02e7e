/*
 * Links two bodies, or a body and a fixed point, and keeps a sprite stretched between them. Both
 * MakeConnection forms store the anchors, begin the link, measure the rest length, lay out the
 * sprite and start UpdateTool, which calls UpdateShape each frame until the link dies. Loading
 * goes through Reconnect, after which a spring gets its saved rest length back.
 */
#include "world/ToolFixedDistanceController.h"

#include <cmath>

#include "framework/TransformExtension.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"

using namespace Platform;
using VexaFramework::TransformExtension;

namespace Tumbleworks {

void ToolFixedDistanceController::DescribeType(ComponentTypeBuilder<ToolFixedDistanceController>& t) {
    DescribeToolFields(t);
    t.Field("isAllowTargetRotate", &ToolFixedDistanceController::isAllowTargetRotate);
}

void ToolFixedDistanceController::Awake() { OnCreated(); }

void ToolFixedDistanceController::MakeConnection(Joint2D* jointConnected, Transform* trTarget1, Transform* trTarget2,
                                                 Vector2 anchorPos, Vector2 connectAnchorPos) {
    anchorLocal1_ = anchorPos;
    anchorLocal2_ = connectAnchorPos;
    BeginLink(jointConnected, trTarget1, trTarget2);
    defLengthRope = Vector2::Distance(WorldAnchor1(), WorldAnchor2());
    // The weld sits on the second body's object, not on the tool, so UpdateTool and OnDisable both
    // have to remove it. Its limits derive from the joint's: a joint that breaks at force 100
    // gives a weld that breaks at 95.
    if (!isAllowTargetRotate && jointConnected && trTarget2) {
        auto* weld = trTarget2->gameObject()->AddComponent<FixedJoint2D>();
        weld->SetConnectedBody(trTarget1->gameObject()->GetComponent<Rigidbody2D>());
        // Under the same load the weld gives way first; then the bar holds only the distance.
        weld->SetBreakForce(jointConnected->breakForce() - 5);
        weld->SetBreakTorque(jointConnected->breakTorque() - 5);
        fixedJointConnect = weld;
    }
    SizeSprite();
    RestartRoutine(UpdateTool());
}

void ToolFixedDistanceController::MakeConnection(Joint2D* jointConnected, Transform* trTarget1, Vector3 fixedPos,
                                                 Vector2 anchorPos) {
    fixedPosConnect = {fixedPos.x, fixedPos.y};
    anchorLocal1_ = anchorPos;
    BeginLink(jointConnected, trTarget1, nullptr);
    defLengthRope = Vector2::Distance(WorldAnchor1(), fixedPosConnect);
    SizeSprite();
    RestartRoutine(UpdateTool());
}

void ToolFixedDistanceController::SizeSprite() {
    // The lower bound keeps the divisor away from zero when the ends coincide. The inverse scale
    // on the first child cancels the tiled width, so the root's x scale is the drawn length: with
    // rest length 4 and ends 5 apart, an unscaled sprite under that child spans 4 * 1/4 * 5 = 5.
    float length = std::max(defLengthRope, kMinRestLength);
    Transform* tr = transform();
    if (Transform* sprite = TransformExtension::FindTransformRecursive(tr, "sprite"))
        if (auto* renderer = sprite->gameObject()->GetComponent<SpriteRenderer>())
            renderer->size = {length, renderer->size.y};
    if (tr->childCount() > 0) {
        Transform* first = tr->GetChild(0);
        Vector3 s = first->localScale();
        first->SetLocalScale({1 / length, s.y, s.z});
    }
}

Routine ToolFixedDistanceController::UpdateTool() {
    // The invisible lath is never placed, stretched or watched.
    if (IsInvisible()) co_return;
    for (;;) {
        if (!IsLinkAlive()) {
            if (FixedJoint2D* weld = fixedJointConnect.Get(); weld && !weld->IsDestroying()) {
                weld->SetEnabled(false);
                Engine::Get().Destroy(weld);
            }
            EndLife();
            co_return;
        }
        UpdateShape();
        co_await NextFrame();
    }
}

void ToolFixedDistanceController::UpdateShape() {
    Vector2 p1 = WorldAnchor1(), p2 = WorldAnchor2();
    Transform* tr = transform();
    tr->SetPosition({p1.x, p1.y, tr->position().z});
    Vector3 s = tr->localScale();
    tr->SetLocalScale({Vector2::Distance(p1, p2), s.y, s.z});
    // Coinciding ends give no direction, so the last rotation stays.
    if (p1 != p2) TransformExtension::LookAtPivotX(tr, p2);
}

void ToolFixedDistanceController::OnDisable() {
    // Left alone, the weld would outlive the tool and go on locking the ends' angle.
    if (FixedJoint2D* weld = fixedJointConnect.Get(); weld && !weld->IsDestroying()) {
        weld->SetEnabled(false);
        Engine::Get().Destroy(weld);
    }
    fixedJointConnect = nullptr;
    BaseConnectionTool::OnDisable();
}

std::vector<ParaValue> ToolFixedDistanceController::GetParasObject() {
    std::vector<ParaValue> out;
    Joint2D* joint = jointConnect.Get();
    Vector3 me = transform()->position();
    // A live joint's anchors win over the stored ones. The fixed point is saved relative to the
    // tool: a tool at (3, 1) with its point at (5, 1) saves (2, 0), and SetParasObject adds the
    // position back.
    SaveLink(out, joint ? joint->anchor() : anchorLocal1_, joint ? joint->connectedAnchor() : anchorLocal2_,
             fixedPosConnect - Vector2{me.x, me.y});
    if (SavedCount() > 8) out.emplace_back(defLengthRope);
    return out;
}

void ToolFixedDistanceController::SetParasObject(const std::vector<std::string>& paras, const ModelObjectData&) {
    std::optional<SavedLink> link = ReadSaved(paras, SavedCount());
    if (!link) {
        EndLife();
        return;
    }
    Vector3 me = transform()->position();
    Reconnect(*link, link->fixedValue + Vector2{me.x, me.y});
    if (!link->restLength) return;  // a bar takes the distance of its restored ends
    defLengthRope = *link->restLength;
    // The spring may have been saved while stretched, so its rest length replaces the distance
    // between the ends. Automatic distance goes off first, or the joint could recompute the value
    // set here.
    if (auto* spring = dynamic_cast<SpringJoint2D*>(jointConnect.Get())) {
        spring->SetAutoConfigureDistance(false);
        spring->SetDistance(defLengthRope);
    }
    SizeSprite();
}

}  // namespace Tumbleworks
