// The ad network's own types, as the simulated network uses them: the simulated network is one
// AdNetworkService, so its requests, errors, values, formats and banner geometry are the
// interface's (platform/services/ads).
#pragma once

#include "platform/services/ads/ad_error.h"
#include "platform/services/ads/ad_format.h"
#include "platform/services/ads/ad_network_service.h"
#include "platform/services/ads/ad_request.h"
#include "platform/services/ads/ad_value.h"
#include "platform/services/ads/banner_geometry.h"
#include "platform/services/ads/mobile_ads.h"

namespace SimAds {

using AdNetwork::AdError;
using AdNetwork::AdFormat;
using AdNetwork::AdFormatName;
using AdNetwork::AdPosition;
using AdNetwork::AdPositionName;
using AdNetwork::AdRequest;
using AdNetwork::AdSize;
using AdNetwork::AdValue;
using AdNetwork::AppOpenAd;
using AdNetwork::BannerView;
using AdNetwork::BannerViewEvents;
using AdNetwork::FullScreenAd;
using AdNetwork::FullScreenAdEvents;
using AdNetwork::InitializationStatus;
using AdNetwork::InterstitialAd;
using AdNetwork::kAdFormatCount;
using AdNetwork::MobileAds;
using AdNetwork::Reward;
using AdNetwork::RewardedAd;
using AdNetwork::ScreenOrientation;

}  // namespace SimAds
