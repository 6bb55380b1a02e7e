#pragma once
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/JsonText.h"
#include "platform/core/Color.h"
#include "platform/core/Invariant.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace Platform {

/// One member of a plain record: its JSON name and where it lives.
template <class R, class M>
struct Field {
    const char* name;
    M R::*member;
    constexpr Field(const char* n, M R::*m) : name(n), member(m) {}
};

/// Declare a record's fields once, in the order they are written:
///
///   template <> struct Platform::RecordFields<DataMobFile> {
///       using Base = DataFile;   // optional: the base record's fields come first
///       static constexpr auto fields = std::tuple{
///           Field("idItem", &DataMobFile::idItem), Field("icon", &DataMobFile::icon)};
///   };
///
/// Supported member types: bool, integers, floats, enumerations (with EnumCount), std::string,
/// Vector2, Vector3, Color, other records and std::vector of any of these (std::vector<uint8_t>
/// is a byte array written as numbers 0-255).
template <class T>
struct RecordFields;

/// Number of values of an enumeration used in records; read values outside [0, value) are refused.
///   template <> struct Platform::EnumCount<TypeItem> { static constexpr int value = 7; };
template <class E>
struct EnumCount;

template <class T>
concept RecordType = requires {
    RecordFields<T>::fields;
};

/// Outcome of a read; error names the offending field path ("items[2].name: expected text").
struct RecordStatus {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
    static RecordStatus Fail(std::string why) { return {false, std::move(why)}; }
};

/// JSON writing and tolerant reading of records declared with RecordFields, and per-field access
/// by name for table readers (CSV): FieldNames, ForEachField and SetFromText. A table reader
/// fills a row by its header's column names:
///
///   DataMobFile row;
///   for (size_t c = 0; c < header.size(); ++c)
///       if (RecordStatus s = Records::SetFromText(row, header[c], cells[c]); !s) Log::Error(s.error);
///
/// SetFromText applies the strict invariant rules; a reader with its own number rules (group
/// separators, rounding) walks ForEachField and converts the member types itself.
class Records {
public:
    using Json = nlohmann::ordered_json;

    /// JSON of a record (or of any supported value) with members in declaration order.
    template <class T>
    static Json ToJson(const T& value) {
        Json j;
        WriteValue(j, value);
        return j;
    }
    /// One line of UTF-8 (invalid UTF-8 in texts is replaced, never thrown).
    template <class T>
    static std::string Write(const T& value) {
        return JsonText::Dump(ToJson(value));
    }

    /// Reads into out, starting from its current values: unknown members are ignored, missing
    /// ones keep their value. On failure out is left unchanged.
    template <class T, class J>
    static RecordStatus FromJson(const J& j, T& out) {
        T copy = out;
        ReadError err;
        if (!ReadValue(j, copy, err)) return RecordStatus::Fail(err.Text());
        out = std::move(copy);
        return {};
    }
    /// Parses untrusted text under limits, then reads it (a record, or a list of records or texts).
    template <class T>
    static RecordStatus Read(std::string_view text, T& out, const JsonLimits& limits = JsonText::DefaultLimits()) {
        std::string error;
        auto j = JsonText::Parse(text, limits, &error);
        if (!j) return RecordStatus::Fail(error);
        return FromJson(*j, out);
    }

    // --- Field access by name (table readers) ---

