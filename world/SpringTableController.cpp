/*
 * Animates a table whose roof is moved by physics: the joints decide the roof's height, and
 * FixedUpdate derives the spring's stretch and the struts' place and angle from it. Awake records
 * the roof's rest height and the slider's limits, which serve as the fixed reference for the later
 * steps and for Resize.
 */
#include "world/SpringTableController.h"

#include <algorithm>
#include <cmath>

#include "framework/TransformExtension.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/RelativeJoint2D.h"
#include "world/MechanismRow.h"

using namespace Platform;
using VexaFramework::TransformExtension;

namespace Tumbleworks {

void SpringTableController::DescribeType(ComponentTypeBuilder<SpringTableController>& t) {
    t.Base<BaseObjectController>();
    t.Field("maxAngleDiagonal", &SpringTableController::maxAngleDiagonal);
}

void SpringTableController::Awake() {
    BaseObjectController::Awake();
    trRoof = TransformExtension::FindTransformRecursive(transform(), "roof");
    trContainDiagonal = TransformExtension::FindTransformRecursive(transform(), "containDiagonal");
    trContainSpring = TransformExtension::FindTransformRecursive(transform(), "containSping");
    if (Transform* d = trContainDiagonal.Get()) {
        if (d->childCount() > 0) trDiagonal1 = d->GetChild(0);
        if (d->childCount() > 1) trDiagonal2 = d->GetChild(1);
    }
    if (Transform* roof = trRoof.Get()) {
        defLocalHeight = roof->localPosition().y;
        if (auto* hold = roof->gameObject()->GetComponent<RelativeJoint2D>())
            hold->SetMaxForce(MechanismRow::Para1(objectID));
        if (auto* slider = roof->gameObject()->GetComponent<SliderJoint2D>()) {
            sliderJointSpring = slider;
            defLimitTranslation = slider->limits();
        }
    }
}

void SpringTableController::FixedUpdate() {
    Transform* roof = trRoof.Get();
    // A rest height of 0, also the value when no roof was found, would make the division below
    // meaningless.
    if (!roof || defLocalHeight == 0) return;
    float y = roof->localPosition().y;
    percentSizeToDef = y / defLocalHeight;
    // With a rest height of 2 and the roof at 1.5, the ratio is 0.75: the spring scales to 0.75
    // and the struts turn 45 * 0.25 = 11.25 degrees, one each way. Above rest the spring still
    // stretches, but the clamp holds the struts at 0.
    float p = std::clamp(percentSizeToDef, 0.0f, 1.0f);
    if (Transform* spring = trContainSpring.Get()) {
        Vector3 s = spring->localScale();
        spring->SetLocalScale({s.x, percentSizeToDef, s.z});
    }
    if (Transform* d = trContainDiagonal.Get()) {
        Vector3 q = d->localPosition();
        d->SetLocalPosition({q.x, y * 0.5f, q.z});
    }
    if (Transform* a = trDiagonal1.Get()) a->SetLocalRotationZ(maxAngleDiagonal * (1 - p));
    if (Transform* b = trDiagonal2.Get()) b->SetLocalRotationZ(-maxAngleDiagonal * (1 - p));
}

void SpringTableController::Resize(float _scale) {
    BaseObjectController::Resize(_scale);
    // Scaling starts from the limits saved in Awake, so repeated resizes do not compound. The
    // absolute value drops the sign: a saved minimum of -0.4 at scale -1.5 becomes -0.6, not 0.6.
    currentLimitTransation.min = std::fabs(_scale) * defLimitTranslation.min;
    currentLimitTransation.max = 0;
    if (SliderJoint2D* slider = sliderJointSpring.Get()) slider->SetLimits(currentLimitTransation);
}

}  // namespace Tumbleworks
