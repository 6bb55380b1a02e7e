/*
 * Drives a whole scissor lift from one moving value, the local height of its top. Active and
 * Deactive only start a tween of that height, and UpdateLadder derives the stages, their bars and
 * the middle collider from it on each tween update. The layout measured in Awake, with the ladder
 * fully raised, is the reference for all of this.
 */
#include "world/HydraulicLadderController.h"

#include <algorithm>
#include <cmath>

#include "framework/TransformExtension.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

using namespace Platform;
using VexaFramework::TransformExtension;

namespace Tumbleworks {

void HydraulicLadderController::DescribeType(ComponentTypeBuilder<HydraulicLadderController>& t) {
    t.Base<BaseObjectController>();
    t.Field("sizeLadderPart", &HydraulicLadderController::sizeLadderPart);
}

void HydraulicLadderController::Awake() {
    BaseObjectController::Awake();
    trTop = TransformExtension::FindTransformRecursive(transform(), "topLadder");
    trContainPart = TransformExtension::FindTransformRecursive(transform(), "containPart");
    trMiddleCollider = TransformExtension::FindTransformRecursive(transform(), "trMiddeCollider");
    // The height set in the template is taken as the full height, so it must be read before
    // OnEnable lowers the top.
    if (Transform* top = trTop.Get()) maxHeight = top->localPosition().y;
    minHeight = 0.3f * maxHeight;
    // Remembers where each stage sits at full height; UpdateLadder always offsets from these
    // values, so errors don't build up.
    if (Transform* parts = trContainPart.Get())
        for (int i = 0; i < parts->childCount(); ++i) defLocalPosYPart.push_back(parts->GetChild(i)->localPosition().y);
    // Leaves the highlight overlay out, so tinting the ladder doesn't recolour it.
    for (SpriteRenderer* r : gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
        if (r->gameObject()->name != "highlight") spriteChilds.emplace_back(r);
}

void HydraulicLadderController::OnEnable() {
    BaseObjectController::OnEnable();
    // Each enable starts the ladder lowered, without a tween, so the parts must be laid out by
    // hand afterwards.
    if (Transform* top = trTop.Get()) {
        Vector3 p = top->localPosition();
        top->SetLocalPosition({p.x, minHeight, p.z});
    }
    UpdateLadder();
}

void HydraulicLadderController::UpdateLadder() {
    Transform* top = trTop.Get();
    // Also protects the division by maxHeight below.
    if (!top || maxHeight <= 0) return;
    float y = top->localPosition().y;
    // c is a third of the drop from full height. With maxHeight 1 and y 0.3 it is about 0.233, so
    // the first three stages sink by 0.117, 0.35 and 0.583.
    float c = (maxHeight - y) / 3;
    // The bars reach their full 45 degrees once c equals sizeLadderPart; at 0.165, a c of 0.055
    // turns them 15 degrees.
    float open = std::clamp(c / sizeLadderPart, 0.0f, 1.0f);
    if (Transform* parts = trContainPart.Get())
        for (int i = 0; i < parts->childCount() && i < static_cast<int>(defLocalPosYPart.size()); ++i) {
            Transform* stage = parts->GetChild(i);
            Vector3 p = stage->localPosition();
            stage->SetLocalPosition({p.x, defLocalPosYPart[static_cast<size_t>(i)] - c * (i + 0.5f), p.z});
            if (stage->childCount() > 0) stage->GetChild(0)->SetLocalRotationZ(45 * open);
            if (stage->childCount() > 1) stage->GetChild(1)->SetLocalRotationZ(-45 * open);
        }
    if (Transform* middle = trMiddleCollider.Get()) {
        Vector3 s = middle->localScale();
        // The collider shrinks with the platform, from 1 at full height to 0.3 when lowered.
        middle->SetLocalScale({s.x, y / maxHeight, s.z});
    }
}

void HydraulicLadderController::MoveTo(float height) {
    Transform* top = trTop.Get();
    if (!top) return;
    // Ends a move still under way, so reversing midway starts from the current height and two
    // tweens never pull at the top.
    Tweens::Kill(top);
    Vector3 p = top->localPosition();
    // SetSpeedBased makes kSpeed a speed, not a duration: a full rise of 0.7 units takes 1.75 s,
    // and a shorter way takes less.
    tweenMove_ = Tweens::MoveLocal(top, {p.x, height, p.z}, kSpeed)
                     .SetSpeedBased()
                     .SetEase(Ease::Linear)
                     .SetClock(TweenClock::Physics)
                     .SetTarget(top)
                     .OnUpdate([this] { UpdateLadder(); })
                     .BindTo(this);
}

void HydraulicLadderController::Active() {
    BaseObjectController::Active();
    dictStatusActions.Set(ActionObjectType::Active, true);
    MoveTo(maxHeight);
}

void HydraulicLadderController::Deactive() {
    BaseObjectController::Deactive();
    dictStatusActions.Set(ActionObjectType::Active, false);
    MoveTo(minHeight);
}

void HydraulicLadderController::Pin(bool isPin) {
    BaseObjectController::Pin(isPin);
    if (Transform* top = trTop.Get()) {
        // Finds the move through the target given in MoveTo; a paused one later continues from
        // where it stopped.
        if (isPin) Tweens::Pause(top);
        else Tweens::Resume(top);
    }
}

void HydraulicLadderController::ShowHighLight(Color colorOverlay) {
    BaseObjectController::ShowHighLight(colorOverlay);
    Color c = colorOverlay;
    // Full alpha keeps the ladder opaque whatever the overlay colour's transparency.
    c.a = 1;
    for (auto& r : spriteChilds)
        if (SpriteRenderer* s = r.Get()) s->color = c;
}

void HydraulicLadderController::HideHighLight() {
    BaseObjectController::HideHighLight();
    for (auto& r : spriteChilds)
        if (SpriteRenderer* s = r.Get()) s->color = Color::White();
}

}  // namespace Tumbleworks
