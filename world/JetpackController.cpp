/*
 * Straps a thruster to a human's body part and flies the wearer by setting a constant force on its
 * root body. Contact or saved parameters lead to ApplyAccessoryToHuman, which stores the part and
 * the root's physics components; until that succeeds, Active and Deactive do nothing. Active picks
 * a hover height and starts a repeating BalanceStep, which turns the root upright and chooses the
 * force for hovering, walking or chasing. The Active entry of dictStatusActions is the flying
 * flag, and a step that finds the wearer dead or gone ends the flight itself.
 */
#include "world/JetpackController.h"

#include <cmath>

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/LayermaskConfig.h"
#include "framework/TransformExtension.h"
#include "framework/UltilsFuntion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IBodyPartController.h"
#include "world/AccessoryWearing.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
Vector2 Flat(Vector3 v) { return {v.x, v.y}; }
}  // namespace

void JetpackController::DescribeType(ComponentTypeBuilder<JetpackController>& t) {
    t.Base<BaseMechanicObject>();
    t.Field("forceFlyingUp", &JetpackController::forceFlyingUp);
    t.Field("forceFlyingDown", &JetpackController::forceFlyingDown);
    t.Field("deltaTimeFindTarget", &JetpackController::deltaTimeFindTarget);
}

void JetpackController::Awake() {
    BaseMechanicObject::Awake();
    if (Transform* flame = TransformExtension::FindTransformRecursive(transform(), "engineEffect"))
        engineEffect = flame->gameObject();
    else Log::Error(gameObject()->name + " has no child \"engineEffect\"");
    dictStatusActions.Set(ActionObjectType::AutoAttack, false);
}

void JetpackController::OnEnable() {
    BaseMechanicObject::OnEnable();
    if (GameObject* flame = engineEffect.Get()) flame->SetActive(false);
}

void JetpackController::OnDisable() {
    BaseMechanicObject::OnDisable();
    // Taken away while flying (undone, cleared), it leaves no push behind on its wearer.
    Deactive();
    // Deactive returns early unless the pack is both worn and flying, so the routine and the flag
    // are cleared here again to cover the other cases.
    Tweens::Kill(corouAutoBalance);
    corouAutoBalance = {};
    dictStatusActions.Set(ActionObjectType::Active, false);
}

void JetpackController::OnCollisionEnter2D(Collision2D& collision) {
    GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
    if (AccessoryWearing::CanWearOn(*this, other, TargetBodyPartApply(), true))
        ApplyAccessoryToHuman(gameObject(), other, false);
}

void JetpackController::ApplyAccessoryToHuman(GameObject*, GameObject* _bodyPart, bool isApplyUsingMenu) {
    auto* part = _bodyPart ? _bodyPart->GetComponent<IBodyPartController>() : nullptr;
    GameObject* wearer = AccessoryWearing::WearerOf(_bodyPart);
    if (isHumanHolding || !part || !wearer) return;
    // The part may refuse the pack, so nothing is stored until it accepts. A refused pack keeps
    // isHumanHolding false and can be tried again on the next contact.
    if (!part->WearAccessory(gameObject(), kWornOffset, isApplyUsingMenu)) return;
    isHumanHolding = true;
    targetApply = _bodyPart;
    rigiBodyHeadHuman = wearer->GetComponent<Rigidbody2D>();
    constantForceHead = wearer->GetComponent<ConstantForce2D>();
    transform()->SetLocalScale({kWornScale, kWornScale, kWornScale});
    transform()->SetLocalPosition({kWornOffset.x, kWornOffset.y, 0});
    // Only a meat body gets forces scaled to a mass; other wearers keep the values already in the
    // fields. A mass of 20 gives 290 up and 220 down, while missing game data gives a mass of 0
    // and so no lift.
    if (AccessoryWearing::BodyMaterialOf(_bodyPart) != MaterialType::Meat) return;
    GameMgr* game = GameMgr::instance;
    const float mass = game && game->gameDataMgr ? game->gameDataMgr->GetMassCharacter(ObjectID::RainbowBlue) : 0;
    forceFlyingUp = kMeatUp * mass;
    forceFlyingDown = kMeatDown * mass;
}

bool JetpackController::WearerDied() const {
    GameObject* part = targetApply.Get();
    auto* body = part ? part->GetComponent<IBodyPartController>() : nullptr;
    // A part that is gone, or has no body part component, counts as dead, so the flight ends
    // instead of steering nothing.
    return !body || body->IsParentDied();
}

void JetpackController::Active() {
    // A second call in flight is ignored, which keeps the hover height chosen at take-off.
    if (!isHumanHolding || IsFlying()) return;
    const Vector2 from = Flat(transform()->position());
    // Ground at y = 1 gives a height between 3.5 and 4. With no ground below, the previous height
    // stays in use.
    if (RaycastHit2D hit = Physics2D::Raycast(from, {0, -1}, kGroundRay, LayermaskConfig::maskGround))
        targetHeightFlying = hit.point.y + Random::Range(kHoverMin, kHoverMax);
    // The flag must be set before the first step: Deactive ignores a pack that is not flying, so a
    // dead wearer found in that step could not cancel the start.
    dictStatusActions.Set(ActionObjectType::Active, true);
    firstStep_ = true;
    Tweens::Kill(corouAutoBalance);
    BalanceStep();
    if (!IsFlying()) return;  // the first step may find the wearer dead
    corouAutoBalance =
        Tweens::Delay(kBalancePeriod, [this] { BalanceStep(); }).SetEase(Ease::Linear).SetLoops(-1).BindTo(this);
    if (GameObject* flame = engineEffect.Get()) flame->SetActive(true);
}

