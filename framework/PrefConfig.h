#pragma once
#include <map>
#include <string>
#include <utility>

#include "framework/SharedEnums.h"
#include "platform/core/Invariant.h"

namespace VexaFramework {

/// A stored date: the device's local clock time, kept as invariant-culture text.
struct PrefDate {
    Platform::Invariant::DateTime value = 0;
    constexpr bool operator==(const PrefDate&) const = default;
};

/// A key of the stored settings: a PrefKeyDeclare or a CurrencyType value. Values of the two
/// enumerations are different keys even when their numbers are equal.
struct PrefKey {
    constexpr PrefKey(PrefKeyDeclare k) : isCurrency(false), value(static_cast<int>(k)) {}
    constexpr PrefKey(CurrencyType c) : isCurrency(true), value(static_cast<int>(c)) {}
    bool isCurrency;
    int value;
    constexpr auto operator<=>(const PrefKey&) const = default;
};

/// The key table: for every key its stored key text (possibly with a "{0}" placeholder) and its
/// default in the type it is read and written with.
class PrefConfig {
public:
    enum class Kind { Flag, Integer, Real, Text, Date };
    struct Entry {
        std::string keyText;
        Kind kind;
        /// The default as text ("True", "0", "", "01/01/0001 00:00:00").
        std::string defaultText;
    };
    static const std::map<PrefKey, Entry>& KeyPrefs();
    /// The row of a key; a key without a row is a programming error and throws.
    static const Entry& Get(PrefKey key);
};

}  // namespace VexaFramework
