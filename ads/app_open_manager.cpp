// AppOpenManager: the app-open slot's unit and show.
#include "ads/app_open_manager.h"

#include "ads/app_open.h"
#include "platform/core/log.h"
#include "sdk/config/sdk_config.h"

using namespace VkSDK::Ad;

// Sets the slot's type and timings, then builds its units through a factory passed to CreateAds
// and registers them with AddAds.
AppOpenManager::AppOpenManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa)
    : AdManagerBase(isLoadedShow, isLoadAdAtClose) {
    adType_ = ADType::OpenAd;
    requestAdCDTime_ = 0;
    loadTimes_ = {20, 30, 30, 30, 30, 60};
    std::vector<std::shared_ptr<IAd>> units;
    // The two empty braces stand where the banner slots pass size and position; this factory
    // ignores both.
    CreateAds(units, {VkSDK::Config::SDKConfig::Instance()->OpenAdID1()}, {}, {},
              [isNpa](int i, const std::string& adUnitId, auto, auto) -> std::shared_ptr<IAd> {
                  Log::Info("AD: OpenAd, AdId:" + std::to_string(2 * i) + ", AdUnitId: " + adUnitId);
                  return std::make_shared<AppOpen>(2 * i, adUnitId, isNpa);
              });
    AddAds(units);
}

void AppOpenManager::ShowOpenAd(const std::string& adPos) {
    // The last argument is the one ShowBanner fills with isNoFillShowSelfAd; here it is always
    // false.
    ShowAd([](VkSDK::Ad::AdState, IAd*) {}, adPos, false);
}
