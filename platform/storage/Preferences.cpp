#include "platform/storage/Preferences.h"

#include <cmath>

#include "platform/assets/JsonText.h"
#include "platform/core/Engine.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/SecureStore.h"

namespace Platform {

namespace {

// File form: {"key": {"int": 3}, "other": {"real": 0.5}, "name": {"text": "x"}} in key order.
constexpr const char* kKinds[] = {"int", "real", "text"};
constexpr size_t kMaxFileBytes = 16u << 20;

}  // namespace

Preferences& Preferences::Shared() {
    static Preferences shared(DataFolder::Path() / "preferences.json");
    return shared;
}

Preferences::Preferences(std::filesystem::path file) : state_(std::make_shared<State>()) {
    state_->file = std::move(file);
    Reload();
}

Preferences::~Preferences() {
    if (state_->dirty) state_->Save();
}

void Preferences::Reload() {
    State& s = *state_;
    s.entries.clear();
    s.dirty = false;
    std::string text, error;
    if (!FileStore::Exists(s.file)) return;
    if (!FileStore::ReadText(s.file, text, kMaxFileBytes, &error)) {
        Log::Error("Preferences: " + error);
        return;
    }
    auto j = JsonText::Parse(text, &error);
    if (!j || !j->is_object()) {
        Log::Error("Preferences: unreadable " + s.file.filename().string() + (error.empty() ? "" : ": " + error));
        return;
    }
    for (const auto& [key, entry] : j->items()) {
        if (!entry.is_object() || entry.size() != 1) continue;
        const std::string& kind = entry.begin().key();
        const auto& v = entry.begin().value();
        if (kind == kKinds[0] && v.is_number_integer() && v.get<int64_t>() >= INT32_MIN &&
            v.get<int64_t>() <= INT32_MAX)
            s.entries[key] = static_cast<int32_t>(v.get<int64_t>());
        else if (kind == kKinds[1] && v.is_number() && std::isfinite(v.get<double>())) s.entries[key] = v.get<float>();
        else if (kind == kKinds[2] && v.is_string()) s.entries[key] = v.get<std::string>();
    }
}

bool Preferences::State::Save() {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        nlohmann::json entry = nlohmann::json::object();
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, float>)  // shortest text that reads back the same float
                    entry[kKinds[1]] = Invariant::ParseDouble(Invariant::FormatRoundTrip(v)).value_or(v);
                else entry[kKinds[std::is_same_v<T, int32_t> ? 0 : 2]] = v;
            },
            value);
        j[key] = std::move(entry);
    }
    std::string error;
    if (!FileStore::WriteText(file, JsonText::Dump(j), &error)) {
        Log::Error("Preferences: " + error);
        return false;
    }
    dirty = false;
    return true;
}

bool Preferences::Save() { return !state_->dirty || state_->Save(); }

void Preferences::Changed() {
    State& s = *state_;
    s.dirty = true;
    if (!Engine::Exists()) {
        s.Save();
        return;
    }
    Engine& engine = Engine::Get();
    const int64_t frame = engine.time().frameCount;
    // A posted save runs at the start of the next frame; one still pending later went with
    // an engine that was torn down.
    if (s.savePosted && s.postedEpoch == engine.epoch() && frame >= s.postedFrame && frame <= s.postedFrame + 1) return;
    s.savePosted = true;
    s.postedEpoch = engine.epoch();
    s.postedFrame = frame;
    std::weak_ptr<State> weak = state_;
    engine.Post([weak] {
        if (auto st = weak.lock()) {
            st->savePosted = false;
            if (st->dirty) st->Save();
        }
    });
}

template <class T, class D>
static T Lookup(const std::map<std::string, std::variant<int32_t, float, std::string>, std::less<>>& entries,
                std::string_view key, D defaultValue) {
    auto it = entries.find(key);
    if (it == entries.end()) return T(defaultValue);
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : T(defaultValue);
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) const {
    return Lookup<int32_t>(state_->entries, key, defaultValue);
}
float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    return Lookup<float>(state_->entries, key, defaultValue);
}
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    if (SecureStore::IsSecretKey(key)) return SecureStore::Get(key).value_or(std::string(defaultValue));
    return Lookup<std::string>(state_->entries, key, defaultValue);
}

void Preferences::SetInt(std::string_view key, int32_t value) {
    if (SecureStore::IsSecretKey(key)) return SecureStore::Set(key, std::to_string(value));
    state_->entries.insert_or_assign(std::string(key), value);
    Changed();
}
void Preferences::SetFloat(std::string_view key, float value) {
    if (SecureStore::IsSecretKey(key)) return SecureStore::Set(key, Invariant::FormatRoundTrip(value));
    if (!std::isfinite(value)) value = 0;  // JSON has no form for it
    state_->entries.insert_or_assign(std::string(key), value);
    Changed();
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    if (SecureStore::IsSecretKey(key)) return SecureStore::Set(key, value);
    state_->entries.insert_or_assign(std::string(key), std::string(value));
    Changed();
}

bool Preferences::HasKey(std::string_view key) const {
    if (SecureStore::IsSecretKey(key)) return SecureStore::Has(key);
    return state_->entries.find(key) != state_->entries.end();
}

void Preferences::DeleteKey(std::string_view key) {
    if (SecureStore::IsSecretKey(key)) return SecureStore::Delete(key);
    auto it = state_->entries.find(key);
    if (it == state_->entries.end()) return;
    state_->entries.erase(it);
    Changed();
}

void Preferences::DeleteAll() {
    state_->entries.clear();
    Changed();
}

}  // namespace Platform
