/*
 * Keeps a turret fastened by a fixed joint made in Start, and gives the base turret its search
 * radius and a random aim for when it finds nothing. The hold, drop and free methods share
 * jointPinToWall: holding disables the joint and dropping enables it again. DestroyJointPinWall
 * removes it for good, after which holding and dropping find an empty reference and leave the pin
 * alone.
 */
#include "weapons/CeilingTurretController.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/FixedJoint2D.h"

using namespace Platform;

namespace Tumbleworks {

namespace {
constexpr float kSearchPeriod = 0.3f;
constexpr float kRandomTurnAfter = 1.5f;
}  // namespace

void CeilingTurretController::Awake() {
    BaseTurretController::Awake();
    LoadTurretTemplates(PrefabName::BulletCeilingTurret, std::nullopt);
}

void CeilingTurretController::Start() {
    BaseTurretController::Start();
    auto* pin = gameObject()->AddComponent<FixedJoint2D>();
    pin->SetAutoConfigureConnectedAnchor(true);
    pin->SetEnableCollision(true);
    jointPinToWall = pin;
}

void CeilingTurretController::HoldObject() {
    BaseTurretController::HoldObject();
    if (FixedJoint2D* pin = jointPinToWall.Get()) pin->SetEnabled(false);
}

void CeilingTurretController::DropObject() {
    BaseTurretController::DropObject();
    if (FixedJoint2D* pin = jointPinToWall.Get()) pin->SetEnabled(true);
}

void CeilingTurretController::DestroyJointPinWall() {
    if (FixedJoint2D* pin = jointPinToWall.Get()) {
        pin->SetEnabled(false);
        Engine::Get().Destroy(pin);
    }
    jointPinToWall = nullptr;
}

// The absolute value keeps the radius positive for a turret mirrored by a negative x scale: at -2
// it is twice radiusAutoAttack.
float CeilingTurretController::SearchRadius() const {
    return radiusAutoAttack * std::fabs(transform()->localScale().x);
}

// Each call adds a fixed 0.3 however much time has passed. Until the sum exceeds 1.5, targetAngle
// keeps its last value.
void CeilingTurretController::OnNoTarget() {
    cntTimeRotateRandom += kSearchPeriod;
    if (cntTimeRotateRandom > kRandomTurnAfter) {
        cntTimeRotateRandom = 0;
        targetAngle = static_cast<float>(Random::Range(-180, 0));  // whole degrees, -180 to -1
    }
}

}  // namespace Tumbleworks
