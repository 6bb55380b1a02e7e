/*
 * Guards the JSON parser with two cheap checks, size and then nesting depth, and turns every
 * refusal into nullopt with an optional reason. The overload without limits uses the shared
 * defaults. Dump is the writing side and replaces bad UTF-8 instead of throwing.
 */
#include "platform/assets/JsonText.h"

namespace Platform {

JsonLimits& JsonText::DefaultLimits() {
    // One instance for the whole process, returned by reference, so a change affects later calls
    // that use the defaults.
    static JsonLimits limits;
    return limits;
}

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string* error) {
    return Parse(text, DefaultLimits(), error);
}

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, const JsonLimits& limits, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<nlohmann::json> {
        // Callers may pass null when they do not need the reason.
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (text.size() > limits.maxBytes)
        return fail("JSON text of " + std::to_string(text.size()) + " bytes exceeds the limit of " +
                    std::to_string(limits.maxBytes));
    // Checked before parsing so that no parser recursion or deep tree is ever built.
    if (NestingDepth(text) > limits.maxDepth)
        return fail("JSON nesting exceeds the limit of " + std::to_string(limits.maxDepth));
    try {
        auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true);
        return j;
    } catch (const std::exception& e) {
        // The parser quotes the text it last read, which may be a secret: keep only the place.
        std::string why = e.what();
        // When the marker is absent, find gives npos and substr keeps the whole message.
        why = why.substr(0, why.find("; last read"));
        return fail("invalid JSON: " + why);
    }
}

int JsonText::NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is consumed here, so an escaped quote does not end
            // the string and brackets behind it stay uncounted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                deepest = std::max(deepest, ++depth);
                break;
            case ']':
            case '}':
                // Never drops below 0; otherwise leading closers would hide later nesting. "]][["
                // gives 2, not 0. Bracket kinds are not matched, which is left to the parser.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return deepest;
}

std::string JsonText::Dump(const nlohmann::ordered_json& j) {
    // An indent of -1 puts everything on one line.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string JsonText::Dump(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Platform
