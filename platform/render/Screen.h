#pragma once
#include "platform/core/Rect.h"

namespace Platform {

/// Metrics of the output: size in pixels, dots per inch, safe area (pixels, bottom-left origin).
/// The renderer refreshes the size every frame from its SDL renderer.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    /// Null or empty area means the whole screen.
    static void SetSafeArea(Rect area);
};

}  // namespace Platform
