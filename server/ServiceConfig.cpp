/*
 * Builds the service settings from JSON: Load reads the whole file and hands its text to Parse,
 * which checks and converts the fields. Both return nothing and fill error on failure, so a caller
 * never receives a half-read config.
 */
#include "server/ServiceConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace StoreServer {

std::optional<ServiceConfig> ServiceConfig::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the config file";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

std::optional<ServiceConfig> ServiceConfig::Parse(const std::string& text, std::string& error) {
    // With exceptions switched off, malformed text gives a discarded value, which is not an object
    // and so fails the next check.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = "the config is no JSON object";
        return std::nullopt;
    }
    ServiceConfig c;
    try {
        // Absent fields take the defaults given here, but a present field of the wrong type
        // throws, as does a "maintain" entry that is not an object; the catch below turns both
        // into an error.
        if (j.contains("maintain")) {
            const auto& m = j["maintain"];
            c.maintain = m.value("maintain", false);
            c.timeStart = m.value("time_start", int64_t{0});
            c.timeEnd = m.value("time_end", int64_t{0});
            c.message = m.value("message", std::string());
        }
        c.country = j.value("country", std::string());
        c.linkKey = j.value("link_key", std::string());
        c.publicBase = j.value("public_base", std::string());
        std::string strength = j.value("password_strength", std::string("interactive"));
        if (strength == "min") c.strength = ServiceCrypto::Strength::Min;
        else if (strength == "moderate") c.strength = ServiceCrypto::Strength::Moderate;
        else if (strength != "interactive") {
            error = "password_strength is min, interactive or moderate";
            return std::nullopt;
        }
    } catch (const nlohmann::json::exception&) {
        error = "a config field has the wrong kind";
        return std::nullopt;
    }
    // An empty key passes, because it means no key was configured.
    if (!c.linkKey.empty() && !ServiceCrypto::IsHexKey(c.linkKey)) {
        error = "link_key is not 64 hex digits";
        return std::nullopt;
    }
    return c;
}

}  // namespace StoreServer
