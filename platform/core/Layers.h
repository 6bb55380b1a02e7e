#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Platform {

/// The 32 named layers. Names are filled in by the game at start-up; the physics collision
/// matrix lives with the physics layer.
class Layers {
public:
    static constexpr int kCount = 32;
    static void SetName(int layer, std::string name);
    static const std::string& Name(int layer);
    /// Layer index by name, -1 when unknown.
    static int NameToLayer(std::string_view name);
    /// Mask of the named layers; unknown names are skipped.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t kAll = 0xffffffffu;
};

}  // namespace Platform
