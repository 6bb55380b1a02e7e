#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace Platform {

/// Checked conversions of numbers read from files into the types that hold them. Converting a
/// number the target cannot hold is undefined behaviour, so every such value is refused instead.
class NumberRange {
public:
    /// The float nearest v; nothing when v is not finite or would round beyond float range.
    /// (The shortest text of the largest float reads back a little above it, so that still fits.)
    static std::optional<float> ToFloat(double v) {
        constexpr double kRoundsToInfinity = 0x1.ffffffp127;  // halfway past the largest float
        if (!(std::fabs(v) < kRoundsToInfinity)) return std::nullopt;
        constexpr double kMax = std::numeric_limits<float>::max();
        return static_cast<float>(v > kMax ? kMax : v < -kMax ? -kMax : v);
    }

    /// v cut toward zero as the integer type I; nothing when it is not finite or beyond I.
    template <class I>
    static std::optional<I> ToInteger(double v) {
        static_assert(std::is_integral_v<I>);
        // 2 to the number of value bits: exact as a double.
        constexpr double kEnd = 2.0 * static_cast<double>(std::numeric_limits<I>::max() / 2 + 1);
        // Cut toward zero, anything above the lowest value less one still fits.
        bool above = std::is_signed_v<I> ? (v >= -kEnd || v > -kEnd - 1.0) : v > -1.0;
        if (!(above && v < kEnd)) return std::nullopt;  // NaN fails both
        return static_cast<I>(v);
    }
    template <class I>
    static std::optional<I> ToInteger(std::int64_t v) {
        static_assert(std::is_integral_v<I>);
        if constexpr (std::is_signed_v<I>) {
            if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
                v > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
                return std::nullopt;
        } else {
            if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<I>::max()) return std::nullopt;
        }
        return static_cast<I>(v);
    }
    template <class I>
    static std::optional<I> ToInteger(std::uint64_t v) {
        static_assert(std::is_integral_v<I>);
        if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return std::nullopt;
        return static_cast<I>(v);
    }

    /// A JSON value as T. Numbers into arithmetic and enumeration types are range-checked
    /// (std::out_of_range when T cannot hold the value; a real into an integer is cut toward
    /// zero); everything else is j.get<T>(), which throws on a value of another type.
    template <class T>
    static T FromJson(const nlohmann::json& j) {
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            if (!j.is_number()) return j.get<T>();
            std::optional<T> v;
            if constexpr (std::is_floating_point_v<T>) {
                double d = j.get<double>();
                if constexpr (std::is_same_v<T, float>) v = ToFloat(d);
                else if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<T>::max()) v = static_cast<T>(d);
            } else if (j.is_number_unsigned()) {
                v = ToInteger<T>(j.get<std::uint64_t>());
            } else if (j.is_number_integer()) {
                v = ToInteger<T>(j.get<std::int64_t>());
            } else {
                v = ToInteger<T>(j.get<double>());
            }
            if (!v) throw std::out_of_range("number out of range");
            return *v;
        } else if constexpr (std::is_enum_v<T>) {
            if (j.is_number()) FromJson<std::underlying_type_t<T>>(j);  // only the range is checked here
            return j.get<T>();
        } else {
            return j.get<T>();
        }
    }
};

}  // namespace Platform
