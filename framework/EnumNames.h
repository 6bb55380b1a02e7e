#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Invariant.h"

/// Declares a plain enumeration numbered from 0 and its name table from one X-macro list, so the
/// values and their names can never drift apart. Use at namespace scope.
#define VEXA_ENUM_ENTRY(name) name,
#define VEXA_ENUM_TEXT(name) #name,
#define VEXA_DEFINE_ENUM(Type, LIST)                                                             \
    enum class Type : int { LIST(VEXA_ENUM_ENTRY) };                                             \
    inline constexpr std::string_view kEnumNamesOf##Type[] = {LIST(VEXA_ENUM_TEXT)};             \
    constexpr std::span<const std::string_view> EnumNamesOf(Type) { return kEnumNamesOf##Type; } \
    constexpr std::string_view EnumTypeName(Type) { return #Type; }

namespace VexaFramework {

/// Number of values of an enumeration declared with VEXA_DEFINE_ENUM.
template <class E>
constexpr int EnumCount() {
    return static_cast<int>(EnumNamesOf(E{}).size());
}

template <class E>
constexpr bool EnumInRange(E v) {
    return static_cast<int>(v) >= 0 && static_cast<int>(v) < EnumCount<E>();
}

/// The value at a position of the list; none outside it.
template <class E>
constexpr std::optional<E> EnumFromInt(int64_t v) {
    if (v < 0 || v >= EnumCount<E>()) return std::nullopt;
    return static_cast<E>(v);
}

/// The value's name as declared; a value outside the list gives its number.
template <class E>
std::string EnumName(E v) {
    if (!EnumInRange(v)) return std::to_string(static_cast<int>(v));
    return std::string(EnumNamesOf(E{})[static_cast<size_t>(v)]);
}

namespace EnumDetail {
inline std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

/// Name to position, built once per enumeration: a table of thousands of cells would otherwise
/// search the whole name list for each one. The first of two names equal but for case wins.
template <class E>
const std::unordered_map<std::string, int>& NameIndex(bool ignoreCase) {
    static const auto build = [](bool lower) {
        std::unordered_map<std::string, int> index;
        auto names = EnumNamesOf(E{});
        for (size_t i = 0; i < names.size(); ++i)
            index.emplace(lower ? Lower(names[i]) : std::string(names[i]), static_cast<int>(i));
        return index;
    };
    static const std::unordered_map<std::string, int> exact = build(false), folded = build(true);
    return ignoreCase ? folded : exact;
}

template <class E>
std::optional<E> Parse(std::string_view text, bool ignoreCase) {
    text = Platform::Invariant::Trim(text);
    if (text.empty()) return std::nullopt;
    const auto& index = NameIndex<E>(ignoreCase);
    if (auto it = index.find(ignoreCase ? Lower(text) : std::string(text)); it != index.end())
        return static_cast<E>(it->second);
    // A decimal number names the value at that position; numbers outside the list are refused.
    if (auto n = Platform::Invariant::ParseInt64(text)) return EnumFromInt<E>(*n);
    return std::nullopt;
}
}  // namespace EnumDetail

/// Name to value with exact letter case (table cells); blanks around the name are ignored and a
/// decimal number inside the list is accepted.
template <class E>
std::optional<E> ParseEnumExact(std::string_view text) {
    return EnumDetail::Parse<E>(text, false);
}

/// The same, ignoring letter case (remote lists, saved records).
template <class E>
std::optional<E> ParseEnumIgnoreCase(std::string_view text) {
    return EnumDetail::Parse<E>(text, true);
}

}  // namespace VexaFramework
