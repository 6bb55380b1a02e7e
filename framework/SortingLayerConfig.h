#pragma once
#include <string>

namespace VexaFramework {

/// Sorting-layer names; the code itself assigns only "Effect" (overlays drawn above everything).
class SortingLayerConfig {
public:
    static inline const std::string Default = "Default";
    static inline const std::string Human = "Human";
    static inline const std::string Object = "Object";
    static inline const std::string Effect = "Effect";
};

}  // namespace VexaFramework
