/*
 * Passes a trigger entry on to the entering object's IEffectHuman, if it has one; other objects
 * are ignored.
 */
#include "world/GasSmokeController.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "playfield/IEffectHuman.h"

using namespace Platform;

namespace Tumbleworks {

void GasSmokeController::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    if (auto* human = other->gameObject()->GetComponent<IEffectHuman>()) human->InfectPoisonGas();
}

}  // namespace Tumbleworks
