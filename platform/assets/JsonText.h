#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform {

/// Caps on untrusted JSON text, checked before the parser sees it.
struct JsonLimits {
    size_t maxBytes = 16u << 20;
    /// Nested arrays and objects; a top-level object is depth 1.
    int maxDepth = 64;
};

/// Parsing of untrusted JSON under limits and one-line writing that never throws.
class JsonText {
public:
    /// Limits used when a caller gives none (settable for the whole run).
    static JsonLimits& DefaultLimits();

    /// Parses text that may come from anywhere: too large, too deep, truncated, malformed or
    /// invalid UTF-8 gives nullopt and a reason in *error. Never throws.
    /// The result is a plain (key-sorted) json: an ordered one looks members up linearly, so a
    /// hostile object with many members would take quadratic time to parse.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<nlohmann::json> Parse(std::string_view text, const JsonLimits& limits,
                                               std::string* error = nullptr);

    /// Deepest nesting of arrays and objects outside strings (a plain scan, no parse).
    static int NestingDepth(std::string_view text);

    /// One line; invalid UTF-8 in texts is replaced with U+FFFD instead of throwing.
    static std::string Dump(const nlohmann::ordered_json& j);
    static std::string Dump(const nlohmann::json& j);
};

}  // namespace Platform
