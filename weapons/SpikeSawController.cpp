/*
 * Narrows the chainsaw to a single blade collider and adds the upside-down flip to the base's own.
 */
#include "weapons/SpikeSawController.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

using namespace Platform;

namespace Tumbleworks {

void SpikeSawController::DescribeType(ComponentTypeBuilder<SpikeSawController>& t) { t.Base<ChainSawController>(); }

void SpikeSawController::FindSawColliders() {
    // Cleared first so that a repeated search leaves no duplicates; without a "saw" collider the
    // list stays empty.
    sawColliders.clear();
    if (Transform* saw = transform()->FindDeep("saw"))
        if (auto* c = saw->gameObject()->GetComponent<Collider2D>()) sawColliders.emplace_back(c);
}

void SpikeSawController::FlipVerticle() {
    ChainSawController::FlipVerticle();
    Vector3 s = transform()->localScale();
    transform()->SetLocalScale({s.x, -s.y, s.z});
}

}  // namespace Tumbleworks
