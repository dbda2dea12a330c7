// AdMgr: the ad layer's single persistent object (namespace VkSDK::Ad), a component kept across
// scene loads and the SDK's IAdLayer. Init (called last by the SDK's start-up) builds the five
// managers, keeps the consent state in the preferences ("EU", "SureEU",
// "EU_AcceptPersonalizedAds"), asks the consent question on the first launch, starts the ad
// network behind a 2-second fall-back and a 60-second start-up time-out, and makes the first
// requests once the network is up. Every ad-layer routine runs on this object (request
// time-outs, the timed loaders, the start-up timers), counting real seconds. Until the consent
// question has an answer, every request is non-personalised. Main thread only; the network's
// start-up completion is handed to the main thread before it changes anything.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "sdk/config/sdk_config.h"
#include "sdk/core/ad_layer.h"

class AppOpenManager;

namespace VkSDK::Ad {

class BannerManager;
class BannerManager2;
class InterstitialManager;
class RewardManager;

class AdMgr : public Behaviour, public VkSDK::IAdLayer {
public:
    static constexpr const char* EU = "EU";
    static constexpr const char* SureEU = "SureEU";
    static constexpr const char* EU_AcceptPersonalizedAds = "EU_AcceptPersonalizedAds";
    static constexpr float kInitMobileAdsFallBackSeconds = 2;
    static constexpr float kInitializeTimeOutSeconds = 60;

    AdMgr();
    ~AdMgr() override;

    // The kept AdMgr, else the first found in the loaded scenes, else a new object "AdMgr" kept
    // across scene loads. nullptr only without a current world.
    static AdMgr* Instance();
    // The kept AdMgr while it lives, without creating one.
    static AdMgr* Existing();

    void Init(std::shared_ptr<VkSDK::Config::SDKConfig> sdkConfig) override;

    IBannerManager* BannerManager() override;
    IBannerManager* BannerManager_2() override;
    IInterstitialManager* InterstitialManager() override;
    IRewardManager* RewardManager() override;
    IAppOpenManager* AppOpenManager() override;
    // The five managers as the ad layer built them (null before Init), in start-up order.
    std::vector<IAdManager*> Managers() const;

    bool IsEU() override;
    bool IsSureEU();
    bool IsEUAccpetPersonalizedAds();
    // Stores the answer (and so marks the consent question as answered).
    void SetIsEUAccpetPersonalizedAds(bool accepted) override;
    void SetNpa(bool isNpa) override;
    void ShowGDPRConsentDialogAndWait(std::function<void(bool)> gdprAction) override;
    // The terms-of-service dialog; when it closes the start-up goes on (the SDK's test panel).
    void ShowTermsService() override;
    void LoadAdsEx();

    // Start-up state, for the SDK's test panel and tests.
    bool IsInitMobileAds() const { return m_IsInitMobileAds; }
    bool IsLoadAds() const { return m_IsLoadAds; }

    void OnDestroy() override;

    // The privacy pages listed first in the consent dialog: the ad network's and the engine's.
    static constexpr const char* kAdNetworkPrivacyUrl = "https://sim-ads.example/privacy";
    static constexpr const char* kEnginePrivacyUrl = "https://sortie-engine.example/privacy";

private:
    void CreateAdManager(bool isNpa);
    void RequestGDRPOrCreateAndLoads();
    void RequestGDRP();
    void RequestGDRP(bool isGDPRApplicable);
    void GDRPAccpet(bool isAccpetPersonalizedAds);
    void InitMobileAds();
    void HandleInitCompleteAction();
    void LoadMobileAds();
    void LoadAds();
    void SetAdInited();
    Routine InitMobileAdsTimeOut();
    Routine InitializeTimeOut();
    Routine IELoadAds();
    Routine StartTimeLoadRewardAd(float time);
    void StopRoutineHandle(RoutineHandle& handle);
    int ReadKey(int& cache, const char* key, int def);
    void WriteKey(int& cache, const char* key, int value);

    std::shared_ptr<VkSDK::Config::SDKConfig> m_SdkConfig;
    bool m_IsExecuteLoadMobileAds = false;
    RoutineHandle ie_InitializeTimeOut;
    RoutineHandle ie_InitMobileAdsTimeOut;
    bool m_IsInitMobileAds = false;
    std::unique_ptr<VkSDK::Ad::BannerManager> m_BannerManager;
    std::unique_ptr<VkSDK::Ad::BannerManager2> m_BannerManager_2;
    std::unique_ptr<VkSDK::Ad::InterstitialManager> m_InterstitialManager;
    std::unique_ptr<VkSDK::Ad::RewardManager> m_RewardManager;
    std::unique_ptr<::AppOpenManager> m_AppOpenManager;
    bool m_IsLoadAds = false;
    std::optional<float> m_WaitForSecondsRealtime;
    std::vector<float> m_LoadTimes{30, 60};
    size_t m_LoadTimeIndex = 0;
    int m_EU = -1;
    int m_SureEU = -1;
    int m_EU_AccpetPersonalizedAds = -1;
};

}  // namespace VkSDK::Ad
