/*
 * Puts a parachute on a human's body part and turns its open state into drag.
 * ApplyAccessoryToHuman, reached from a collision or a saved map, records the wearer and picks the
 * friction; Active and Deactive do nothing before that. Both set the status first and then run a
 * canopy tween whose end calls Link or Unlink. The status therefore tells what was asked for,
 * while joint2DConnectPoint tells whether the tie exists. A resumed game replays the status
 * through the same two methods.
 */
#include "world/ParachuteController.h"

#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/TransformExtension.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/FrictionJoint2D.h"
#include "platform/physics/RelativeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "playfield/IBodyPartController.h"
#include "world/AccessoryWearing.h"
#include "world/MechanismRow.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void ParachuteController::DescribeType(ComponentTypeBuilder<ParachuteController>& t) { t.Base<BaseObjectController>(); }

void ParachuteController::Awake() {
    BaseObjectController::Awake();
    if (Transform* c = TransformExtension::FindTransformRecursive(transform(), "contain")) trContain = c;
    Transform* hold = TransformExtension::FindTransformRecursive(transform(), "pointHold");
    // A missing child is logged and not fatal: the later methods test both references and leave
    // out the step that needs them.
    if (!trContain || !hold) Log::Error(gameObject()->name + " lacks \"contain\" or \"pointHold\": it cannot open");
    rowFriction_ = MechanismRow::Para1(objectID);
    if (hold) {
        trPointHold = hold;
        const Vector3 p = hold->localPosition();
        defLocalPosHold = {p.x, p.y};
        // The row's friction is the starting value; wearing the parachute replaces it with the one
        // for the wearer's material.
        if (FrictionJoint2D* friction = DragFriction()) friction->SetMaxForce(rowFriction_);
        // A drag point of its own body would fall away from a loose parachute: it is out until
        // the canopy is open.
        hold->gameObject()->SetActive(false);
    }
    // Both tokens are kept for OnDestroy. The resume handler captures this, so it must be taken
    // off before the object is gone.
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents) {
        pause_ = game->gameEvents->onPauseGame.Add([] {});
        resume_ = game->gameEvents->onResumeGame.Add([this] { OnResumeGame(); });
    }
}

void ParachuteController::OnDestroy() {
    BaseObjectController::OnDestroy();
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents) {
        game->gameEvents->onPauseGame.Remove(pause_);
        game->gameEvents->onResumeGame.Remove(resume_);
    }
}

void ParachuteController::OnEnable() {
    BaseObjectController::OnEnable();
    if (Transform* canopy = trContain.Get()) canopy->SetLocalScale({0, 0, 0});
}

FrictionJoint2D* ParachuteController::DragFriction() const {
    Transform* hold = trPointHold.Get();
    return hold ? hold->gameObject()->GetComponent<FrictionJoint2D>() : nullptr;
}

// A metal wearer gets 5500 and a meat one 500 whatever the row says; a fabric wearer with a para1
// of 300 falls to the default and gets 300.
float ParachuteController::FrictionFor(MaterialType material, float rowForce) {
    switch (material) {
        case MaterialType::Meat:
            return 500;
        case MaterialType::Plastic:
        case MaterialType::Wood:
            return 400;
        case MaterialType::Metal:
            return 5500;
        default:
            return rowForce;
    }
}

void ParachuteController::OnCollisionEnter2D(Collision2D& collision) {
    // The collider's own object is the part that was touched, so it is preferred; the collision's
    // object stands in when there is no collider.
    GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
    if (AccessoryWearing::CanWearOn(*this, other, TargetBodyPartApply(), false))
        ApplyAccessoryToHuman(gameObject(), other, false);
}

void ParachuteController::ApplyAccessoryToHuman(GameObject*, GameObject* _bodyPart, bool isApplyUsingMenu) {
    auto* part = _bodyPart ? _bodyPart->GetComponent<IBodyPartController>() : nullptr;
    // One wearer at a time: a parachute already worn ignores further parts, as does an object that
    // is no body part or has no wearer.
    if (isHumanHolding || !part || !AccessoryWearing::WearerOf(_bodyPart)) return;
    // The part may refuse. Nothing has been changed by then, so isHumanHolding stays false and the
    // parachute cannot be opened.
    if (!part->WearAccessory(gameObject(), kWornOffset, isApplyUsingMenu)) return;
    isHumanHolding = true;
    targetApply = _bodyPart;
    transform()->SetLocalScale({1, 1, 1});
    transform()->SetLocalPosition({kWornOffset.x, kWornOffset.y, 0});
    if (FrictionJoint2D* friction = DragFriction())
        friction->SetMaxForce(FrictionFor(AccessoryWearing::BodyMaterialOf(_bodyPart), rowFriction_));
}

