/*
 * Set, Get and Delete turn to the Secret Service first, if libsecret was there at build time and
 * the backend permits it, and use the in-memory map when the call fails. One failure marks the
 * service unavailable for the rest of the run, so later calls go straight to memory. Calls that
 * touch the shared State hold its mutex throughout, also while a service call blocks.
 */
#include "platform/storage/SecureStore.h"

#include <map>
#include <mutex>

#include "platform/core/Log.h"

#if __has_include(<libsecret/secret.h>)
#include <libsecret/secret.h>
#define RAGDOLL_HAVE_SECRET 1
#else
#define RAGDOLL_HAVE_SECRET 0
#endif

namespace Platform {

namespace {

// Overwrites a secret before its memory is given back.
void Wipe(std::string& s) {
    // Writes through a volatile pointer are kept by the compiler, which could otherwise drop them
    // as stores to memory nobody reads again.
    volatile char* p = s.data();
    for (size_t i = 0; i < s.size(); ++i) p[i] = 0;
    s.clear();
}

struct State {
    std::mutex mutex;
    SecureStore::Backend backend = SecureStore::Backend::Automatic;
    // Unknown is treated as usable, so the first call finds out whether a service answers.
    enum class Service { Unknown, Available, Unavailable } service = Service::Unknown;
    std::map<std::string, std::string, std::less<>> memory;
    ~State() {
        for (auto& [k, v] : memory) Wipe(v);
    }
};

State& S() {
    static State s;
    return s;
}

#if RAGDOLL_HAVE_SECRET
const SecretSchema* Schema() {
    // The schema's name is stored with each item and matched on lookup; changing it would leave
    // credentials saved earlier unfound. The null name ends the attribute list.
    static const SecretSchema schema = {
        "org.ragdoll.Credentials",
        SECRET_SCHEMA_NONE,
        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &schema;
}

// Only the failure's existence is logged: libsecret messages can name items.
void ServiceFailed(State& s, GError* error) {
    // g_error_free does not accept null, and a store can report failure without details.
    if (error) g_error_free(error);
    if (s.service != State::Service::Unavailable)
        Log::Warning("SecureStore: no Secret Service; credentials are kept for this run only");
    s.service = State::Service::Unavailable;
}

bool UseService(State& s) {
    return s.backend == SecureStore::Backend::Automatic && s.service != State::Service::Unavailable;
}
#endif

}  // namespace

// What is known of the service stays: after a failure, going back to Automatic does not try it
// again. Items already in the service are not touched.
void SecureStore::SetBackend(Backend backend) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.backend = backend;
    for (auto& [k, v] : s.memory) Wipe(v);
    s.memory.clear();
}

bool SecureStore::IsPersistent() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.backend == Backend::Automatic && s.service == State::Service::Available;
}

void SecureStore::Set(std::string_view key, std::string_view value) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::string k(key);
#if RAGDOLL_HAVE_SECRET
    if (UseService(s)) {
        // libsecret needs null-terminated text, which a string_view does not promise. The copy is
        // wiped on both outcomes.
        std::string v(value);
        GError* error = nullptr;
        std::string label = "ragdoll " + k;
        if (secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), v.c_str(), nullptr, &error,
                                       "key", k.c_str(), nullptr)) {
            s.service = State::Service::Available;
            Wipe(v);
            return;
        }
        Wipe(v);
        ServiceFailed(s, error);
    }
#endif
    auto it = s.memory.find(k);
    // The old value is wiped first, since the assignment could free or reuse its buffer with the
    // secret still in it.
    if (it != s.memory.end()) Wipe(it->second);
    s.memory[k] = std::string(value);
}

std::optional<std::string> SecureStore::Get(std::string_view key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::string k(key);
#if RAGDOLL_HAVE_SECRET
    if (UseService(s)) {
        GError* error = nullptr;
        gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "key", k.c_str(), nullptr);
        // No error and no result means that the service has no such key; that answer is final and
        // the map is not asked.
        if (!error) {
            s.service = State::Service::Available;
            if (!found) return std::nullopt;
            std::string v(found);
            // This call also clears the memory it frees, unlike a plain g_free.
            secret_password_free(found);
            return v;
        }
        ServiceFailed(s, error);
    }
#endif
    auto it = s.memory.find(k);
    if (it == s.memory.end()) return std::nullopt;
    return it->second;
}

void SecureStore::Delete(std::string_view key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::string k(key);
#if RAGDOLL_HAVE_SECRET
    if (UseService(s)) {
        GError* error = nullptr;
        secret_password_clear_sync(Schema(), nullptr, &error, "key", k.c_str(), nullptr);
        // The error decides, not the return value, which is also false when no item matched.
        if (!error) s.service = State::Service::Available;
        else ServiceFailed(s, error);
    }
#endif
    auto it = s.memory.find(k);
    if (it == s.memory.end()) return;
    Wipe(it->second);
    s.memory.erase(it);
}

bool SecureStore::IsSecretKey(std::string_view key) { return key == "AccessToken" || key == "RefreshToken"; }

}  // namespace Platform
