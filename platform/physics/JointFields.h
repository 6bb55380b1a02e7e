#pragma once
// Internal to platform/physics: the serialised fields every joint type shares.
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Joint2D.h"

namespace Platform {

/// Connected body (a path from the joint's object, null for the world), anchors, automatic
/// connected anchor, collision between the bodies and break limits.
template <class T>
void DescribeJointFields(ComponentTypeBuilder<T>& t) {
    t.template Property<nlohmann::json>(
        "connectedBody",
        [](const T& j) {
            std::string path = j.RelativeConnectedBodyPath();
            return path.empty() ? nlohmann::json() : nlohmann::json(path);
        },
        [](T& j, const nlohmann::json& v) {
            j.SetConnectedBodyPath(v.is_null() ? std::string() : v.get<std::string>());
        });
    t.template Property<Vector2>(
        "anchor", [](const T& j) { return j.anchor(); }, [](T& j, const Vector2& v) { j.SetAnchor(v); });
    t.template Property<Vector2>(
        "connectedAnchor", [](const T& j) { return j.connectedAnchor(); },
        [](T& j, const Vector2& v) { j.SetConnectedAnchor(v); });
    t.template Property<bool>(
        "autoConfigureConnectedAnchor", [](const T& j) { return j.autoConfigureConnectedAnchor(); },
        [](T& j, const bool& v) { j.SetAutoConfigureConnectedAnchor(v); });
    t.template Property<bool>(
        "enableCollision", [](const T& j) { return j.enableCollision(); },
        [](T& j, const bool& v) { j.SetEnableCollision(v); });
    // JSON has no infinity: null stands for "never breaks".
    auto limit = [](float v) { return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(); };
    auto read = [](const nlohmann::json& v) {
        return v.is_null() ? Joint2D::kInfinity : NumberRange::FromJson<float>(v);
    };
    t.template Property<nlohmann::json>(
        "breakForce", [limit](const T& j) { return limit(j.breakForce()); },
        [read](T& j, const nlohmann::json& v) { j.SetBreakForce(read(v)); });
    t.template Property<nlohmann::json>(
        "breakTorque", [limit](const T& j) { return limit(j.breakTorque()); },
        [read](T& j, const nlohmann::json& v) { j.SetBreakTorque(read(v)); });
}

}  // namespace Platform
