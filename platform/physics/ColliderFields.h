/*
 * Describes the fields that colliders have in common and converts materials to and from JSON. A
 * collider type calls the template from its own DescribeType and then adds its size or radius.
 * Values are written through the public setters, so loaded data meets the same checks and queues
 * the same rebuilds as a change made in play.
 */
#pragma once
// Internal to platform/physics: the serialised fields every collider type shares.
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"

namespace Platform {

inline void to_json(nlohmann::json& j, const PhysicsMaterial2D& m) {
    j = {{"friction", m.friction}, {"bounciness", m.bounciness}};
}
inline void from_json(const nlohmann::json& j, PhysicsMaterial2D& m) {
    // A missing key keeps the value already in m, so a material with only "friction" retains its
    // other value.
    m.friction = j.value("friction", m.friction);
    m.bounciness = j.value("bounciness", m.bounciness);
}

/// Offset, trigger flag, density and material (null for none) of a collider type.
template <class T>
void DescribeColliderFields(ComponentTypeBuilder<T>& t) {
    t.template Property<Vector2>(
        "offset", [](const T& c) { return c.offset(); }, [](T& c, const Vector2& v) { c.SetOffset(v); });
    t.template Property<bool>(
        "isTrigger", [](const T& c) { return c.isTrigger(); }, [](T& c, const bool& v) { c.SetIsTrigger(v); });
    t.template Property<float>(
        "density", [](const T& c) { return c.density(); }, [](T& c, const float& v) { c.SetDensity(v); });
    // Typed as raw JSON rather than as a material, because null must remain distinct from a
    // material holding default values.
    t.template Property<nlohmann::json>(
        "sharedMaterial",
        [](const T& c) { return c.sharedMaterial() ? nlohmann::json(*c.sharedMaterial()) : nlohmann::json(); },
        [](T& c, const nlohmann::json& v) {
            if (v.is_null()) c.SetSharedMaterial(std::nullopt);
            else c.SetSharedMaterial(v.get<PhysicsMaterial2D>());
        });
}

}  // namespace Platform
