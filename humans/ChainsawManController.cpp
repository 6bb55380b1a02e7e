/*
 * Gathers the saws of the head and both hands at creation and drives them as one switch: a pick-up
 * command flips isActived and turns the gathered saws on or off, and the first death turns them
 * off. A dead man's commands change nothing.
 */
#include "humans/ChainsawManController.h"

#include "humans/ChainsawPartController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace Platform;

namespace Tumbleworks {

void ChainsawManController::Awake() {
    HumanController::Awake();
    chainsawParts.clear();
    for (BodyPartKey key :
         {BodyPartKey{BodyType::Head, true}, BodyPartKey{BodyType::Hand, true}, BodyPartKey{BodyType::Hand, false}}) {
        GameObject* part = GetPart(key);
        auto* saw = part ? part->GetComponent<ChainsawPartController>() : nullptr;
        // A part without a saw is logged and left out, so the saws that were found still work.
        if (saw) chainsawParts.emplace_back(saw);
        else Log::Error("ChainsawManController: " + gameObject()->name + " misses a saw");
    }
}

void ChainsawManController::PickWeaponNearest(float) {
    if (isDied) return;
    isActived = !isActived;
    if (isActived) ActiveAllSaw();
    else StopAllSaw();
}

void ChainsawManController::Dead() {
    // Asked before the base call, which sets isDied: after it this test would fail and the saws
    // would run on.
    if (!isDied) StopAllSaw();
    HumanController::Dead();
}

void ChainsawManController::ActiveAllSaw() {
    for (auto& saw : chainsawParts)
        if (ChainsawPartController* s = saw.Get()) s->TurnOn();
}

void ChainsawManController::StopAllSaw() {
    for (auto& saw : chainsawParts)
        if (ChainsawPartController* s = saw.Get()) s->TurnOff();
}

}  // namespace Tumbleworks
