/*
 * Finds the colour of a key-framed gradient at a time and converts gradients to and from JSON.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

#include "platform/core/JsonMath.h"

namespace Platform {

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    // Stops at the first key at or after t. With keys at 0.2 and 0.6, t = 0.3 blends a quarter of
    // the way.
    for (size_t i = 1; i < keys.size(); ++i) {
        const GradientKey &a = keys[i - 1], &b = keys[i];
        if (t > b.time) continue;
        float span = b.time - a.time;
        return span > 0 ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
    }
    return keys.back().color;
}

void to_json(nlohmann::json& j, const Gradient& g) {
    j = nlohmann::json::object();
    auto& keys = j["keys"] = nlohmann::json::array();
    for (auto& k : g.keys) keys.push_back({{"time", k.time}, {"color", k.color}});
}

void from_json(const nlohmann::json& j, Gradient& g) {
    g.keys.clear();
    for (auto& k : j.at("keys")) g.keys.push_back({k.at("time").get<float>(), k.at("color").get<Color>()});
    // Evaluate relies on ascending times; a stable sort keeps keys of equal time in file order,
    // which sets the direction of a hard step.
    std::stable_sort(g.keys.begin(), g.keys.end(),
                     [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

}  // namespace Platform
