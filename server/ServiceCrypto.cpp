/*
 * Wraps libsodium for password hashes, random tokens, token digests and HMAC signatures, using hex
 * text at the interface. Init has to succeed before the other calls. Keys from NewKey or
 * LoadOrCreateKeyFile go into Sign and VerifySignature, which decode them through FromHex and
 * refuse a key of the wrong length.
 */
#include "server/ServiceCrypto.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <vector>

namespace StoreServer {

namespace {
std::string ToHex(const unsigned char* bytes, size_t size) {
    // sodium_bin2hex also writes a terminating zero, so the buffer has one extra byte that is
    // dropped afterwards: 32 bytes need 65 characters and return 64.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

bool FromHex(std::string_view hex, std::vector<unsigned char>& out, size_t size) {
    out.assign(size, 0);
    size_t read = 0;
    // The exact length is required up front, so a 32-byte value must be 64 digits; separators are
    // not skipped, since no ignore set is passed.
    if (hex.size() != size * 2) return false;
    return sodium_hex2bin(out.data(), size, hex.data(), hex.size(), nullptr, &read, nullptr) == 0 && read == size;
}
}  // namespace

// sodium_init returns 1 when the library was already initialised, so repeated calls also succeed.
bool ServiceCrypto::Init() { return sodium_init() >= 0; }

std::string ServiceCrypto::HashPassword(std::string_view password, Strength strength) {
    unsigned long long ops = crypto_pwhash_OPSLIMIT_MIN;
    size_t mem = crypto_pwhash_MEMLIMIT_MIN;
    if (strength == Strength::Interactive) {
        ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
        mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    } else if (strength == Strength::Moderate) {
        ops = crypto_pwhash_OPSLIMIT_MODERATE;
        mem = crypto_pwhash_MEMLIMIT_MODERATE;
    }
    char out[crypto_pwhash_STRBYTES];
    // The salt and the cost limits are stored inside the resulting string, so VerifyPassword needs
    // no strength and older hashes still verify after the setting changes.
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), ops, mem, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return out;
}

bool ServiceCrypto::VerifyPassword(const std::string& hash, std::string_view password) {
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// The leading "!" means the text is no valid libsodium hash string, so verification fails whatever
// the password.
std::string ServiceCrypto::UnusablePasswordHash() { return "!" + RandomToken(); }

std::string ServiceCrypto::RandomToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return ToHex(bytes, sizeof bytes);
}

std::string ServiceCrypto::TokenDigest(std::string_view token) {
    unsigned char digest[32];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    return ToHex(digest, sizeof digest);
}

std::string ServiceCrypto::NewKey() {
    unsigned char key[crypto_auth_hmacsha256_KEYBYTES];
    crypto_auth_hmacsha256_keygen(key);
    return ToHex(key, sizeof key);
}

bool ServiceCrypto::IsHexKey(std::string_view key) {
    std::vector<unsigned char> bytes;
    return FromHex(key, bytes, crypto_auth_hmacsha256_KEYBYTES);
}

std::string ServiceCrypto::Sign(const std::string& hexKey, std::string_view text) {
    std::vector<unsigned char> key;
    // A malformed key yields an empty string, which callers must treat as failure and not as a
    // signature.
    if (!FromHex(hexKey, key, crypto_auth_hmacsha256_KEYBYTES)) return {};
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256(mac, reinterpret_cast<const unsigned char*>(text.data()), text.size(), key.data());
    return ToHex(mac, sizeof mac);
}

bool ServiceCrypto::VerifySignature(const std::string& hexKey, std::string_view text, std::string_view signature) {
    std::vector<unsigned char> key, mac;
    if (!FromHex(hexKey, key, crypto_auth_hmacsha256_KEYBYTES)) return false;
    if (!FromHex(signature, mac, crypto_auth_hmacsha256_BYTES)) return false;
    return crypto_auth_hmacsha256_verify(mac.data(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                         key.data()) == 0;
}

std::string ServiceCrypto::LoadOrCreateKeyFile(const std::string& path) {
    // O_NOFOLLOW refuses a path whose last component is a symbolic link.
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW);
    if (fd >= 0) {
        char buf[65] = {};
        ssize_t n = read(fd, buf, 64);
        close(fd);
        // At most 64 characters are read, so a newline after the key does no harm, while a shorter
        // file fails IsHexKey.
        std::string key(buf, n > 0 ? static_cast<size_t>(n) : 0);
        return IsHexKey(key) ? key : std::string();
    }
    std::string key = NewKey();
    // O_EXCL makes creation fail if the file has appeared in the meantime, so an existing key is
    // not overwritten; the result is then empty.
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0) return {};
    bool ok = write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    close(fd);
    return ok ? key : std::string();
}

}  // namespace StoreServer
