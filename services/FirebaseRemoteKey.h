#pragma once
#include "framework/EnumNames.h"

namespace VexaFramework {

#define VEXA_FIREBASE_REMOTE_KEY_LIST(X)                                                      \
    X(UseLoomit) X(UsingBannerMax) X(TurnOnBannerGameplay) X(ShowNewMenuAction) X(OffAdsMenuAction) \
    X(NewItem) X(HideItemAndroid) X(HideItemIOS) X(RateLimit) X(TimeplayInSessionShowrate)        \
    X(TotalTimeplayShowrate) X(ListDomain) X(InterDelay) X(OpenAdDelay)

/// The remote-value keys.
VEXA_DEFINE_ENUM(FirebaseRemoteKey, VEXA_FIREBASE_REMOTE_KEY_LIST)

}  // namespace VexaFramework
