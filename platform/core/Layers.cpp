/*
 * Keeps one process-wide table of layer names, which SetName fills. GetMask turns each name into a
 * bit through NameToLayer's linear scan of that table, so of two layers sharing a name the lower
 * one answers.
 */
#include "platform/core/Layers.h"

namespace Platform {

namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) Names()[static_cast<size_t>(layer)] = std::move(name);
}

const std::string& Layers::Name(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < kCount ? Names()[static_cast<size_t>(layer)] : empty;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this an empty name would match the first of
    // them, slot 3 by default.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (Names()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t m = 0;
    // "Water" and "UI" at their default slots 4 and 5 give 16 | 32 = 48.
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}

}  // namespace Platform
