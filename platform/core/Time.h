#pragma once
#include <cstdint>

namespace Platform {

/// The clocks of the current engine: game time (scaled), real time, their frame deltas, the
/// time scale and the fixed step.
class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static double realtimeSinceStartup();
    static float timeScale();
    /// Also sets the fixed step to 0.02 s times the scale (0.02 s at scale 0, when no steps run).
    /// A non-finite scale is refused, a negative one clamped to 0.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float dt);
    static float fixedTime();
    static int64_t frameCount();
    /// True while the engine is inside a fixed step (fixed update, physics, its callbacks).
    static bool inFixedStep();
    static constexpr float kBaseFixedStep = 0.02f;
    static constexpr float kMaxFrameDelta = 1.0f / 3.0f;
};

/// The clock state an engine owns; Time reads the current engine's.
struct TimeState {
    double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float timeScale = 1, fixedDeltaTime = Time::kBaseFixedStep;
    double fixedAccumulator = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace Platform
