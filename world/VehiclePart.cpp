/*
 * Routes what is done to a part either to its vehicle or to its own base behaviour, with Attached
 * deciding at each call. Awake finds the joint and the two colliders, SetParaObject supplies the
 * vehicle, and BreakOff ends the attachment, reached from a joint break or from a saved state.
 */
#include "world/VehiclePart.h"

#include "framework/TransformExtension.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/EnumField.h"
#include "playfield/IVehicleController.h"

using namespace Platform;
using VexaFramework::TransformExtension;

namespace Tumbleworks {

void VehiclePart::DescribeType(ComponentTypeBuilder<VehiclePart>& t) {
    t.Base<BaseObjectController>();
    DescribeEnumField(t, "materialType", &VehiclePart::materialType);
    t.Field("fixedMass", &VehiclePart::fixedMass);
}

// Template contract: the part's first joint holds it to the vehicle; its own first collider is
// the attached one; a child "breakCollider" carries the one it takes when it falls off.
void VehiclePart::Awake() {
    BaseObjectController::Awake();
    jointConnectOtherPart = gameObject()->GetComponent<Joint2D>();
    connectCollider = gameObject()->GetComponent<Collider2D>();
    if (Transform* b = TransformExtension::FindTransformRecursive(transform(), "breakCollider")) {
        breakCollider = b->gameObject()->GetComponent<Collider2D>();
        // Off while the part is attached; BreakOff swaps it with connectCollider.
        if (Collider2D* c = breakCollider.Get()) c->SetEnabled(false);
    }
}

void VehiclePart::OnEnable() {
    BaseObjectController::OnEnable();
    if (fixedMass > 0) initMass = fixedMass;
    // Enabling puts the body back to its base mass, dropping any factor from ChangeMass or Resize.
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetMass(initMass);
}

bool VehiclePart::Attached() const {
    Joint2D* j = jointConnectOtherPart.Get();
    // A joint already marked for destruction may still be reachable, so that is tested as well.
    return j && !j->IsDestroying();
}

bool VehiclePart::IsConnectedMainVehicle() const { return Attached(); }

GameObject* VehiclePart::GetParentControll() const {
    // BreakOff leaves vehicleController set, so a fallen part still names its vehicle here;
    // IsConnectedMainVehicle tells whether it is attached.
    BaseObjectController* v = vehicleController.Get();
    return v ? v->gameObject() : nullptr;
}

void VehiclePart::SetParaObject(BaseObjectController* vehicle, float) {
    // The body is not touched: a new base mass reaches it at the next OnEnable, ChangeMass or
    // attached Resize.
    vehicleController = vehicle;
    if (fixedMass > 0) initMass = fixedMass;
}

void VehiclePart::ChangeMass(float percentChange) {
    // The argument is a factor of the base mass, so calls do not compound: with initMass 4,
    // passing 0.5 twice gives 2 both times.
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetMass(initMass * percentChange);
}

CategoryItemType VehiclePart::GetCategoryItem() {
    BaseObjectController* v = vehicleController.Get();
    return Attached() && v ? v->GetCategoryItem() : BaseObjectController::GetCategoryItem();
}

void VehiclePart::ShowHighLight(Color colorOverlay) {
    BaseShowHightLight(colorOverlay);
    if (BaseObjectController* v = vehicleController.Get(); v && Attached()) v->ShowHighLight(colorOverlay);
}

void VehiclePart::BaseHideHightLight() {
    if (goHighlight) BaseObjectController::HideHighLight();
}

void VehiclePart::HideHighLight() {
    BaseObjectController::HideHighLight();
    if (BaseObjectController* v = vehicleController.Get(); v && Attached() && goHighlight) v->HideHighLight();
}

void VehiclePart::Resize(float _scale) {
    BaseObjectController::Resize(_scale);
    // While attached, mass follows the scale linearly and ignores a flip: base 4 at scale -1.5
    // gives 6. A loose part keeps what the base Resize left.
    if (Attached())
        if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetMass(std::abs(_scale) * initMass);
}

void VehiclePart::CameraFollow(bool isFollow) {
    if (BaseObjectController* v = vehicleController.Get(); v && Attached()) v->CameraFollow(isFollow);
    else BaseObjectController::CameraFollow(isFollow);
}

void VehiclePart::ChangeGravity(float gravityScale) {
    if (BaseObjectController* v = vehicleController.Get(); v && Attached()) v->ChangeGravity(gravityScale);
    else BaseObjectController::ChangeGravity(gravityScale);
}

void VehiclePart::Active() {
    // Unlike Flip or Pin, this has no fallback: a loose part does nothing.
    if (BaseObjectController* v = vehicleController.Get(); v && Attached()) v->Active();
}

void VehiclePart::Deactive() {
    if (BaseObjectController* v = vehicleController.Get(); v && Attached()) v->Deactive();
}

void VehiclePart::Flip() {
    if (BaseObjectController* v = vehicleController.Get(); v && Attached()) v->Flip();
    else BaseObjectController::Flip();
}

void VehiclePart::Pin(bool isPin) {
    if (BaseObjectController* v = vehicleController.Get(); v && Attached()) v->Pin(isPin);
    else BaseObjectController::Pin(isPin);
}

void VehiclePart::OnJointBreak2D(Joint2D* joint) {
    // The object may carry other joints; only the one to the vehicle counts.
    if (!joint || joint != jointConnectOtherPart.Get()) return;
    BreakOff();
}

void VehiclePart::BreakOff() {
    isBreaked = true;
    if (Collider2D* c = connectCollider.Get()) c->SetEnabled(false);
    if (Collider2D* c = breakCollider.Get()) c->SetEnabled(true);
    // The vehicle is told before the joint reference is dropped. On a restore the joint still
    // holds here, so Attached is true during BreakPart and verbs given to the part would still be
    // forwarded.
    if (BaseObjectController* v = vehicleController.Get())
        if (auto* vehicle = dynamic_cast<IVehicleController*>(v)) vehicle->BreakPart(*this);
    if (Joint2D* j = jointConnectOtherPart.Get(); j && !j->IsDestroying()) {
        j->SetEnabled(false);
        Engine::Get().Destroy(j);
    }
    jointConnectOtherPart = nullptr;
    // The base version is called so that the vehicle's highlight is not switched off as well.
    BaseObjectController::HideHighLight();
}

std::vector<ParaValue> VehiclePart::GetParasObject() { return {isBreaked}; }

void VehiclePart::SetParasObject(const std::vector<std::string>& paras, const ModelObjectData&) {
    std::optional<bool> broken = paras.size() == 1 ? Invariant::ParseBool(paras[0]) : std::nullopt;
    if (!broken) {
        Log::Warning("VehiclePart: " + gameObject()->name + " keeps its state: the saved value is unreadable");
        return;
    }
    // Breaking is one-way: a saved false never reattaches a part, and one already off is not
    // broken twice. A restored break runs the same steps as a real one, so the vehicle must
    // already be recorded to be told of it.
    if (*broken && Attached()) BreakOff();
}

}  // namespace Tumbleworks
