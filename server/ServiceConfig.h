#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "server/ServiceCrypto.h"

namespace StoreServer {

/// What a deployment sets: the maintenance notice, the country the client-info path reports, the
/// key of signed links, how hard password hashes are and the address links are built on.
struct ServiceConfig {
    bool maintain = false;
    int64_t timeStart = 0, timeEnd = 0;
    std::string message;
    std::string country;
    /// Hex HMAC key; empty: the one kept beside the database.
    std::string linkKey;
    ServiceCrypto::Strength strength = ServiceCrypto::Strength::Interactive;
    /// Scheme, host and port the file links name; empty: the listening address.
    std::string publicBase;

    /// Reads a JSON config file; nothing (with the reason in error) when it is unreadable.
    static std::optional<ServiceConfig> Load(const std::string& path, std::string& error);
    static std::optional<ServiceConfig> Parse(const std::string& text, std::string& error);
};

}  // namespace StoreServer
