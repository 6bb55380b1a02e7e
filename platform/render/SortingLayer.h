#pragma once
#include <string>
#include <string_view>

namespace Platform {

/// Sorting layers by name, drawn in this order: "Default", "Human", "Object", "Effect".
class SortingLayer {
public:
    /// Place of a layer in the drawing order; unknown names sort with "Default" (0).
    static int Value(std::string_view name);
    static bool Exists(std::string_view name);
    static int Count();
    static const std::string& Name(int value);
};

}  // namespace Platform
