#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "framework/SharedEnums.h"
#include "platform/core/Vector2.h"

namespace Platform {
class Collider2D;
class GameObject;
class Template;
}  // namespace Platform

namespace Tumbleworks {

/// The radial blast shared by the explosives and the blast powers: every selectable collider
/// in the circle takes the damage fading linearly to nothing at the radius (by its object's
/// distance) and a push from the centre with a constant upward part.
class ExplosionBlast {
public:
    /// Which colliders a blast looks at.
    enum class BodyRule {
        Own,       ///< only colliders whose own object carries the body (the explosives)
        Attached,  ///< every collider with a body, on its object or a parent (the powers)
    };
    struct Params {
        Platform::Vector2 centre;
        float radius = 0;
        float damage = 0;
        float maxForce = 0;
        float upwardForce = 0;
    };
    /// The blast; the blaster's own object is skipped. after runs on each collider pushed, while
    /// it still exists.
    static void Apply(const Platform::GameObject* self, const Params& p, BodyRule rule,
                      const std::function<void(Platform::Collider2D*)>& after = {});
    /// The effect template by name, or null (said once in the log by the loader).
    static std::shared_ptr<const Platform::Template> LoadEffect(PrefabName name);
    /// The pooled effect at the point, sized s.
    static void SpawnEffect(const std::shared_ptr<const Platform::Template>& effect, Platform::Vector2 at, float s);
    /// Item row para1..para5 as a number; 0 with a warning when it is not one.
    static float Para(ObjectID id, int index);
};

}  // namespace Tumbleworks
