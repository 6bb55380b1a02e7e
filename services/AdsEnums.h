#pragma once
#include "framework/EnumNames.h"
#include "framework/SharedEnums.h"

// clang-format off
#define VEXA_ADS_NETWORK_LIST(X) X(Admob) X(Applovin) X(Loomit)
#define VEXA_ADS_TYPE_LIST(X) X(Banner) X(Interstitial) X(RewardVideo) X(OpenApp)
#define VEXA_ADDITION_ADS_TYPE_LIST(X) X(General)
// clang-format on

namespace VexaFramework {
/// The network an ad request names; also the key of the ad manager's wrapper table.
VEXA_DEFINE_ENUM(AdsNetwork, VEXA_ADS_NETWORK_LIST)
/// The ad format of a request.
VEXA_DEFINE_ENUM(AdsType, VEXA_ADS_TYPE_LIST)
/// The occasion of a request; the third part of every unit-id key.
VEXA_DEFINE_ENUM(AdditionAdsType, VEXA_ADDITION_ADS_TYPE_LIST)
}  // namespace VexaFramework
