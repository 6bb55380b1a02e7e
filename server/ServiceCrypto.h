#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace StoreServer {

/// The service's secrets: password hashes, tokens and signed file links, all through libsodium.
class ServiceCrypto {
public:
    /// How hard a password hash is to compute (tests use Min).
    enum class Strength { Min, Interactive, Moderate };

    /// Initialises libsodium; false when it cannot (then nothing here may be used).
    static bool Init();
    /// Argon2id hash in libsodium's text form; empty when hashing failed (out of memory).
    static std::string HashPassword(std::string_view password, Strength strength);
    static bool VerifyPassword(const std::string& hash, std::string_view password);
    /// A hash no password matches: for accounts that must never log in.
    static std::string UnusablePasswordHash();
    /// 32 random bytes as lower-case hex.
    static std::string RandomToken();
    /// What is stored of a token: its BLAKE2b digest in hex, so a copy of the database logs no one in.
    static std::string TokenDigest(std::string_view token);
    /// A 32-byte key as hex.
    static std::string NewKey();
    /// HMAC-SHA256 of the text under the hex key, as hex.
    static std::string Sign(const std::string& hexKey, std::string_view text);
    /// Constant-time comparison of a signature with the one the text should have.
    static bool VerifySignature(const std::string& hexKey, std::string_view text, std::string_view signature);
    static bool IsHexKey(std::string_view key);
    /// The key kept in that file (owner-only), made there when the file is missing; empty when
    /// it cannot be read or made, or holds no key.
    static std::string LoadOrCreateKeyFile(const std::string& path);
};

}  // namespace StoreServer
