#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Color.h"

namespace Platform {

/// A colour key of a gradient at a time in [0, 1].
struct GradientKey {
    float time = 0;
    Color color;
};

/// Colours over [0, 1], linear between keys sorted by time, held flat before the first and after
/// the last. An empty gradient evaluates to white.
struct Gradient {
    std::vector<GradientKey> keys;

    Color Evaluate(float t) const;
    bool empty() const { return keys.empty(); }
};

/// JSON: {"keys":[{"time":0,"color":"#ffffff"},{"time":1,"color":{"r":1,"g":1,"b":1,"a":0}}]};
/// keys are sorted by time when read.
void to_json(nlohmann::json& j, const Gradient& g);
void from_json(const nlohmann::json& j, Gradient& g);

}  // namespace Platform
