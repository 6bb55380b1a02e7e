/*
 * Loads a JSON settings file and picks checked ids out of it. Read gives back an object even on
 * failure, so Section and ReadId simply find nothing in it. A bad id costs only itself, as the
 * caller's default stays in place.
 */
#include "services/ServicesSettings.h"

#include "platform/assets/JsonText.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"

namespace VexaFramework {

nlohmann::json ServicesSettings::Read(const char* resourcePath) {
    auto asset = Platform::Resources::Load<Platform::TextAsset>(resourcePath);
    if (!asset) return nlohmann::json::object();
    std::string error;
    auto j = Platform::JsonText::Parse(asset->text, &error);
    if (!j || !j->is_object()) {
        Platform::Log::Error(std::string("Settings ") + resourcePath + " ignored: " + (j ? "not an object" : error));
        return nlohmann::json::object();
    }
    return *j;
}

const nlohmann::json* ServicesSettings::Section(const nlohmann::json& root, const char* name) {
    if (!root.is_object()) return nullptr;
    auto it = root.find(name);
    return it != root.end() && it->is_object() ? &*it : nullptr;
}

bool ServicesSettings::IsIdText(const nlohmann::json& value) {
    if (!value.is_string()) return false;
    const std::string& s = value.get_ref<const std::string&>();
    if (s.empty() || s.size() > 128) return false;
    // Space (0x20) is refused too. Bytes of non-ASCII text fail either way: below 0x21 where char
    // is signed, above 0x7e where it is unsigned.
    for (char c : s)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

void ServicesSettings::ReadId(const nlohmann::json& section, const char* name, std::string& out) {
    auto it = section.find(name);
    if (it == section.end()) return;
    if (IsIdText(*it)) out = it->get<std::string>();
    else Platform::Log::Warning(std::string("Settings: ignored ") + name);
}

}  // namespace VexaFramework
