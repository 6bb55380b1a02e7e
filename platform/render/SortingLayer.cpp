/*
 * Maps layer names to their place in one fixed array, whose index is the sorting value: "Object"
 * gives 2.
 */
#include "platform/render/SortingLayer.h"

#include <array>

namespace Platform {

namespace {
const std::array<std::string, 4> kLayers = {"Default", "Human", "Object", "Effect"};
}

// Unknown names also give 0, so only Exists tells them from "Default".
int SortingLayer::Value(std::string_view name) {
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == name) return static_cast<int>(i);
    return 0;
}

bool SortingLayer::Exists(std::string_view name) {
    for (auto& l : kLayers)
        if (l == name) return true;
    return false;
}

int SortingLayer::Count() { return static_cast<int>(kLayers.size()); }

const std::string& SortingLayer::Name(int value) {
    // Values outside the array fall back to the first layer.
    return kLayers[value >= 0 && value < Count() ? static_cast<size_t>(value) : 0];
}

}  // namespace Platform
