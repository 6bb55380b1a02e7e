/*
 * Switches a constant force on and off. Awake stores the thrust and hides the flame; Active then
 * writes that thrust to the force component and shows the flame, and Deactive writes zero and
 * hides it. Both record the new status first and skip a missing force component or flame, so an
 * incomplete engine still switches.
 */
#include "world/JetengineController.h"

#include "framework/TransformExtension.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "world/MechanismRow.h"

using namespace Platform;
using VexaFramework::TransformExtension;

namespace Tumbleworks {

void JetengineController::DescribeType(ComponentTypeBuilder<JetengineController>& t) { t.Base<BaseMechanicObject>(); }

void JetengineController::Awake() {
    BaseMechanicObject::Awake();
    forceEngine = MechanismRow::Para1(objectID);
    if (Transform* flame = TransformExtension::FindTransformRecursive(transform(), "engineEffect")) {
        engineEffect = flame->gameObject();
        flame->gameObject()->SetActive(false);
    }
}

ConstantForce2D* JetengineController::Force() const { return gameObject()->GetComponent<ConstantForce2D>(); }

void JetengineController::Active() {
    BaseMechanicObject::Active();
    dictStatusActions.Set(ActionObjectType::Active, true);
    // relativeForce is taken in the body's own frame, so one write is enough however the engine
    // turns afterwards.
    if (ConstantForce2D* f = Force()) f->relativeForce = {0, forceEngine};
    if (GameObject* flame = engineEffect.Get()) flame->SetActive(true);
}

void JetengineController::Deactive() {
    BaseMechanicObject::Deactive();
    dictStatusActions.Set(ActionObjectType::Active, false);
    if (ConstantForce2D* f = Force()) f->relativeForce = {0, 0};
    if (GameObject* flame = engineEffect.Get()) flame->SetActive(false);
}

}  // namespace Tumbleworks
