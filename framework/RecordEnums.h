#pragma once
// Lets every enumeration declared with VEXA_DEFINE_ENUM appear in platform records: the record
// reader refuses numbers outside the enumeration's list.
#include "framework/EnumNames.h"
#include "platform/assets/Record.h"

namespace VexaFramework {
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EnumNamesOf(e);
};
}  // namespace VexaFramework

template <VexaFramework::NamedEnum E>
struct Platform::EnumCount<E> {
    static constexpr int value = VexaFramework::EnumCount<E>();
};
