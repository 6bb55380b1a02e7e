/*
 * Keeps the output's metrics in one static shared by all the accessors; setters replace unusable
 * sizes and dpi as they store them.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace Platform {

namespace {
struct Metrics {
    int width = 1100, height = 600;
    float dpi = 96;
    Rect safe;
};
Metrics& M() {
    static Metrics m;
    return m;
}
}  // namespace

int Screen::width() { return M().width; }
int Screen::height() { return M().height; }
float Screen::dpi() { return M().dpi; }
Rect Screen::safeArea() {
    auto& m = M();
    // Decided on reading, so this fallback follows later size changes; a width or height of zero
    // is enough to trigger it.
    if (m.safe.width <= 0 || m.safe.height <= 0)
        return {0, 0, static_cast<float>(m.width), static_cast<float>(m.height)};
    return m.safe;
}
void Screen::SetSize(int width, int height) {
    M().width = std::max(1, width);
    M().height = std::max(1, height);
}
void Screen::SetDpi(float dpi) { M().dpi = dpi > 0 ? dpi : 96; }
void Screen::SetSafeArea(Rect area) { M().safe = area; }

}  // namespace Platform
