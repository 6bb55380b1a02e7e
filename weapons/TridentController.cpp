/*
 * Adds a second grip point to the ice sword, mirrored by hand to match the way the weapon faces.
 */
#include "weapons/TridentController.h"

#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"

using namespace Platform;

namespace Tumbleworks {

void TridentController::DescribeType(ComponentTypeBuilder<TridentController>& t) { t.Base<IceSwordController>(); }

Vector2 TridentController::GetOffsetPoint2Connected() {
    Transform* p = VexaFramework::TransformExtension::FindTransformRecursive(transform(), "pointHandHold2");
    if (!p) return {};
    Vector3 local = p->localPosition();
    Vector3 s = transform()->localScale();
    // Only the sign of the scale counts: at x scale -2, a local x of 0.4 becomes -0.4, not -0.8.
    return {s.x > 0 ? local.x : -local.x, s.y > 0 ? local.y : -local.y};
}

}  // namespace Tumbleworks
