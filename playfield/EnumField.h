#pragma once
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/EnumNames.h"
#include "platform/core/ComponentRegistry.h"

namespace Tumbleworks {

/// A template field holding an enumeration value, written by name ("Foot") and read by name in
/// any letter case or by its number.
template <class T, class E>
void DescribeEnumField(Platform::ComponentTypeBuilder<T>& t, const char* name, E T::*member) {
    t.template Property<nlohmann::json>(
        name, [member](const T& c) { return nlohmann::json(VexaFramework::EnumName(c.*member)); },
        [member, name](T& c, const nlohmann::json& j) {
            std::optional<E> v;
            if (j.is_string()) v = VexaFramework::ParseEnumIgnoreCase<E>(j.get<std::string>());
            else if (j.is_number_integer()) v = VexaFramework::EnumFromInt<E>(j.get<int64_t>());
            if (!v) throw std::invalid_argument(std::string(name) + ": not a value: " + j.dump());
            c.*member = *v;
        });
}

}  // namespace Tumbleworks
