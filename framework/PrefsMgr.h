#pragma once
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/PrefConfig.h"

namespace Platform {
class Preferences;
}

namespace VexaFramework {

/// The typed stored settings over the key table of PrefConfig. Integers and reals go to the
/// preference store's numeric entries, flags as the integers 1 and 0, texts and dates as text;
/// the two tokens go to the protected credential storage only. Nothing is cached.
class PrefsMgr {
public:
    using Args = std::initializer_list<std::string_view>;

    /// Stored value of type T (bool, int, float, std::string, PrefDate), or the key's default
    /// converted to T.
    template <class T>
    static T GetValue(PrefKey key, Args args = {});
    template <class T>
    static void SetValue(PrefKey key, const T& value, Args args = {});
    /// Integers and reals: current value (or the default) plus the amount, held at the limits of
    /// the type (a counter stored at its maximum stays there). Other types: nothing.
    template <class T>
    static void AddValue(PrefKey key, const T& amount, Args args = {}) {
        if constexpr (std::is_same_v<T, int>) {
            long long sum = static_cast<long long>(GetValue<int>(key, args)) + amount;
            SetValue<int>(key, static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)), args);
        } else if constexpr (std::is_same_v<T, float>) {
            float sum = GetValue<float>(key, args) + amount;
            if (std::isinf(sum)) sum = std::copysign(std::numeric_limits<float>::max(), sum);
            SetValue<float>(key, sum, args);
        }
    }

    /// The stored key text with the arguments put in for "{0}", "{1}"...
    static std::string KeyText(PrefKey key, Args args = {});

    static int Coin();
    /// Notifies onCoinChange with the balance, also when it did not change.
    static void Coin(int value);
    static int CoinTemp();
    static void CoinTemp(int value);
    static bool IsHasLogin();
    /// Stores the flag, notifies onLoginChange; logging in hands the pending coins to the sender
    /// (they stay pending while none is wired), logging out clears coins, pending coins and tokens.
    static void IsHasLogin(bool value);
    static std::string AccessToken();
    static void AccessToken(std::string_view value);
    static std::string RefreshToken();
    static void RefreshToken(std::string_view value);
    static std::string PlayerID();
    static void PlayerID(std::string_view value);
    static std::string PlayerName();
    static void PlayerName(std::string_view value);
    static std::string Email();
    static void Email(std::string_view value);
    static bool IsShowTutorial();
    static void IsShowTutorial(bool value);
    static bool IsShowTutType(TutorialType page);
    static void ShowTutDone(TutorialType page);
    static bool IsRateGame();
    static void IsRateGame(bool value);
    static int TotalShowRate();
    static void TotalShowRate(int value);
    static float TotalTimePlay();
    static void TotalTimePlay(float seconds);
    static bool IsNewItem(ObjectID item);
    /// Clears the mark and notifies onClickNewItem; nothing when already cleared.
    static void ClickNewItem(ObjectID item);
    static int CountFreeWatchAdsCoin();
    static void CountFreeWatchAdsCoin(int value);

    /// Program-wide events and the service client, wired by the game manager at start-up.
    struct Hooks {
        std::function<void(int)> onCoinChange;
        std::function<void(bool)> onLoginChange;
        std::function<void(ObjectID)> onClickNewItem;
        /// Sends pending coins to the makers' service (no time-out); a failed sending adds them
        /// back to CoinTemp.
        std::function<void(int)> sendPendingCoins;
    };
    static Hooks& hooks();

    /// The store used (the app's shared store unless a test gives another; null restores it).
    static void SetStore(Platform::Preferences* store);

private:
    static Platform::Preferences& Store();
};

// The stored types; any other T does not link.
#define VEXA_PREF_TYPE(T)                            \
    template <>                                      \
    T PrefsMgr::GetValue<T>(PrefKey key, Args args); \
    template <>                                      \
    void PrefsMgr::SetValue<T>(PrefKey key, const T& value, Args args);
VEXA_PREF_TYPE(int)
VEXA_PREF_TYPE(float)
VEXA_PREF_TYPE(bool)
VEXA_PREF_TYPE(std::string)
VEXA_PREF_TYPE(PrefDate)
#undef VEXA_PREF_TYPE

}  // namespace VexaFramework
