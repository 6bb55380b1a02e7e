/*
 * Ties the front gun to auto attack and the engine glows to the component's enabled and living
 * state. Two routines share the glow list: one lights it after each enable, the other darkens it
 * after death. Each is stopped or replaced through StopAll, so they never work on the list
 * together.
 */
#include "humans/TitanFanManController.h"

#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Routines.h"
#include "playfield/IGunSeparate.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void TitanFanManController::DescribeType(ComponentTypeBuilder<TitanFanManController>& t) { t.Base<HumanController>(); }

void TitanFanManController::Awake() {
    HumanController::Awake();
    if (Transform* gun = TransformExtension::FindTransformRecursive(transform(), "gunFront"))
        gunFront = gun->gameObject()->GetComponent<IGunSeparate>();
    engineGlow.clear();
    // The order in which the sprites are returned here is the order both glow routines count by.
    if (Transform* engine = TransformExtension::FindTransformRecursive(transform(), "engine"))
        for (SpriteRenderer* r : engine->gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
            engineGlow.emplace_back(r);
}

void TitanFanManController::OnEnable() {
    HumanController::OnEnable();
    Routines::Start(this, ShowEngineGlowAuto());
}

void TitanFanManController::OnDisable() {
    HumanController::OnDisable();
    if (gunFront) gunFront->StopHoldActive();
    // Without this, a light-up cut short by disabling could still be running when the next enable
    // starts another.
    Routines::StopAll(this);
}

void TitanFanManController::Start() {
    HumanController::Start();
    scaleForceWalk = kWalkFactor;
}

void TitanFanManController::AutoAttack(bool isActive) {
    HumanController::AutoAttack(isActive);
    if (!gunFront) return;
    if (isActive) gunFront->HoldActive();
    else gunFront->StopHoldActive();
}

void TitanFanManController::Dead() {
    HumanController::Dead();
    if (gunFront) gunFront->StopHoldActive();
    // Must come before the new routine: a titan dying during the light-up would otherwise have
    // glows switched on behind the ones going out. It stops every routine started on this
    // component, not just the glow's.
    Routines::StopAll(this);
    Routines::Start(this, HideEngineGlowAuto());
}

// The routines run over seconds, so a sprite may be gone by its turn; it is then skipped without
// disturbing the timing of the rest.
void TitanFanManController::Show(size_t i, bool on) {
    if (i < engineGlow.size())
        if (SpriteRenderer* r = engineGlow[i].Get()) r->SetEnabled(on);
}

Routine TitanFanManController::ShowEngineGlowAuto() {
    for (size_t i = 0; i < engineGlow.size(); ++i) Show(i, false);
    // The test comes before the decrement, which keeps the unsigned index from wrapping and lets
    // an empty list end at once. Three glows light as 2, 1, 0 at 0.75, 1.5 and 2.25 s.
    for (size_t i = engineGlow.size(); i-- > 0;) {
        co_await WaitForSeconds(kLightStep);
        Show(i, true);
    }
}

Routine TitanFanManController::HideEngineGlowAuto() {
    for (size_t i = 0; i < engineGlow.size(); ++i) {
        // The wait comes first, so three glows go out at 0.3, 0.6 and 0.9 s and the first stays
        // lit for a moment after death.
        co_await WaitForSeconds(kOutStep);
        Show(i, false);
    }
}

}  // namespace Tumbleworks