    /// Calls f(name, member) for every field, base fields first. The member is a reference into rec.
    template <RecordType T, class F>
    static void ForEachField(T& rec, F&& f) {
        using Desc = RecordFields<T>;
        if constexpr (requires { typename Desc::Base; }) ForEachField(static_cast<typename Desc::Base&>(rec), f);
        std::apply([&](const auto&... field) { (f(std::string_view(field.name), rec.*(field.member)), ...); },
                   Desc::fields);
    }
    template <RecordType T, class F>
    static void ForEachField(const T& rec, F&& f) {
        ForEachField(const_cast<T&>(rec), [&](std::string_view name, const auto& m) { f(name, m); });
    }
    template <RecordType T>
    static std::vector<std::string> FieldNames() {
        std::vector<std::string> names;
        T probe{};
        ForEachField(probe, [&](std::string_view name, const auto&) { names.emplace_back(name); });
        return names;
    }
    /// Sets one field from a text cell with the invariant-culture rules: texts as they stand,
    /// integers and enumerations strict whole numbers (range-checked), floats '.'-decimal, bools
    /// "True"/"False". Fails for an unknown name or a field that has no text form (lists, vectors).
    template <RecordType T>
    static RecordStatus SetFromText(T& rec, std::string_view fieldName, std::string_view cell) {
        bool found = false;
        RecordStatus status;
        ForEachField(rec, [&](std::string_view name, auto& member) {
            if (found || name != fieldName) return;
            found = true;
            std::string error;
            if (!ValueFromText(cell, member, error)) status = RecordStatus::Fail(std::string(name) + ": " + error);
        });
        if (!found) return RecordStatus::Fail("no field named " + std::string(fieldName));
        return status;
    }
    /// One value from a text cell (the rules of SetFromText); false with a reason otherwise.
    template <class M>
    static bool ValueFromText(std::string_view cell, M& out, std::string& error) {
        if constexpr (std::is_same_v<M, std::string>) {
            out.assign(cell);
            return true;
        } else if constexpr (std::is_same_v<M, bool>) {
            auto v = Invariant::ParseBool(cell);
            if (!v) return (error = "expected True or False", false);
            out = *v;
            return true;
        } else if constexpr (std::is_enum_v<M>) {
            auto v = Invariant::ParseInt64(cell);
            if (!v) return (error = "expected a whole number", false);
            return EnumFromInt(*v, out, error);
        } else if constexpr (std::is_integral_v<M>) {
            auto v = Invariant::ParseInt64(cell);
            if (!v) return (error = "expected a whole number", false);
            return IntFromInt64(*v, out, error);
        } else if constexpr (std::is_floating_point_v<M>) {
            auto v = Invariant::ParseDouble(cell);
            if (!v) return (error = "expected a number", false);
            return FloatFromDouble(*v, out, error);
        } else {
            return (error = "has no text form", false);
        }
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    // Floats are written through their shortest decimal text so 0.1f reads "0.1", not 0.100000001.
    template <class F>
    static double ShortestDouble(F v) {
        if constexpr (std::is_same_v<F, float>) {
            if (!std::isfinite(v)) return v;
            auto d = Invariant::ParseDouble(Invariant::FormatRoundTrip(v));
            return d ? *d : static_cast<double>(v);
        } else {
            return static_cast<double>(v);
        }
    }

    template <class T>
    static void WriteValue(Json& j, const T& v) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
            j = v;
        } else if constexpr (std::is_enum_v<T>) {
            j = static_cast<int64_t>(v);
        } else if constexpr (std::is_integral_v<T>) {
            if constexpr (std::is_signed_v<T>) j = static_cast<int64_t>(v);
            else j = static_cast<uint64_t>(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            j = ShortestDouble(v);
        } else if constexpr (std::is_same_v<T, Vector2>) {
            j = Json::object();
            j["x"] = ShortestDouble(v.x);
            j["y"] = ShortestDouble(v.y);
        } else if constexpr (std::is_same_v<T, Vector3>) {
            j = Json::object();
            j["x"] = ShortestDouble(v.x);
            j["y"] = ShortestDouble(v.y);
            j["z"] = ShortestDouble(v.z);
        } else if constexpr (std::is_same_v<T, Color>) {
            j = Json::object();
            j["r"] = ShortestDouble(v.r);
            j["g"] = ShortestDouble(v.g);
            j["b"] = ShortestDouble(v.b);
            j["a"] = ShortestDouble(v.a);
        } else if constexpr (IsVector<T>::value) {
            j = Json::array();
            for (const auto& e : v) {
                Json item;
                WriteValue(item, static_cast<const typename T::value_type&>(e));
                j.push_back(std::move(item));
            }
        } else if constexpr (RecordType<T>) {
            j = Json::object();
            ForEachField(v, [&](std::string_view name, const auto& m) { WriteValue(j[std::string(name)], m); });
        } else {
            static_assert(sizeof(T) == 0, "type has no record JSON form");
        }
    }