void JetpackController::Deactive() {
    if (!isHumanHolding || !IsFlying()) return;
    dictStatusActions.Set(ActionObjectType::Active, false);
    Tweens::Kill(corouAutoBalance);
    corouAutoBalance = {};
    if (GameObject* flame = engineEffect.Get()) flame->SetActive(false);
    // The last push would go on lifting a wearer that no longer steers it (a dead one rises away).
    if (ConstantForce2D* f = constantForceHead.Get()) f->force = {0, 0};
}

void JetpackController::AutoAttack(bool isActive) { dictStatusActions.Set(ActionObjectType::AutoAttack, isActive); }

void JetpackController::Flip() {
    // While worn, the pack does not flip by itself; BalanceStep takes the facing from the wearer's
    // scale and flips the wearer instead.
    if (!isHumanHolding) BaseMechanicObject::Flip();
}

void JetpackController::BalanceStep() {
    Rigidbody2D* root = rigiBodyHeadHuman.Get();
    ConstantForce2D* force = constantForceHead.Get();
    if (!root || !force || WearerDied()) {
        Deactive();
        return;
    }
    if (firstStep_) {
        firstStep_ = false;
        stepCounter_ = 0;
        root->SetRotation(UltilsFuntion::NormalizeAngle(root->rotation(), 0));
    } else {
        stepCounter_ += kBalancePeriod;
        // With the default interval a search runs about every 1.5 s of flight. Until the first
        // one, trTarget still holds whatever an earlier flight found.
        if (stepCounter_ > deltaTimeFindTarget) {
            GameplayMgr* field = GameplayMgr::Current();
            auto* general = root->gameObject()->GetComponent<IGeneralObject>();
            const float radius = general ? general->GetCurrentRadiusAttack() : 0;
            trTarget =
                field ? field->FindNearestLiveObject(transform(), radius, root->gameObject(), true, false) : nullptr;
            stepCounter_ = 0;
        }
    }
    // Spin left by physics is removed each step, so the turn below is the only rotation the step
    // adds.
    root->SetAngularVelocity(0);
    const float angle = UltilsFuntion::NormalizeAngle(root->rotation(), -90, 270);
    // An angle of 30 gives -30, and the step turns to 27.6. An angle of 200 gives 160, not -200,
    // and the step turns to 212.8, going on through 360.
    float toUpright = std::remainder(-angle, 360.0f);  // the shorter arc, in [-180, 180]
    // Exactly upside down, both arcs are equally long; this fixes the turning direction to the
    // positive one.
    if (toUpright == -180) toUpright = 180;
    root->SetRotation(angle + toUpright * kTurnShare);

    const Vector2 at = root->position();
    const float sx = root->transform()->localScale().x;
    Transform* target = trTarget.Get();
    // A target can be switched off or be on its way out between two searches; it is dropped for
    // this step and the pack hovers.
    if (target && (target->gameObject()->IsDestroying() || !target->gameObject()->activeInHierarchy()))
        target = nullptr;
    const bool attacking = dictStatusActions.Get(ActionObjectType::AutoAttack);
    if (attacking && target) {
        const Vector2 t = Flat(target->position());
        // A negative product means the target is behind: at x = 5 facing right with the target at
        // 2, it is -3, so the wearer turns round.
        if ((t.x - at.x) * sx < 0)
            if (auto* verbs = root->gameObject()->GetComponent<IBaseActionObject>()) verbs->Flip();
        const bool high = at.y > targetHeightFlying || at.y > t.y + kChaseAbove;
        // A target 3 units to the right pulls with 45. Vertically the choice is between two fixed
        // forces, with the smaller one used above the hover height or more than 0.2 above the
        // target.
        force->force = {(t.x - at.x) * kChaseForce, high ? forceFlyingDown : forceFlyingUp};
        return;
    }
    float forward = 0;
    // Walking is ignored during auto-attack, even with no target. By default the forward force is
    // 400 * 0.05 = 20, signed by the wearer's facing.
    if (!attacking && isFlyingForward) forward = forceFlyingUp * kForwardShare * (sx > 0 ? 1.0f : -1.0f);
    // Both values are positive by default, so "down" is a weaker lift and the descent is left to
    // gravity.
    force->force = {forward, at.y > targetHeightFlying ? forceFlyingDown : forceFlyingUp};
}

std::vector<ParaValue> JetpackController::GetParasObject() {
    return AccessoryWearing::Save(isHumanHolding, targetApply.Get());
}

void JetpackController::SetParasObject(const std::vector<std::string>& paras, const ModelObjectData&) {
    GameObject* wearer = AccessoryWearing::FindWearer(paras, transform()->parent(), gameObject()->name);
    if (!wearer) return;
    GameObject* part = wearer;
    if (paras.size() > 1 && !paras[1].empty()) {
        // The saved text is tried as a name anywhere below the wearer, then as a path from it. If
        // neither matches, part is still the wearer itself.
        if (Transform* byName = TransformExtension::FindTransformRecursive(wearer->transform(), paras[1]))
            part = byName->gameObject();
        else if (Transform* byPath = wearer->transform()->Find(paras[1])) part = byPath->gameObject();
    }
    if (!AccessoryWearing::IsHumanPart(part)) {
        Log::Warning(gameObject()->name + ": \"" + paras[0] + "\" is no human; it stays loose");
        return;
    }
    ApplyAccessoryToHuman(gameObject(), part, false);
}

}  // namespace Tumbleworks
