#pragma once
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/NumberRange.h"

namespace Platform {

/// Name table of an enum for template fields. Enums without a table read and write as numbers
/// (nlohmann's default); with one, they read from a number or a name and write their name.
template <class E>
using EnumNameTable = std::vector<std::pair<E, const char*>>;

template <class E>
nlohmann::json EnumToJson(E e, const EnumNameTable<E>& table) {
    for (auto& [v, n] : table)
        if (v == e) return n;
    return static_cast<std::underlying_type_t<E>>(e);
}

template <class E>
E EnumFromJson(const nlohmann::json& j, const EnumNameTable<E>& table) {
    if (j.is_number_integer()) return static_cast<E>(NumberRange::FromJson<std::underlying_type_t<E>>(j));
    if (!j.is_string()) throw std::invalid_argument("expected an enum name or number");
    const auto& s = j.get_ref<const std::string&>();
    for (auto& [v, n] : table)
        if (s == n) return v;
    throw std::invalid_argument("unknown enum name \"" + s + "\"");
}

}  // namespace Platform

/// Gives an enum a name table for JSON; use in the enum's own namespace:
///   RAGDOLL_ENUM_NAMES(BodyType, {{BodyType::Dynamic, "Dynamic"}, {BodyType::Static, "Static"}})
#define RAGDOLL_ENUM_NAMES(E, ...)                                                                               \
    inline const ::Platform::EnumNameTable<E>& RagdollEnumNames(E) {                                             \
        static const ::Platform::EnumNameTable<E> table = __VA_ARGS__;                                           \
        return table;                                                                                            \
    }                                                                                                            \
    inline void to_json(nlohmann::json& j, const E& e) { j = ::Platform::EnumToJson(e, RagdollEnumNames(E{})); } \
    inline void from_json(const nlohmann::json& j, E& e) { e = ::Platform::EnumFromJson<E>(j, RagdollEnumNames(E{})); }
