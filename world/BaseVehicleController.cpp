/*
 * Keeps a vehicle's root and its parts in step. Awake records the parts and the creation values of
 * drive, scale and friction torque; later verbs run the base behaviour on the root and then reach
 * the parts that still exist. The drive is written on activation, and again on flip and resize
 * while the Active status is set. Restoring a save parses every value before it changes the
 * vehicle.
 */
#include "world/BaseVehicleController.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/FrictionJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/ExplosionBlast.h"
#include "world/VehiclePart.h"

using namespace Platform;

namespace Tumbleworks {

void BaseVehicleController::DescribeType(ComponentTypeBuilder<BaseVehicleController>& t) {
    t.Base<BaseObjectController>();
}

void BaseVehicleController::Awake() {
    BaseObjectController::Awake();
    for (VehiclePart* part : gameObject()->GetComponentsInChildren<VehiclePart>(true)) {
        // The search also returns components on the root itself, which is not its own part. Both
        // lists grow together here, and Resize relies on their indices matching.
        if (part->gameObject() == gameObject()) continue;
        part->SetParaObject(this, -1);
        parts.emplace_back(part);
        defLocalPosPart.push_back(part->transform()->localPosition());
    }
    forceActive = defForceActive = ExplosionBlast::Para(objectID, 1);
    initScaleObject = transform()->localScale().x;
    constanceForce2D = gameObject()->GetComponent<ConstantForce2D>();
    // The children are not yet active while the root wakes: their own flags say which count.
    for (FrictionJoint2D* j : gameObject()->GetComponentsInChildren<FrictionJoint2D>(true)) {
        // The walk climbs from the joint's object to just below the root. One switched-off object
        // on the way leaves the joint out, so Resize won't touch its torque.
        bool active = true;
        for (Transform* t = j->transform(); t && t != transform(); t = t->parent())
            active = active && t->gameObject()->activeSelf();
        if (active) dictTorqueFrictionChild.emplace_back(j, j->maxTorque());
    }
}

Vector2 BaseVehicleController::DriveForce() const {
    // Facing is the sign of the x scale: with forceActive 10, a scale of -1 gives (-10, 0). A
    // scale of 0 counts as facing right.
    return {transform()->localScale().x < 0 ? -forceActive : forceActive, 0};
}

void BaseVehicleController::ApplyDrive() {
    if (isBreaked) return;
    if (ConstantForce2D* f = constanceForce2D.Get()) f->relativeForce = DriveForce();
}

// Unlike ApplyDrive this ignores isBreaked, so Deactive can clear the force of a broken vehicle
// too.
void BaseVehicleController::StopDrive() {
    if (ConstantForce2D* f = constanceForce2D.Get()) f->relativeForce = {0, 0};
}

void BaseVehicleController::Active() {
    BaseObjectController::Active();
    // A broken vehicle is still marked active and its parts are still told; only ApplyDrive holds
    // back.
    dictStatusActions.Set(ActionObjectType::Active, true);
    for (auto& p : parts)
        if (VehiclePart* part = p.Get()) part->SetStateAction(ActionObjectType::Active, true);
    ApplyDrive();
}

void BaseVehicleController::Deactive() {
    BaseObjectController::Deactive();
    dictStatusActions.Set(ActionObjectType::Active, false);
    for (auto& p : parts)
        if (VehiclePart* part = p.Get()) part->SetStateAction(ActionObjectType::Active, false);
    StopDrive();
}

void BaseVehicleController::Flip() {
    BaseObjectController::Flip();
    // The force depends on the sign of the x scale, so it is written again after the base flip. An
    // inactive vehicle must not start driving here.
    if (dictStatusActions.Get(ActionObjectType::Active)) ApplyDrive();
}

void BaseVehicleController::Pin(bool isPin) {
    BaseObjectController::Pin(isPin);
    for (auto& p : parts)
        if (VehiclePart* part = p.Get()) part->SetStateAction(ActionObjectType::Freeze, isPin);
}

void BaseVehicleController::ChangeGravity(float gravityScale) {
    BaseObjectController::ChangeGravity(gravityScale);
    for (auto& p : parts)
        if (VehiclePart* part = p.Get()) part->BaseChangeGravity(gravityScale);
}

void BaseVehicleController::Clear() {
    BaseObjectController::Clear();
    for (auto& p : parts)
        if (VehiclePart* part = p.Get()) part->BaseClear();
    // Runs last, so a cleared vehicle ends inactive, with its parts told and its drive at zero.
    Deactive();
}

void BaseVehicleController::Resize(float _scale) {
    BaseObjectController::Resize(_scale);
    // The size is read back after the base resize, so force and torque follow the scale really
    // applied. The y axis is used because x carries the facing sign.
    float s = transform()->localScale().y;
    // At or above the creation size the recorded drive and torques come back (the formulas
    // give exactly those at the creation size).
    bool smaller = s < initScaleObject && initScaleObject > 0;
    // A smaller vehicle pushes harder: created at 1 with a drive of 100, it gets 100 + 100 * 0.5 /
    // 1 = 150 at size 0.5. Friction torque shrinks instead, from 8 to 4 at that size.
    forceActive = smaller ? defForceActive + defForceActive * (initScaleObject - s) / initScaleObject : defForceActive;
    if (dictStatusActions.Get(ActionObjectType::Active)) ApplyDrive();
    for (auto& [joint, torque] : dictTorqueFrictionChild)
        if (FrictionJoint2D* j = joint.Get()) j->SetMaxTorque(smaller ? s * torque / initScaleObject : torque);
    for (size_t i = 0; i < parts.size(); ++i) {
        VehiclePart* part = parts[i].Get();
        // A part that fell off stays where it lies.
        if (!part || part->IsBreakedPart()) continue;
        part->transform()->SetLocalPosition(defLocalPosPart[i]);
        // The factor is relative to the creation size, not the previous one: created at 0.5 and
        // resized to 1, a part is passed 2.
        part->ChangeMass(_scale / initScaleObject);
    }
}

void BaseVehicleController::TurnOffGravityAllPart() {
    TurnOffGravityScale();
    for (auto& p : parts)
        if (VehiclePart* part = p.Get()) part->TurnOffGravityScale();
}

void BaseVehicleController::TurnOnGravityAllPart() {
    TurnOnGravityScale();
    for (auto& p : parts)
        if (VehiclePart* part = p.Get()) part->TurnOnGravityScale();
}

void BaseVehicleController::ShowHighLight(Color colorOverlay) {
    BaseObjectController::ShowHighLight(colorOverlay);
    for (auto& p : parts)
        if (VehiclePart* part = p.Get()) part->BaseShowHightLight(colorOverlay);
}

void BaseVehicleController::HideHighLight() {
    BaseObjectController::HideHighLight();
    for (auto& p : parts)
        if (VehiclePart* part = p.Get()) part->BaseHideHightLight();
}

// The order must match ReadBrokenAndSize, which takes the flag from index 0 and the size from
// index 1.
std::vector<ParaValue> BaseVehicleController::GetParasObject() { return {isBreaked, transform()->localScale().y}; }

bool BaseVehicleController::ReadBrokenAndSize(const std::vector<std::string>& paras, size_t count, bool& broken,
                                              float& size) const {
    // The count is compared before any index is used, so a list of the wrong length is refused
    // like unreadable text.
    std::optional<bool> b = paras.size() == count ? Invariant::ParseBool(paras[0]) : std::nullopt;
    std::optional<float> s = paras.size() == count ? Invariant::ParseFloat(paras[1]) : std::nullopt;
    if (!b || !s || !std::isfinite(*s) || !(*s > 0)) {
        Log::Warning("BaseVehicleController: " + gameObject()->name + " keeps its state: saved values unreadable");
        return false;
    }
    broken = *b;
    size = *s;
    return true;
}

float BaseVehicleController::TrackDelta(const Rigidbody2D* first, const Rigidbody2D* last, float cacheFirst,
                                        float cacheLast, float previous) const {
    if (!first || !last) return previous;
    float dF = first->rotation() - cacheFirst;
    float dL = last->rotation() - cacheLast;
    // The larger turn by magnitude wins and keeps its sign: 5 and -12 give -12, or 12 when
    // mirrored. On equal magnitudes the last wheel is taken.
    float d = std::fabs(dF) > std::fabs(dL) ? dF : dL;
    return transform()->localScale().x <= 0 ? -d : d;
}

bool BaseVehicleController::ReadBrokenSizeAndHealth(const std::vector<std::string>& paras, bool& broken, float& size,
                                                    float& health) const {
    std::optional<float> h = paras.size() == 3 ? Invariant::ParseFloat(paras[2]) : std::nullopt;
    if (!h || !std::isfinite(*h)) {
        Log::Warning("BaseVehicleController: " + gameObject()->name + " keeps its state: saved health unreadable");
        return false;
    }
    // The health is parsed first but handed out last, so a refusal at either check leaves all
    // three outputs unwritten.
    if (!ReadBrokenAndSize(paras, 3, broken, size)) return false;
    health = *h;
    return true;
}

bool BaseVehicleController::RestoreBrokenSizeAndHealth(const std::vector<std::string>& paras, float& health) {
    bool broken = false;
    float size = 1, saved = 0;
    if (!ReadBrokenSizeAndHealth(paras, broken, size, saved)) return false;
    isBreaked = broken;
    Resize(size);
    // Written after Resize, so the saved health stands whatever the resize did to this variable.
    health = saved;
    return true;
}

void BaseVehicleController::ShowChildHighLights(const std::vector<Ref<GameObject>>& overlays, Color colorOverlay) {
    for (auto& h : overlays)
        if (GameObject* g = h.Get()) {
            // An overlay without a SpriteRenderer is still shown, just not tinted.
            g->SetActive(true);
            if (auto* r = g->GetComponent<SpriteRenderer>()) r->color = colorOverlay;
        }
}

void BaseVehicleController::HideChildHighLights(const std::vector<Ref<GameObject>>& overlays) {
    for (auto& h : overlays)
        if (GameObject* g = h.Get()) g->SetActive(false);
}

void BaseVehicleController::SetParasObject(const std::vector<std::string>& paras, const ModelObjectData&) {
    bool broken = false;
    float size = 1;
    if (!ReadBrokenAndSize(paras, 2, broken, size)) return;
    // The flag has to be set before Resize, which calls ApplyDrive on an active vehicle; the other
    // way round, one saved as broken would get its drive back.
    isBreaked = broken;
    Resize(size);
}

}  // namespace Tumbleworks
