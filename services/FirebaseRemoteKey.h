#pragma once
#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/EnumNames.h"

// clang-format off
#define VEXA_FIREBASE_REMOTE_KEY_LIST(X) \
    X(InterDelay) X(TotalTimeplayShowrate) X(TimeplayInSessionShowrate) X(RateLimit) X(NewItem) \
    X(OffAdsMenuAction) X(ShowNewMenuAction) X(HideItemAndroid) X(HideItemIOS) X(OpenAdDelay) \
    X(ListDomain) X(UsingBannerMax) X(TurnOnBannerGameplay) X(UseLoomit)
// clang-format on

namespace VexaFramework {

/// The remote values the makers can change without a release.
VEXA_DEFINE_ENUM(FirebaseRemoteKey, VEXA_FIREBASE_REMOTE_KEY_LIST)

/// A key's remote name and the default every read answers until a fetched value is activated.
struct RemoteKeyEntry {
    std::string remoteName;
    nlohmann::json defaultValue;
};

}  // namespace VexaFramework
