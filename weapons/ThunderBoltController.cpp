/*
 * Adds a mode without a holder to the hovering striker. Active and Deactive are a matched pair
 * that starts and ends free flight, and both stop after the base's part while there is an owner.
 * Search and IdlePoint make the same choice, whereas StrikePath serves both modes.
 */
#include "weapons/ThunderBoltController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/GameplayMgr.h"

using namespace Platform;

namespace Tumbleworks {

void ThunderBoltController::DescribeType(ComponentTypeBuilder<ThunderBoltController>& t) {
    // The shared base is abstract, so it is not registered.
    t.Base<BaseObjectController>();
}

void ThunderBoltController::Active() {
    BaseHoverStriker::Active();
    if (owner) return;  // a holder drives it
    Float();
    ShowTrail(true);
    RestartFlight();
    isActived = true;
    isAutoAttack = true;
    dictStatusActions.Set(ActionObjectType::Active, true);
}

void ThunderBoltController::Deactive() {
    BaseHoverStriker::Deactive();
    if (owner) return;
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetBodyType(RigidbodyType2D::Dynamic);
    ShowTrail(false);
    StopFlight();
    Settle();
    isActived = false;
    isAutoAttack = false;
    dictStatusActions.Set(ActionObjectType::Active, false);
}

void ThunderBoltController::HumanDrop() {
    BaseHoverStriker::HumanDrop();
    // Cleared after the base's drop, so that the base can still use the holder. From here on
    // Active takes the free branch.
    owner = nullptr;
}

Transform* ThunderBoltController::Search() {
    if (owner) return BaseHoverStriker::Search();
    GameplayMgr* field = GameplayMgr::Current();
    return field ? field->FindNearestLiveObject(transform(), kFreeRadius, static_cast<const GameObject*>(nullptr), true,
                                                false)
                 : nullptr;
}

Vector2 ThunderBoltController::IdlePoint() {
    if (owner) return BaseHoverStriker::IdlePoint();
    // A new random point on each call, at most kIdleJitter from the fixed spot.
    return fixedPosIdle + Random::InsideUnitCircle() * kIdleJitter;
}

// Builds an out-and-back path that ends where it began. With p = (0,0), dir = (1,0) and b = (4,0),
// d = 4 gives (2,0), (4,0), (6,0). With b = (2,0), d = 2 is below kNearPath, so the extra point
// goes beyond b instead of before it, and the same three points result.
std::vector<Vector2> ThunderBoltController::StrikePath(Vector2 p, Vector2 dir, Vector2 perp, float d, Vector2 b) {
    const Vector2 w3 = p + dir * 6.0f;
    const Vector2 w1 = d >= kNearPath ? (p + b) * 0.5f : b;
    const Vector2 w2 = d >= kNearPath ? b : (b + w3) * 0.5f;
    return {w1, w2, w3, w3 + perp * 0.3f, w1 + perp * 0.5f, p};
}

}  // namespace Tumbleworks
