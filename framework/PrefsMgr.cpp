/*
 * Reads and writes stored settings by type: a GetValue or SetValue specialisation turns the key
 * into its stored name with KeyText and calls the matching store function. Token texts go to
 * SecureStore, other values to Store(). The named accessors sit on top of these, and the setters
 * for coins and login and the new-item click also call hooks. The template argument alone picks
 * the type, as the row's kind is not consulted, so a key must be read and written with the same
 * one.
 */
#include "framework/PrefsMgr.h"

#include "platform/storage/Preferences.h"
#include "platform/storage/SecureStore.h"

namespace VexaFramework {

using Platform::Invariant;
using K = PrefKeyDeclare;

namespace {
// Not owned: a store given to SetStore must live until it is replaced. Null means the shared
// preferences.
Platform::Preferences* storeOverride = nullptr;

// Compares whole keys, so a currency whose number equals a token's is not taken for one.
bool IsToken(PrefKey key) { return key == PrefKey(K::AccessToken) || key == PrefKey(K::RefreshToken); }
}  // namespace

PrefsMgr::Hooks& PrefsMgr::hooks() {
    static Hooks h;
    return h;
}

// Redirects only what goes through Store(); the tokens stay in SecureStore.
void PrefsMgr::SetStore(Platform::Preferences* store) { storeOverride = store; }

Platform::Preferences& PrefsMgr::Store() { return storeOverride ? *storeOverride : Platform::Preferences::Shared(); }

// Copies the pattern and replaces "{n}" by argument n. For "newitem_{0}" with "Knife", the first 8
// characters are copied; at i = 8 the closing brace is found at 10, the text between parses to 0,
// "Knife" is added and i moves to 10, so the loop goes on behind the brace. The result is
// "newitem_Knife".
std::string PrefsMgr::KeyText(PrefKey key, Args args) {
    const std::string& pattern = PrefConfig::Get(key).keyText;
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        size_t close = pattern.find('}', i);
        if (pattern[i] == '{' && close != std::string::npos) {
            auto index = Invariant::ParseInt32(std::string_view(pattern).substr(i + 1, close - i - 1));
            // A placeholder that is no number or has no matching argument is copied as it stands,
            // so "showtut{0}" without arguments stays "showtut{0}".
            if (index && *index >= 0 && static_cast<size_t>(*index) < args.size()) {
                out += *(args.begin() + *index);
                i = close;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

template <>
int PrefsMgr::GetValue<int>(PrefKey key, Args args) {
    auto def = Invariant::ParseInt32(PrefConfig::Get(key).defaultText);
    return Store().GetInt(KeyText(key, args), def.value_or(0));
}

template <>
float PrefsMgr::GetValue<float>(PrefKey key, Args args) {
    auto def = Invariant::ParseFloat(PrefConfig::Get(key).defaultText);
    return Store().GetFloat(KeyText(key, args), def.value_or(0.0f));
}

template <>
bool PrefsMgr::GetValue<bool>(PrefKey key, Args args) {
    bool def = Invariant::ParseBool(PrefConfig::Get(key).defaultText).value_or(false);
    // Flags are kept as integers and only 1 reads as true; a stored 2 would be false. The default
    // takes the same form, so "True" is passed as 1.
    return Store().GetInt(KeyText(key, args), def ? 1 : 0) == 1;
}

template <>
std::string PrefsMgr::GetValue<std::string>(PrefKey key, Args args) {
    const auto& entry = PrefConfig::Get(key);
    std::string text = KeyText(key, args);
    // Has to test the same keys as SetValue, or a token would be written to one store and looked
    // for in the other.
    if (IsToken(key)) return Platform::SecureStore::Get(text).value_or(entry.defaultText);
    return Store().GetString(text, entry.defaultText);
}

template <>
PrefDate PrefsMgr::GetValue<PrefDate>(PrefKey key, Args args) {
    const auto& entry = PrefConfig::Get(key);
    auto def = Invariant::ParseDate(entry.defaultText);
    std::string stored = Store().GetString(KeyText(key, args), entry.defaultText);
    // A text the program never writes reads as the default.
    auto parsed = Invariant::ParseDate(stored);
    return {parsed ? *parsed : def.value_or(0)};
}

template <>
void PrefsMgr::SetValue<int>(PrefKey key, const int& value, Args args) {
    Store().SetInt(KeyText(key, args), value);
}

template <>
void PrefsMgr::SetValue<float>(PrefKey key, const float& value, Args args) {
    Store().SetFloat(KeyText(key, args), value);
}

template <>
void PrefsMgr::SetValue<bool>(PrefKey key, const bool& value, Args args) {
    Store().SetInt(KeyText(key, args), value ? 1 : 0);
}

template <>
void PrefsMgr::SetValue<std::string>(PrefKey key, const std::string& value, Args args) {
    std::string text = KeyText(key, args);
    if (IsToken(key)) Platform::SecureStore::Set(text, value);
    else Store().SetString(text, value);
}

template <>
void PrefsMgr::SetValue<PrefDate>(PrefKey key, const PrefDate& value, Args args) {
    Store().SetString(KeyText(key, args), Invariant::FormatDate(value.value));
}

int PrefsMgr::Coin() { return GetValue<int>(CurrencyType::Coin); }
void PrefsMgr::Coin(int value) {
    SetValue<int>(CurrencyType::Coin, value);
    // Called after the amount is stored, so a listener that reads Coin() gets the new one. It is
    // also called when the amount has not changed.
    if (hooks().onCoinChange) hooks().onCoinChange(value);
}
int PrefsMgr::CoinTemp() { return GetValue<int>(K::CoinTemp); }
void PrefsMgr::CoinTemp(int value) { SetValue<int>(K::CoinTemp, value); }

bool PrefsMgr::IsHasLogin() { return GetValue<bool>(K::HasLogin); }
// The flag is stored and announced first, so at a logout onLoginChange still finds the old coins
// and tokens. They are cleared afterwards, and Coin(0) then tells the coin listener as well.
void PrefsMgr::IsHasLogin(bool value) {
    SetValue<bool>(K::HasLogin, value);
    if (hooks().onLoginChange) hooks().onLoginChange(value);
    if (value) {
        // Sent also when there is nothing pending; the answer is not waited for. Cleared before
        // sending, as a failed sending adds the amount back; with no sender the coins stay.
        if (hooks().sendPendingCoins) {
            // Read before it is cleared: with 30 pending, the other order would send 0.
            int pending = CoinTemp();
            CoinTemp(0);
            hooks().sendPendingCoins(pending);
        }
    } else {
        Coin(0);
        CoinTemp(0);
        AccessToken("");
        RefreshToken("");
    }
}

std::string PrefsMgr::AccessToken() { return GetValue<std::string>(K::AccessToken); }
void PrefsMgr::AccessToken(std::string_view value) { SetValue<std::string>(K::AccessToken, std::string(value)); }
std::string PrefsMgr::RefreshToken() { return GetValue<std::string>(K::RefreshToken); }
void PrefsMgr::RefreshToken(std::string_view value) { SetValue<std::string>(K::RefreshToken, std::string(value)); }
std::string PrefsMgr::PlayerID() { return GetValue<std::string>(K::PlayerID); }
void PrefsMgr::PlayerID(std::string_view value) { SetValue<std::string>(K::PlayerID, std::string(value)); }
std::string PrefsMgr::PlayerName() { return GetValue<std::string>(K::PlayerName); }
void PrefsMgr::PlayerName(std::string_view value) { SetValue<std::string>(K::PlayerName, std::string(value)); }
std::string PrefsMgr::Email() { return GetValue<std::string>(K::Email); }
void PrefsMgr::Email(std::string_view value) { SetValue<std::string>(K::Email, std::string(value)); }

bool PrefsMgr::IsShowTutorial() { return GetValue<bool>(K::ShowTut); }
void PrefsMgr::IsShowTutorial(bool value) { SetValue<bool>(K::ShowTut, value); }
// One flag per page, with the page's name put into "showtut{0}". A change in the text EnumName
// gives would change the key, and the page would count as not shown again.
bool PrefsMgr::IsShowTutType(TutorialType page) { return GetValue<bool>(K::ShowTutPart, {EnumName(page)}); }
void PrefsMgr::ShowTutDone(TutorialType page) { SetValue<bool>(K::ShowTutPart, true, {EnumName(page)}); }
bool PrefsMgr::IsRateGame() { return GetValue<bool>(K::RateGame); }
void PrefsMgr::IsRateGame(bool value) { SetValue<bool>(K::RateGame, value); }
int PrefsMgr::TotalShowRate() { return GetValue<int>(K::TotalShowRate); }
void PrefsMgr::TotalShowRate(int value) { SetValue<int>(K::TotalShowRate, value); }
float PrefsMgr::TotalTimePlay() { return GetValue<float>(K::TotalTimePlay); }
void PrefsMgr::TotalTimePlay(float seconds) { SetValue<float>(K::TotalTimePlay, seconds); }

bool PrefsMgr::IsNewItem(ObjectID item) { return GetValue<bool>(K::NewItem, {EnumName(item)}); }
void PrefsMgr::ClickNewItem(ObjectID item) {
    // An item without a stored flag is new by default. This return limits the write and the hook
    // to the first click, as later ones find the flag false.
    if (!IsNewItem(item)) return;
    SetValue<bool>(K::NewItem, false, {EnumName(item)});
    if (hooks().onClickNewItem) hooks().onClickNewItem(item);
}

// Reads 5, the row's default, until a number is stored. Nothing here lowers or resets it; the
// caller writes the new number.
int PrefsMgr::CountFreeWatchAdsCoin() { return GetValue<int>(K::MaxWatchAdsFreeCoin); }
void PrefsMgr::CountFreeWatchAdsCoin(int value) { SetValue<int>(K::MaxWatchAdsFreeCoin, value); }

}  // namespace VexaFramework
