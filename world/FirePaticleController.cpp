/*
 * Turns particle hits into burning, asking the struck object for each collision event of its own
 * particle system.
 */
#include "world/FirePaticleController.h"

#include "platform/core/GameObject.h"
#include "playfield/IEffectHuman.h"
#include "playfield/IGeneralObject.h"

using namespace Platform;

namespace Tumbleworks {

void FirePaticleController::Awake() { part = gameObject()->GetComponent<ParticleSystem>(); }

void FirePaticleController::OnParticleCollision(GameObject* other) {
    ParticleSystem* ps = part.Get();
    if (!ps || !other) return;
    int n = ps->GetCollisionEvents(other, collisionEvents);
    Ref<GameObject> target(other);  // a burn may end the object
    for (int i = 0; i < n && target; ++i) {
        // The two interfaces are tested separately, so an object that has both receives both
        // calls.
        if (auto* human = other->GetComponent<IEffectHuman>()) human->StartBurn(nullptr);
        if (auto* general = other->GetComponent<IGeneralObject>()) general->StartBurn();
    }
}

}  // namespace Tumbleworks
