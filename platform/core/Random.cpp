#include "platform/core/Random.h"

#include <cmath>

#include "platform/core/MathUtil.h"

namespace Platform {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 gen(0x5eed5eedULL);
    return gen;
}

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Own reduction instead of std::uniform_int_distribution so draws replay on every library.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Generator()() % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so both 0 and 1 can come out.
    return static_cast<float>(Generator()() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vector2 Random::InsideUnitCircle() {
    float angle = Value() * kTwoPi;
    float r = std::sqrt(Value());
    return {std::cos(angle) * r, std::sin(angle) * r};
}

}  // namespace Platform
