#pragma once
#include "framework/EnumNames.h"

namespace VexaFramework {

#define VEXA_ADS_NETWORK_LIST(X) X(Admob) X(Applovin) X(Loomit)
#define VEXA_ADS_TYPE_LIST(X) X(Banner) X(Interstitial) X(RewardVideo) X(OpenApp)
#define VEXA_ADDITION_ADS_TYPE_LIST(X) X(General)

/// The network of an ad request.
VEXA_DEFINE_ENUM(AdsNetwork, VEXA_ADS_NETWORK_LIST)
VEXA_DEFINE_ENUM(AdsType, VEXA_ADS_TYPE_LIST)
/// The occasion of an ad request.
VEXA_DEFINE_ENUM(AdditionAdsType, VEXA_ADDITION_ADS_TYPE_LIST)

}  // namespace VexaFramework
