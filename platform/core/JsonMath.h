#pragma once
#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

// JSON forms of the math types: objects of their members; missing members keep their default.
namespace Platform {

inline void to_json(nlohmann::json& j, const Vector2& v) { j = {{"x", v.x}, {"y", v.y}}; }
inline void from_json(const nlohmann::json& j, Vector2& v) {
    v.x = j.value("x", v.x);
    v.y = j.value("y", v.y);
}
inline void to_json(nlohmann::json& j, const Vector3& v) { j = {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
inline void from_json(const nlohmann::json& j, Vector3& v) {
    v.x = j.value("x", v.x);
    v.y = j.value("y", v.y);
    v.z = j.value("z", v.z);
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
    c.r = j.value("r", c.r);
    c.g = j.value("g", c.g);
    c.b = j.value("b", c.b);
    c.a = j.value("a", c.a);
}
inline void to_json(nlohmann::json& j, const Rect& r) {
    j = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}
inline void from_json(const nlohmann::json& j, Rect& r) {
    r.x = j.value("x", r.x);
    r.y = j.value("y", r.y);
    r.width = j.value("width", r.width);
    r.height = j.value("height", r.height);
}

}  // namespace Platform
