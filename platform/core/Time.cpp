/*
 * Reads and changes the clocks of whichever engine Engine::Get() returns, keeping no state here.
 * The setters log a warning for a bad value before it can reach the clock state.
 */
#include "platform/core/Time.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Platform {

static TimeState& S() { return Engine::Get().time(); }

// The clock itself stays a double; only the returned copy is narrowed.
float Time::time() { return static_cast<float>(S().time); }
float Time::deltaTime() { return S().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
double Time::realtimeSinceStartup() { return S().realtime; }
float Time::timeScale() { return S().timeScale; }
void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale)) {
        Log::Warning("Time: non-finite time scale refused");
        return;
    }
    if (scale < 0) {
        Log::Warning("Time: negative time scale clamped to 0");
        scale = 0;
    }
    S().timeScale = scale;
    // A scale of 0.5 gives a step of 0.01 s. This replaces any step set through SetFixedDeltaTime,
    // so a custom step must be set after the scale. Scale 0 keeps the base step, so the step never
    // becomes 0 that way.
    S().fixedDeltaTime = scale > 0 ? kBaseFixedStep * scale : kBaseFixedStep;
}
float Time::fixedDeltaTime() { return S().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float dt) {
    if (!std::isfinite(dt) || dt <= 1e-5f) {
        Log::Warning("Time: fixed step must be finite and above 0.00001; refused");
        return;
    }
    S().fixedDeltaTime = dt;
}
float Time::fixedTime() { return static_cast<float>(S().fixedTime); }
int64_t Time::frameCount() { return S().frameCount; }
bool Time::inFixedStep() { return S().inFixedStep; }

}  // namespace Platform