bool ParachuteController::WearerDied() const {
    GameObject* part = targetApply.Get();
    auto* body = part ? part->GetComponent<IBodyPartController>() : nullptr;
    // No part, or one without a body controller, counts as not dead, so Deactive can still fold
    // the canopy.
    return body && body->IsParentDied();
}

void ParachuteController::Active() {
    if (!isHumanHolding) return;
    dictStatusActions.Set(ActionObjectType::Active, true);
    // A fold still running is stopped first; otherwise its end would call Unlink on a parachute
    // that has just been opened again.
    Tweens::Kill(tweenCanopy_);
    Transform* canopy = trContain.Get();
    if (!canopy) return;
    // The drag starts when the canopy is fully open, 0.35 s after the call, not at the call
    // itself.
    tweenCanopy_ = Tweens::Scale(canopy, 1, kOpenTime).OnComplete([this] { Link(); }).BindTo(this);
}

void ParachuteController::Deactive() {
    // The wearer's death is tested before the status is touched, so a dead wearer's parachute
    // still counts as open.
    if (!isHumanHolding || WearerDied()) return;
    dictStatusActions.Set(ActionObjectType::Active, false);
    Tweens::Kill(tweenCanopy_);
    Transform* canopy = trContain.Get();
    if (!canopy) return;
    // The tie holds during the 0.3 s fold and goes at its end.
    tweenCanopy_ = Tweens::Scale(canopy, 0, kFoldTime).OnComplete([this] { Unlink(); }).BindTo(this);
}

void ParachuteController::Link() {
    Transform* hold = trPointHold.Get();
    if (!hold) return;
    // The drag point's body may have moved since the last opening, so it goes back to the pose
    // stored in Awake before it is switched on.
    hold->SetLocalPosition({defLocalPosHold.x, defLocalPosHold.y, 0});
    hold->SetLocalEulerAngles({0, 0, 0});
    hold->gameObject()->SetActive(true);
    // A resume calls Active on a parachute that is already open and so comes here again; without
    // this exit the wearer would get a second joint.
    if (joint2DConnectPoint) return;
    // If the wearer's part has gone by the time the canopy is open, the parachute's own body is
    // tied instead.
    GameObject* owner = targetApply.Get() ? targetApply.Get() : gameObject();
    auto* dragBody = hold->gameObject()->GetComponent<Rigidbody2D>();
    if (!dragBody || !owner->GetComponent<Rigidbody2D>()) return;
    // The drag point takes over the falling speed. Starting at rest on so strong a joint, it would
    // jerk the wearer.
    if (Rigidbody2D* ownerBody = owner->GetComponent<Rigidbody2D>()) dragBody->SetVelocity(ownerBody->velocity());
    auto* link = owner->AddComponent<RelativeJoint2D>();
    link->SetConnectedBody(dragBody);
    // The limit lies far above the fixed frictions, the largest being 5500, so the drag point
    // brakes the wearer instead of slipping away from it.
    link->SetMaxForce(kLinkForce);
    link->SetMaxTorque(kLinkTorque);
    joint2DConnectPoint = link;
}

void ParachuteController::Unlink() {
    if (Transform* hold = trPointHold.Get()) hold->gameObject()->SetActive(false);
    if (RelativeJoint2D* link = joint2DConnectPoint.Get()) Engine::Get().Destroy(link);
    // Cleared here so that the next Link builds a new tie, whenever the destruction itself takes
    // effect.
    joint2DConnectPoint = nullptr;
}

void ParachuteController::OnResumeGame() {
    if (IsOpen()) Active();
    else Deactive();
}

std::vector<ParaValue> ParachuteController::GetParasObject() {
    return AccessoryWearing::Save(isHumanHolding, targetApply.Get());
}

void ParachuteController::SetParasObject(const std::vector<std::string>& paras, const ModelObjectData&) {
    GameObject* wearer = AccessoryWearing::FindWearer(paras, transform()->parent(), gameObject()->name);
    if (!wearer) return;
    GameObject* part = wearer;
    // The second entry is looked for among direct children and the first match wins; without a
    // match, part is still the wearer itself.
    if (paras.size() > 1)
        for (int i = 0; i < wearer->transform()->childCount(); ++i)
            if (Transform* c = wearer->transform()->GetChild(i); c->gameObject()->name == paras[1]) {
                part = c->gameObject();
                break;
            }
    if (!AccessoryWearing::IsHumanPart(part)) {
        Log::Warning(gameObject()->name + ": \"" + paras[0] + "\" is no human; it stays loose");
        return;
    }
    // This is the same route as a collision, so the wearer checks and the friction choice hold for
    // a loaded parachute too. It is put on, not opened.
    ApplyAccessoryToHuman(gameObject(), part, false);
}

}  // namespace Tumbleworks
