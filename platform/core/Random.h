#pragma once
#include <cstdint>
#include <random>

#include "platform/core/Vector2.h"

namespace Platform {

/// The run's one random source: seedable so tests and replays draw the same numbers.
class Random {
public:
    static void Seed(uint64_t seed);
    /// Integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    /// Real in [min, max], both ends included.
    static float Range(float min, float max);
    /// Real in [0, 1].
    static float Value();
    static Vector2 InsideUnitCircle();
    static std::mt19937_64& Generator();
};

}  // namespace Platform
