/*
 * Keeps the entries in a map inside a shared State and mirrors them to the file. The constructor
 * loads through Reload; setters and deletions alter the map and call Changed, which saves at once
 * or posts one save to the engine. The dirty flag falls only after a successful write, so a failed
 * save is tried again at the next change, Save call or destruction. Setters, GetString, HasKey and
 * DeleteKey hand credential keys to SecureStore before they look at the map.
 */
#include "platform/storage/Preferences.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/assets/JsonText.h"
#include "platform/core/Engine.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/core/NumberRange.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/SecureStore.h"

namespace Platform {

namespace {

// File form: {"key": {"int": 3}, "other": {"real": 0.5}, "name": {"text": "x"}} in key order.
constexpr const char* kKinds[] = {"int", "real", "text"};
// A file over 16 MiB counts as unreadable: it is set aside and the settings start from their
// defaults.
constexpr size_t kMaxFileBytes = 16u << 20;

// A key as the log shows it: a hostile file may hold keys of any length.
std::string Shown(const std::string& key) { return key.size() <= 64 ? key : key.substr(0, 64) + "..."; }

// Moves an unreadable file aside as the one backup "<name>.bad", so that no save replaces it.
void KeepUnreadable(const std::filesystem::path& file, const std::string& why) {
    std::filesystem::path backup = file;
    backup += ".bad";
    std::error_code ec;
    // The rename replaces an earlier backup, so the latest unreadable file is the one kept. Its
    // failure is only logged, and loading goes on with no entries.
    std::filesystem::rename(file, backup, ec);
    Log::Error("Preferences: " + file.filename().string() + " is unreadable (" + why + "); " +
               (ec ? "no copy could be kept: " + ec.message() : "kept as " + backup.filename().string()) +
               "; every setting starts from its default");
}

}  // namespace

Preferences& Preferences::Shared() {
    // The path is taken on the first call, so a different data folder has to be set before that.
    // Changes still pending at normal program exit are written by the destructor.
    static Preferences shared(DataFolder::Path() / "preferences.json");
    return shared;
}

// The state is held by shared_ptr so that a posted save can watch it weakly and notice when this
// object is gone.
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
    // Whatever was unsaved has just been dropped. A save that is still posted stays posted, and
    // writes nothing unless a new change sets the flag again.
    s.dirty = false;
    std::string text, error;
    // No file is the normal first start: the store is empty and no backup or message is made.
    if (!FileStore::Exists(s.file)) return;
    std::optional<nlohmann::json> j;
    if (FileStore::ReadText(s.file, text, kMaxFileBytes, &error)) {
        j = JsonText::Parse(text, &error);
        if (j && !j->is_object()) error = "not a JSON object";
    }
    // Failed reads, failed parses and valid JSON of another shape, such as an array, all end here
    // with their reason in error.
    if (!j || !j->is_object()) {
        KeepUnreadable(s.file, error);
        return;
    }
    bool movedSecret = false;
    size_t refused = 0;
    // Counts every refusal but names only the first ten; with 13 refused entries the log gets ten
    // lines and then "3 more".
    auto refuse = [&](const std::string& key, const char* why) {
        constexpr size_t kNamed = 10;  // a hostile file must not flood the log
        if (++refused <= kNamed) Log::Warning("Preferences: entry \"" + Shown(key) + "\" " + why);
    };
    for (const auto& [key, entry] : j->items()) {
        // Exactly one member is required, which also makes the begin() calls below valid on an
        // entry that could otherwise be empty.
        if (!entry.is_object() || entry.size() != 1) {
            refuse(key, "refused (not one kind and value)");
            continue;
        }
        const std::string& kind = entry.begin().key();
        const auto& v = entry.begin().value();
        // Tested before the kinds, so a credential cannot enter the map even when its value is of
        // a wrong kind.
        if (SecureStore::IsSecretKey(key)) {
            // A credential in the clear (an older or hand-edited file) goes where it belongs; a
            // value already there is newer.
            if (kind == kKinds[2] && v.is_string() && !SecureStore::Has(key))
                SecureStore::Set(key, v.get<std::string>());
            // Set also when the value was not taken over, because the file must be rewritten
            // without the key in either case.
            movedSecret = true;
            continue;
        }
        // The JSON library holds signed and unsigned integers apart, and is_number_integer is true
        // for both. Each gets its own range check: 18446744073709551615 read as int64_t would turn
        // into -1 and pass as a valid value.
        if (kind == kKinds[0] && v.is_number_integer() && !v.is_number_unsigned() && v.get<int64_t>() >= INT32_MIN &&
            v.get<int64_t>() <= INT32_MAX)
            s.entries[key] = static_cast<int32_t>(v.get<int64_t>());
        else if (kind == kKinds[0] && v.is_number_unsigned() && v.get<uint64_t>() <= uint64_t{INT32_MAX})
            s.entries[key] = static_cast<int32_t>(v.get<uint64_t>());
        else if (kind == kKinds[1] && v.is_number() && std::isfinite(v.get<double>())) {
            s.entries[key] = v.get<double>();  // kept whole, so saving never loses it
            if (!NumberRange::ToFloat(v.get<double>()))
                refuse(key, "is beyond the range of a float and reads as its default");
        } else if (kind == kKinds[2] && v.is_string()) s.entries[key] = v.get<std::string>();
        else refuse(key, "refused (value out of range or of another kind)");
    }
    if (refused > 10) Log::Warning("Preferences: " + std::to_string(refused - 10) + " more entries refused");
    if (movedSecret) {
        Log::Warning("Preferences: credentials found in the clear were moved to protected storage");
        // Like every save, this writes only what is in the map, so refused entries leave the file
        // as well.
        Changed();  // rewrites the file without them
    }
}

