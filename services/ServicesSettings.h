#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace VexaFramework {

/// Reading the services' deployment settings (ids and keys) from a JSON file of the content.
class ServicesSettings {
public:
    /// The parsed file, or an empty object when it is missing or malformed (logged).
    static nlohmann::json Read(const char* resourcePath);
    /// The named member when it is an object, else null.
    static const nlohmann::json* Section(const nlohmann::json& root, const char* name);
    /// An id or key: a non-empty text of at most 128 printable ASCII characters.
    static bool IsIdText(const nlohmann::json& value);
    /// Replaces out with the member when it is an id text; anything else keeps the default.
    static void ReadId(const nlohmann::json& section, const char* name, std::string& out);
};

}  // namespace VexaFramework
