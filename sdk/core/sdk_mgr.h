// SDKMgr: the in-house SDK's single entry object (namespace VkSDK), a component kept across
// scene loads. The boot scene starts the SDK once through InitSDK; afterwards the game reaches
// the SDK only here: banners, interstitials and rewarded advertisements (passed on to the ad
// layer, see ad_layer.h), analytics events, the privacy and consent entry, and the store,
// share and rate links. Main thread only.
//
// Before InitSDK has run, and whenever a manager is missing, the advertisement calls do
// nothing, except that ShowInterstitial continues its caller at once (a reward never comes).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "sdk/analytics/fire_base_remote_config.h"
#include "sdk/config/sdk_config.h"
#include "sdk/core/ad_layer.h"
#include "sdk/core/i_sdk.h"
#include "sdk/selfads/self_ads_mgr.h"

namespace VkSDK {

class SDKMgr : public Behaviour {
public:
    // The kept SDKMgr, else the first found in the loaded scenes, else a new object "SDKMgr"
    // kept across scene loads. nullptr only without a current world.
    static SDKMgr* Instance();

    static constexpr const char* SelfGamesConfigKey = "SelfGamesConfig";
    static constexpr const char* InitSDKFirst = "InitSDKFirst";

    // True while the preference "InitSDKFirst" is absent; setting writes it as 1 or 0.
    bool IsInitSDKFirst() const;
    void SetIsInitSDKFirst(bool value);

    // The start-up, in this order: (1) a second call returns at once; (2) the screen never
    // sleeps; (3) log "InitSDK"; (4) mark started; (5) event InitSDK; (6) on the first launch
    // ever write "InitSDKFirst" = 0 and raise InitSDK_InitSDKFirst; (7) InitAppConfig; (8) keep
    // the config and the game's call-back object; (9) create the cross-promotion manager;
    // (10) add the social and game-analytics starters and instantiate "GameAnalytics";
    // (11) start the analytics service's dependency check; (12) start the ad layer (logged and
    // skipped when none is registered). All in the caller's frame.
    void InitSDK(std::shared_ptr<ISDK> sDK, std::shared_ptr<Config::SDKConfig> sdkConfig);
    // Reads "appConfig.json": sets IsTest of the shared configuration and switches the log
    // output. An unreadable or malformed file counts as a missing one.
    void InitAppConfig();

    void ShowBanner(const std::string& adPos, bool isNoFillShowSelfAd);
    void HideBanner();
    void ShowBanner_2(const std::string& adPos, bool isNoFillShowSelfAd);
    void HideBanner_2();
    // `showNextAction` runs exactly once: when the interstitial opens, records an impression,
    // fails or closes, or at once when there is nothing to show.
    void ShowInterstitial(const std::string& adPos, std::function<void()> showNextAction, bool isNoFillShowSelfAd,
                          float showInterstitialCDTime);
    void ShowInterstitial(Ad::IInterstitialManager* interstitialManager, const std::string& adPos,
                          std::function<void()> showNextAction, bool isNoFillShowSelfAd, float showInterstitialCDTime);
    // `rewardAction` runs once when a rewarded advertisement reports its reward, else never.
    void ShowReward(std::function<void()> rewardAction, const std::string& adPos, bool isNoFillShowSelfAd,
                    const std::string& timeOutTips);
    void ShowAppOpen(const std::string& adPos);
    // Raises one of the game's analytics names.
    static void Event(const std::string& name);

    void ShowGDPRConsentDialogAndWait();
    static void ShowGDPRConsentDialogAndWait1();
    // Inside the EEA the consent dialog, elsewhere the privacy page in the browser.
    static void ShowPrivacy();
    static void GDPRAccpet(bool result);
    static void Rate();
    static void Download(const std::string& package);
    static void ShareOther();

    bool IsInitedSDK() const { return isInitedSDK_; }
    const std::shared_ptr<Config::SDKConfig>& SDKConfig() const { return sdkConfig_; }
    ISDK* SDK() const { return m_SDK_.get(); }
    bool TmpHideBanner() const { return tmpHideBanner_; }
    // The remote-configuration fetch handler built by InitSDK. Start-up fetches nothing, so
    // only a caller of FireBaseRemoteConfig::FetchDataAsync would hand it over.
    const RemoteConfig::RemoteConfigFetchCallBack& RemoteConfigFetchCallBack() const { return fetchHandler_; }

    void Start() override;
    void OnApplicationPause(bool paused) override;

    // Drops the kept instance (tests).
    static void ResetProcessState();

private:
    // The ad layer once InitSDK has started it, else nullptr (logged once).
    IAdLayer* AdLayer(const char* operation);
    void OnInterstitialState(Ad::AdState state);
    void BuildFetchHandler();

    Handle<SelfAds::SelfAdsMgr> selfAdsMgr_;
    std::shared_ptr<Config::SDKConfig> sdkConfig_;
    std::shared_ptr<ISDK> m_SDK_;
    RemoteConfig::RemoteConfigFetchCallBack fetchHandler_;
    bool adLayerStarted_ = false;
    bool isInitedSDK_ = false;
    bool isInitSDKFirst_ = false;
    bool tmpHideBanner_ = false;
    bool warnedNotStarted_ = false;
};

}  // namespace VkSDK
