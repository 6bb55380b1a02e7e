#include "weapons/GravityGunController.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RelativeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/IGeneralObject.h"
#include "playfield/IVehicleController.h"
#include "playfield/IVehiclePart.h"
#include "weapons/BulletGravity.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
// Enough to carry a body part with its man hanging from it, gently corrected.
constexpr float kHoldMaxForce = 3000;
constexpr float kHoldMaxTorque = 800;
constexpr float kHoldCorrection = 0.3f;
}  // namespace

void GravityGunController::DescribeType(ComponentTypeBuilder<GravityGunController>& t) {
    t.Base<PistolGunController>();
}

void GravityGunController::Awake() {
    PistolGunController::Awake();
    LoadTemplates(PrefabName::BulletGravityGun, std::nullopt);
}

void GravityGunController::OnDisable() {
    LetGo();
    PistolGunController::OnDisable();
}

void GravityGunController::OnDestroy() {
    LetGo();
    PistolGunController::OnDestroy();
}

bool GravityGunController::IsHolding() const {
    RelativeJoint2D* joint = jointControllTarget.Get();
    return joint && joint->enabled() && !joint->IsDestroying();
}

void GravityGunController::Active() {
    if (!IsHolding()) {
        PistolGunController::Active();
        return;
    }
    // Letting go happens at once, in a pause too.
    LetGo();
    dictStatusActions.Set(ActionObjectType::Active, false);
}

void GravityGunController::SpawnBullet() {
    if (IsHolding()) return;
    bulletSpawnTemp = nullptr;
    PistolGunController::SpawnBullet();
    if (GameObject* bullet = bulletSpawnTemp.Get())
        if (auto* b = bullet->GetComponent<BulletGravity>()) b->SetParentControll(this);
}

void GravityGunController::TriggerTarget(Rigidbody2D* body) {
    Rigidbody2D* own = mRigidbody2D.Get();
    if (!body || !own || body == own || IsHolding()) return;
    rigiTarget = body;
    // The joint sits on the held body and is measured from the gun: its offset, the body's place
    // in the gun's frame, turns with the gun (a joint on the gun measured from a light body that
    // spins would shake it loose). Turned with the gun but not mirrored: a body has no scale.
    Vector3 p = body->transform()->position();
    Vector3 g = transform()->position();
    Vector2 offset = transform()->InverseTransformDirection({p.x - g.x, p.y - g.y});
    auto* joint = body->gameObject()->AddComponent<RelativeJoint2D>();
    joint->SetAngularOffset(0);
    joint->SetMaxForce(kHoldMaxForce);
    joint->SetMaxTorque(kHoldMaxTorque);
    joint->SetCorrectionScale(kHoldCorrection);
    jointControllTarget = joint;
    SetHeldOffset(offset);
    joint->SetConnectedBody(own);

    GameObject* target = body->gameObject();
    gravityObject_ = nullptr;
    gravityOwner_ = GravityOwner::None;
    if (auto* vehicle = target->GetComponent<IVehicleController>()) {
        gravityOwner_ = GravityOwner::Vehicle;
        gravityObject_ = target;
        vehicle->TurnOffGravityAllPart();
    } else if (auto* part = target->GetComponent<IVehiclePart>(); part && part->IsConnectedMainVehicle()) {
        GameObject* main = part->GetParentControll();
        if (auto* vehicleOfPart = main ? main->GetComponent<IVehicleController>() : nullptr) {
            gravityOwner_ = GravityOwner::Vehicle;
            gravityObject_ = main;
            vehicleOfPart->TurnOffGravityAllPart();
        }
    }
    if (gravityOwner_ == GravityOwner::None)
        if (auto* general = target->GetComponent<IGeneralObject>()) {
            gravityOwner_ = GravityOwner::Object;
            gravityObject_ = target;
            general->TurnOffGravityScale();
        }
    if (auto* placed = target->GetComponent<BaseObjectController>()) {
        destroyWatched_ = placed;
        destroyToken_ = placed->onDestroyThis.Add([this](GameObject* g) { OnTargetDestroy(g); });
    }
}

void GravityGunController::OnTargetDestroy(GameObject*) {
    // The object is going: its gravity is not switched back on, only the hold ends.
    gravityOwner_ = GravityOwner::None;
    gravityObject_ = nullptr;
    // Only the held object is watched (letting go stops watching): its joint may be gone first.
    LetGo();
    dictStatusActions.Set(ActionObjectType::Active, false);
}

void GravityGunController::LetGo() {
    if (GameObject* g = gravityObject_.Get(); g && !g->IsDestroying()) {
        if (gravityOwner_ == GravityOwner::Vehicle) {
            if (auto* vehicle = g->GetComponent<IVehicleController>()) vehicle->TurnOnGravityAllPart();
        } else if (gravityOwner_ == GravityOwner::Object) {
            if (auto* general = g->GetComponent<IGeneralObject>()) general->TurnOnGravityScale();
        }
    }
    gravityOwner_ = GravityOwner::None;
    gravityObject_ = nullptr;
    // An earlier target's destruction must never free a later one.
    if (BaseObjectController* watched = destroyWatched_.Get()) watched->onDestroyThis.Remove(destroyToken_);
    destroyWatched_ = nullptr;
    destroyToken_ = {};
    if (RelativeJoint2D* joint = jointControllTarget.Get()) {
        joint->SetEnabled(false);
        Engine::Get().Destroy(joint);
    }
    jointControllTarget = nullptr;
    rigiTarget = nullptr;
}

void GravityGunController::SetHeldOffset(Vector2 offset) {
    heldOffset_ = offset;
    if (RelativeJoint2D* joint = jointControllTarget.Get()) joint->SetLinearOffset(offset);
}

void GravityGunController::Flip() {
    PistolGunController::Flip();
    if (IsHolding()) SetHeldOffset({-heldOffset_.x, -heldOffset_.y});
}

void GravityGunController::ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) {
    // Only a change of facing moves the held body over to the new front.
    bool turns = (transform()->localScale().x > 0) != pivotXGreaterZero;
    if (turns && IsHolding()) SetHeldOffset({-heldOffset_.x, -heldOffset_.y});
    PistolGunController::ForceSetScale(pivotXGreaterZero, pivotYGreaterZero);
}

}  // namespace Tumbleworks
