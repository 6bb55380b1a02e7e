#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"

namespace Platform {

/// Declares an enumeration field written by name in templates ("PreferredSize"); a number is
/// read too. Unknown names and numbers out of range are refused like any wrong type.
template <class T, class E, class Owner>
void EnumField(ComponentTypeBuilder<T>& t, const char* name, E Owner::*member, std::vector<std::string> list) {
    t.template Property<nlohmann::json>(
        name, [member, list](const T& c) { return nlohmann::json(list[static_cast<size_t>(c.*member)]); },
        [member, list](T& c, const nlohmann::json& j) {
            int v = -1;
            if (j.is_number_integer()) v = NumberRange::ToInteger<int>(j.get<double>()).value_or(-1);
            else if (j.is_string())
                for (size_t i = 0; i < list.size(); ++i)
                    if (list[i] == j.get<std::string>()) v = static_cast<int>(i);
            if (v < 0 || v >= static_cast<int>(list.size())) throw std::invalid_argument("unknown value");
            c.*member = static_cast<E>(v);
        });
}

}  // namespace Platform
