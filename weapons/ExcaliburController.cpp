/*
 * Adds fire to the sword's blade contacts: BladeContact runs the sword's part, then BurnContact
 * starts burning or smelting on whatever the other object supports. The flames and their effect
 * share the switch isOffFire: StopBurn sets it and hides both flame children, OnEnable clears it
 * and shows them again.
 */
#include "weapons/ExcaliburController.h"

#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "playfield/IEffectHuman.h"
#include "playfield/IGeneralObject.h"
#include "playfield/ISmeltEndless.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void ExcaliburController::DescribeType(ComponentTypeBuilder<ExcaliburController>& t) { t.Base<SwordController>(); }

// The search is recursive, so the flame children may sit at any depth. One that is not found
// leaves its reference empty, and the later loops skip it.
void ExcaliburController::Awake() {
    SwordController::Awake();
    if (Transform* f = TransformExtension::FindTransformRecursive(transform(), "fireParticle"))
        fireParticle = f->gameObject();
    if (Transform* s = TransformExtension::FindTransformRecursive(transform(), "Sparkles")) sparkles = s->gameObject();
}

void ExcaliburController::OnEnable() {
    SwordController::OnEnable();
    isOffFire = false;
    for (auto& g : {fireParticle, sparkles})
        if (GameObject* o = g.Get()) o->SetActive(true);
}

// offTriggerEvent is read after the sword's own contact, so a value set during that call already
// decides whether the fire follows.
void ExcaliburController::BladeContact(GameObject* other, Vector2 point) {
    SwordController::BladeContact(other, point);
    if (!offTriggerEvent) BurnContact(other);
}

// The three lookups are independent: an object that offers several of these interfaces gets each
// effect. A null object or a blade whose fire is out does nothing.
void ExcaliburController::BurnContact(GameObject* other) {
    if (isOffFire || !other) return;
    if (auto* g = other->GetComponent<IGeneralObject>()) g->StartBurn();
    if (auto* e = other->GetComponent<IEffectHuman>()) e->StartBurn(nullptr);
    if (auto* snow = other->GetComponent<ISmeltEndless>()) snow->StartSmeltEndless();
}

void ExcaliburController::StopBurn() {
    SwordController::StopBurn();
    for (auto& g : {fireParticle, sparkles})
        if (GameObject* o = g.Get()) o->SetActive(false);
    isOffFire = true;
}

// The flames take _scale as their local scale outright, not multiplied into the old one: calling
// this twice with 2 leaves them at 2.
void ExcaliburController::Resize(float _scale) {
    SwordController::Resize(_scale);
    for (auto& g : {fireParticle, sparkles})
        if (GameObject* o = g.Get()) o->transform()->SetLocalScale({_scale, _scale, _scale});
}

}  // namespace Tumbleworks
