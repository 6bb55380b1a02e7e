#pragma once
#include <string>
#include <vector>

namespace Platform {

/// Where content sits inside a rectangle (text alignment, layout group child alignment).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Names of the anchors in templates, in enumeration order.
inline std::vector<std::string> TextAnchorNames() {
    return {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
            "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
}

/// Horizontal (0 left, 0.5 centre, 1 right) and vertical (0 bottom ... 1 top) fractions.
inline float AnchorX(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
inline float AnchorY(TextAnchor a) { return 1.0f - (static_cast<int>(a) / 3) * 0.5f; }

}  // namespace Platform
