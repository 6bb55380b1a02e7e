#pragma once
#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/NumberRange.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

// JSON forms of the math types: objects of their members; missing members keep their default.
namespace Platform {

/// One member of a math type's object: kept when missing, range-checked when present (throws
/// like a wrong type, as a float cannot hold every JSON number).
inline void ReadJsonMember(const nlohmann::json& j, const char* name, float& out) {
    if (!j.is_object()) throw std::invalid_argument("expected an object");
    if (auto it = j.find(name); it != j.end()) out = NumberRange::FromJson<float>(*it);
}

inline void to_json(nlohmann::json& j, const Vector2& v) { j = {{"x", v.x}, {"y", v.y}}; }
inline void from_json(const nlohmann::json& j, Vector2& v) {
    ReadJsonMember(j, "x", v.x);
    ReadJsonMember(j, "y", v.y);
}
inline void to_json(nlohmann::json& j, const Vector3& v) { j = {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
inline void from_json(const nlohmann::json& j, Vector3& v) {
    ReadJsonMember(j, "x", v.x);
    ReadJsonMember(j, "y", v.y);
    ReadJsonMember(j, "z", v.z);
}
inline void to_json(nlohmann::json& j, const Color& c) { j = {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }
inline void from_json(const nlohmann::json& j, Color& c) {
    if (j.is_string()) {  // "#rrggbb" or "#rrggbbaa"
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) throw std::invalid_argument("colour must be #rrggbb[aa]");
        auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
        c = {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.0f};
        return;
    }
    ReadJsonMember(j, "r", c.r);
    ReadJsonMember(j, "g", c.g);
    ReadJsonMember(j, "b", c.b);
    ReadJsonMember(j, "a", c.a);
}
inline void to_json(nlohmann::json& j, const Rect& r) {
    j = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}
inline void from_json(const nlohmann::json& j, Rect& r) {
    ReadJsonMember(j, "x", r.x);
    ReadJsonMember(j, "y", r.y);
    ReadJsonMember(j, "width", r.width);
    ReadJsonMember(j, "height", r.height);
}

}  // namespace Platform
