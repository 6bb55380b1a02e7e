/*
 * Builds changed copies of colours by passing each channel through a range check that falls back
 * to the present value.
 */
#include "framework/OtherExtension.h"

#include <cstdint>

namespace VexaFramework {

namespace {
// The range test comes before the cast, since 256 cast to uint8_t would wrap to 0.
uint8_t Byte(uint8_t current, int arg) { return arg >= 0 && arg <= 255 ? static_cast<uint8_t>(arg) : current; }
float Unit(float current, float arg) { return arg >= 0.0f && arg <= 1.0f ? arg : current; }
}  // namespace

Platform::Color32 OtherExtension::ChangeMember(Platform::Color32 c, int r, int g, int b, int a) {
    return {Byte(c.r, r), Byte(c.g, g), Byte(c.b, b), Byte(c.a, a)};
}

Platform::Color OtherExtension::ChangeMember(Platform::Color c, float r, float g, float b, float a) {
    return {Unit(c.r, r), Unit(c.g, g), Unit(c.b, b), Unit(c.a, a)};
}

}  // namespace VexaFramework
