// BannerManagerBase: the banner slot's show.
#include "ads/banner_manager_base.h"

#include "ads/ad_analytics.h"
#include "platform/core/log.h"
#include "sdk/analytics/analytics.h"
#include "sdk/config/sdk_config.h"

namespace VkSDK::Ad {

// Sets the banner timings and runs the show. ShowBanner reports the trigger, lets ShowAd try, then
// looks at what is on screen to decide whether to request a network banner or fall back to a self
// ad.
BannerManagerBase::BannerManagerBase(bool isLoadedShow, bool isLoadAdAtClose)
    : AdManagerBase(isLoadedShow, isLoadAdAtClose) {
    adType_ = ADType::Banner;
    requestAdCDTime_ = 30;
    loadTimes_ = {30, 30, 60};
}

void BannerManagerBase::ShowBanner(const std::string& adPos, bool isNoFillShowSelfAd) {
    VkSDK::Analytics::Analytics::Event({VkSDK::Name(VkSDK::EventType::AD), ADTypeName(ADType::Banner),
                                        VkSDK::Name(VkSDK::AdState::TriggerShow), adPos},
                                       {2});
    Log::Info("AD: Banner, RealtimeSinceStartup: " + SecondsText(Now()));
    ShowAd(nullptr, adPos, isNoFillShowSelfAd);
    // The copied shared_ptr keeps the ad alive through the calls below. A network banner on screen
    // takes neither branch.
    std::shared_ptr<IAd> shown = CurShowedAd();
    if (shown && shown->IsSelfAd()) {
        // A self ad the caller did not allow is hidden, but the request follows in both cases.
        if (!isNoFillShowSelfAd) HideAd();
        RequestAd();  // to replace it by a network banner
    } else if (!shown && isNoFillShowSelfAd) {
        ShowSelfAdFallback(VkSDK::Config::SDKConfig::Instance()->SelfAds_BannerID(), UnitHandler());
    }
}

}  // namespace VkSDK::Ad