bool Preferences::State::Save() {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        nlohmann::json entry = nlohmann::json::object();
        // The stored type picks the kind name, so a reload restores the same type: an int32_t 3
        // under "n" becomes {"n": {"int": 3}}.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, double>) entry[kKinds[1]] = v;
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

// With nothing pending this succeeds without touching the file.
bool Preferences::Save() { return !state_->dirty || state_->Save(); }

void Preferences::Changed() {
    State& s = *state_;
    s.dirty = true;
    // Without an engine there is no later frame to post to, so each change costs a full write.
    if (!Engine::Exists()) {
        s.Save();
        return;
    }
    Engine& engine = Engine::Get();
    // A save posted at frame 100 also covers changes made in frames 100 and 101. At frame 102, or
    // under another engine epoch, it is taken as lost and a new one is posted.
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
            // Cleared before the save, so that a change after a failed write can post another one.
            st->savePosted = false;
            // An explicit Save may have written the changes in the meantime.
            if (st->dirty) st->Save();
        }
    });
}

// Kinds are not converted: after SetInt("n", 3), GetFloat("n", 1) gives 1. The map's std::less<>
// lets find take the string_view without building a string.
template <class T, class D>
static T Lookup(const std::map<std::string, std::variant<int32_t, double, std::string>, std::less<>>& entries,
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
    return NumberRange::ToFloat(Lookup<double>(state_->entries, key, defaultValue)).value_or(defaultValue);
}
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    if (SecureStore::IsSecretKey(key)) return SecureStore::Get(key).value_or(std::string(defaultValue));
    return Lookup<std::string>(state_->entries, key, defaultValue);
}

void Preferences::SetInt(std::string_view key, int32_t value) {
    // A credential is kept as text whichever setter is used, so 5 is stored as "5" and comes back
    // through GetString.
    if (SecureStore::IsSecretKey(key)) return SecureStore::Set(key, std::to_string(value));
    state_->entries.insert_or_assign(std::string(key), value);
    Changed();
}
// Widening 0.3f straight to double would put 0.30000001192092896 in the file. NaN and the
// infinities are stored as 0, so they read back as 0 and not as the caller's default.
void Preferences::SetFloat(std::string_view key, float value) {
    if (SecureStore::IsSecretKey(key)) return SecureStore::Set(key, Invariant::FormatRoundTrip(value));
    if (!std::isfinite(value)) value = 0;  // JSON has no form for it
    // Held as the double of the shortest text that reads back the same float, so the file says 0.3.
    state_->entries.insert_or_assign(std::string(key),
                                     Invariant::ParseDouble(Invariant::FormatRoundTrip(value)).value_or(value));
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
    // Removing an absent key is no change and causes no write.
    if (it == state_->entries.end()) return;
    state_->entries.erase(it);
    Changed();
}

// Clears the map alone; credentials in SecureStore stay and need DeleteKey.
void Preferences::DeleteAll() {
    state_->entries.clear();
    Changed();
}

}  // namespace Platform