    template <class I>
    static bool IntFromInt64(int64_t v, I& out, std::string& error) {
        if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
            (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<I>::max())))
            return (error = "number out of range", false);
        out = static_cast<I>(v);
        return true;
    }
    template <class E>
    static bool EnumFromInt(int64_t v, E& out, std::string& error) {
        static_assert(
            requires { EnumCount<E>::value; }, "declare EnumCount<E> for enumerations in records");
        if (v < 0 || v >= EnumCount<E>::value) return (error = "enumeration value out of range", false);
        out = static_cast<E>(v);
        return true;
    }
    template <class F>
    static bool FloatFromDouble(double v, F& out, std::string& error) {
        if (!std::isfinite(v) || std::abs(v) > static_cast<double>(std::numeric_limits<F>::max()))
            return (error = "number not finite or out of range", false);
        out = static_cast<F>(v);
        return true;
    }

    struct ReadError {
        std::string path, message;
        void Prefix(const std::string& segment) { path = segment + (path.empty() || path[0] == '[' ? "" : ".") + path; }
        std::string Text() const { return path.empty() ? message : path + ": " + message; }
    };

    // A whole number from a JSON number or numeric text.
    template <class J>
    static bool WholeNumber(const J& j, int64_t& out, ReadError& err) {
        if (j.is_number_unsigned()) {
            uint64_t u = j.template get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                return (err.message = "number out of range", false);
            out = static_cast<int64_t>(u);
            return true;
        }
        if (j.is_number_integer()) return (out = j.template get<int64_t>(), true);
        if (j.is_number_float()) {
            double d = j.template get<double>();
            if (!std::isfinite(d) || d != std::floor(d) || std::abs(d) >= 9.2e18)
                return (err.message = "expected a whole number", false);
            out = static_cast<int64_t>(d);
            return true;
        }
        if (j.is_string()) {
            auto v = Invariant::ParseInt64(j.template get_ref<const std::string&>());
            if (!v) return (err.message = "expected a whole number", false);
            out = *v;
            return true;
        }
        return (err.message = "expected a whole number", false);
    }

    template <class J>
    static bool ReadMember(const J& j, const char* name, float& out, ReadError& err) {
        auto it = j.find(name);
        if (it == j.end()) return true;
        if (!ReadValue(*it, out, err)) return (err.Prefix(name), false);
        return true;
    }

    template <class J, class T>
    static bool ReadValue(const J& j, T& out, ReadError& err) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (j.is_string()) out = j.template get<std::string>();
            else if (j.is_null()) out.clear();
            else if (j.is_number_unsigned()) out = std::to_string(j.template get<uint64_t>());
            else if (j.is_number_integer()) out = std::to_string(j.template get<int64_t>());
            else if (j.is_number_float()) out = Invariant::FormatRoundTrip(j.template get<double>());
            else return (err.message = "expected text", false);
            return true;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (j.is_boolean()) return (out = j.template get<bool>(), true);
            if (j.is_string()) {
                auto v = Invariant::ParseBool(j.template get_ref<const std::string&>());
                if (v) return (out = *v, true);
            }
            return (err.message = "expected true or false", false);
        } else if constexpr (std::is_enum_v<T>) {
            int64_t v = 0;
            return WholeNumber(j, v, err) && EnumFromInt(v, out, err.message);
        } else if constexpr (std::is_integral_v<T>) {
            int64_t v = 0;
            if (std::is_unsigned_v<T> && j.is_number_unsigned()) {
                uint64_t u = j.template get<uint64_t>();
                if (u > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                    return (err.message = "number out of range", false);
                return (out = static_cast<T>(u), true);
            }
            return WholeNumber(j, v, err) && IntFromInt64(v, out, err.message);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (j.is_number()) return FloatFromDouble(j.template get<double>(), out, err.message);
            if (j.is_string()) {
                auto v = Invariant::ParseDouble(j.template get_ref<const std::string&>());
                if (v) return FloatFromDouble(*v, out, err.message);
            }
            return (err.message = "expected a number", false);
        } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Color>) {
            if (j.is_null()) return true;
            if (!j.is_object()) return (err.message = "expected an object", false);
            if constexpr (std::is_same_v<T, Color>)
                return ReadMember(j, "r", out.r, err) && ReadMember(j, "g", out.g, err) &&
                       ReadMember(j, "b", out.b, err) && ReadMember(j, "a", out.a, err);
            else if constexpr (std::is_same_v<T, Vector3>)
                return ReadMember(j, "x", out.x, err) && ReadMember(j, "y", out.y, err) &&
                       ReadMember(j, "z", out.z, err);
            else return ReadMember(j, "x", out.x, err) && ReadMember(j, "y", out.y, err);
        } else if constexpr (IsVector<T>::value) {
            if (j.is_null()) return (out.clear(), true);
            if (!j.is_array()) return (err.message = "expected a list", false);
            T items;
            items.reserve(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                typename T::value_type item{};
                if (!ReadValue(j[i], item, err)) return (err.Prefix("[" + std::to_string(i) + "]"), false);
                items.push_back(std::move(item));
            }
            out = std::move(items);
            return true;
        } else if constexpr (RecordType<T>) {
            if (j.is_null()) return true;
            if (!j.is_object()) return (err.message = "expected an object", false);
            bool ok = true;
            ForEachField(out, [&](std::string_view name, auto& member) {
                if (!ok) return;
                auto it = j.find(std::string(name));
                if (it == j.end()) return;
                if (!ReadValue(*it, member, err)) {
                    err.Prefix(std::string(name));
                    ok = false;
                }
            });
            return ok;
        } else {
            static_assert(sizeof(T) == 0, "type has no record JSON form");
        }
    }
};

}  // namespace Platform
