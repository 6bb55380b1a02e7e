#pragma once

namespace Platform {

/// Easing curves of tweens; OutQuad is the default.
enum class Ease { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, OutBack };

/// Maps a fraction in [0, 1] through the curve (OutBack overshoots above 1).
float ApplyEase(Ease ease, float t);

}  // namespace Platform
