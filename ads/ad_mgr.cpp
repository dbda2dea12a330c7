// AdMgr: start-up, consent, the first loads and the rewarded loader.
#include "ads/ad_mgr.h"

#include "ads/ad_analytics.h"
#include "ads/app_open_manager.h"
#include "ads/banner_manager.h"
#include "ads/interstitial_manager.h"
#include "ads/reward_manager.h"
#include "ads/sdk_gdpr_consent_dialog.h"
#include "ads/terms_of_service_dialog.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/prefs/preferences.h"
#include "platform/services/ads/mobile_ads.h"
#include "sdk/analytics/analytics.h"
#include "sdk/core/persistent_instance.h"
#include "sdk/tools/main_thread_dispatcher.h"

namespace VkSDK::Ad {

using VkSDK::Analytics::Analytics;

namespace {
// Built on first use, so it is ready even for a call made during static initialisation.
Handle<AdMgr>& Kept() {
    static Handle<AdMgr> kept;
    return kept;
}
const char* InitSDK() { return VkSDK::Name(VkSDK::EventType::InitSDK); }
const char* InitADMgr() { return VkSDK::Name(VkSDK::InitSDKEnum::InitADMgr); }
}  // namespace

AdMgr::AdMgr() = default;
AdMgr::~AdMgr() = default;

AdMgr* AdMgr::Instance() { return VkSDK::PersistentInstance(Kept(), "AdMgr"); }

// Reads the kept handle without going through PersistentInstance; callers test the result for
// null.
AdMgr* AdMgr::Existing() { return Kept().Get(); }

void AdMgr::OnDestroy() {
    // The managers (and with them their units and ad objects) end with the ad layer.
    m_BannerManager.reset();
    m_BannerManager_2.reset();
    m_InterstitialManager.reset();
    m_RewardManager.reset();
    m_AppOpenManager.reset();
}

// --- managers ----------------------------------------------------------------------------------

IBannerManager* AdMgr::BannerManager() { return m_BannerManager.get(); }
IBannerManager* AdMgr::BannerManager_2() { return m_BannerManager_2.get(); }
IInterstitialManager* AdMgr::InterstitialManager() { return m_InterstitialManager.get(); }
IRewardManager* AdMgr::RewardManager() { return m_RewardManager.get(); }
IAppOpenManager* AdMgr::AppOpenManager() { return m_AppOpenManager.get(); }

// The pointers are borrowed from the members that own the managers. They are null after OnDestroy,
// so users of the list test each entry.
std::vector<IAdManager*> AdMgr::Managers() const {
    return {m_BannerManager.get(), m_BannerManager_2.get(), m_InterstitialManager.get(), m_RewardManager.get(),
            m_AppOpenManager.get()};
}

// --- consent state -----------------------------------------------------------------------------

int AdMgr::ReadKey(int& cache, const char* key, int def) {
    // A cache of -1 means the key has not been read yet, so preferences are consulted once and
    // later calls answer from memory.
    if (cache == -1) cache = Prefs::GetInt(key, def);
    return cache;
}

void AdMgr::WriteKey(int& cache, const char* key, int value) {
    // Cache and store change together, so ReadKey returns the new value without another read.
    cache = value;
    Prefs::SetInt(key, value);
}

bool AdMgr::IsEU() { return ReadKey(m_EU, EU, 0) == 1; }
bool AdMgr::IsSureEU() { return ReadKey(m_SureEU, SureEU, 0) == 1; }
bool AdMgr::IsEUAccpetPersonalizedAds() {
    // The default is 1, so an unanswered question reads as accepted. Code that needs a real answer
    // must test IsSureEU() as well, as Init does.
    return ReadKey(m_EU_AccpetPersonalizedAds, EU_AcceptPersonalizedAds, 1) == 1;
}

void AdMgr::SetIsEUAccpetPersonalizedAds(bool accepted) {
    WriteKey(m_EU_AccpetPersonalizedAds, EU_AcceptPersonalizedAds, accepted ? 1 : 0);
    // The question counts as answered only once its answer is stored.
    if (!IsSureEU()) WriteKey(m_SureEU, SureEU, 1);
}

void AdMgr::SetNpa(bool isNpa) {
    Log::Info(std::string("AD: Set Npa: ") + BoolText(isNpa));
    for (IAdManager* m : Managers())
        if (m) m->SetNpa(isNpa);
}

// --- start-up ----------------------------------------------------------------------------------

void AdMgr::Init(std::shared_ptr<VkSDK::Config::SDKConfig> sdkConfig) {
    Log::Info("AD: Init");
    Analytics::Event({InitSDK(), InitADMgr()});
    m_SdkConfig = sdkConfig ? std::move(sdkConfig) : VkSDK::Config::SDKConfig::Instance();
    // Until the consent question has a stored answer, requests are non-personalised.
    CreateAdManager(!(IsSureEU() && IsEUAccpetPersonalizedAds()));
    m_IsExecuteLoadMobileAds = false;
    // The managers must exist by now: this path can lead to SetAdInited and the first loads, which
    // work on them.
    RequestGDRPOrCreateAndLoads();
}

// Builds all five managers with one consent flag, then starts the loaders. Loader cycles that come
// before SetAdInited request nothing, because an AdManagerBase refuses requests until it is
// inited.
void AdMgr::CreateAdManager(bool isNpa) {
    Log::Info(std::string("AD: Create Ad Manager, isNpa: ") + BoolText(isNpa));
    const auto& c = *m_SdkConfig;
    m_BannerManager =
        std::make_unique<VkSDK::Ad::BannerManager>(c.IsBannerLoadedShow, c.BannerSize, c.BannerAdPosition, true, isNpa);
    m_BannerManager_2 = std::make_unique<VkSDK::Ad::BannerManager2>(c.IsBannerLoadedShow_2, c.BannerSize_2,
                                                                    c.BannerAdPosition_2, true, isNpa);
    m_InterstitialManager =
        std::make_unique<VkSDK::Ad::InterstitialManager>(false, c.IsLoadInterstitial_AtClose, isNpa);
    m_RewardManager = std::make_unique<VkSDK::Ad::RewardManager>(false, c.IsLoadReward_AtClose, isNpa);
    m_AppOpenManager = std::make_unique<::AppOpenManager>(false, true, isNpa);
    // The same threshold guards all three loaders: a time of 4 starts none, 5 does.
    if (c.Interstitial_LoadAd_Time >= 5) {
        StartRoutine(m_InterstitialManager->StartTimeLoadAd(c.Interstitial_LoadAd_Time));
        Log::Info("AD: Start Interstitial Time Load Ad");
    }
    if (c.AppOpen_LoadAd_Time >= 5) {
        StartRoutine(m_AppOpenManager->StartTimeLoadAd(c.AppOpen_LoadAd_Time));
        Log::Info("AD: Start OpenAd Time Load Ad");
    }
    if (c.Reward_LoadAd_Time >= 5) {
        // The rewarded loader is this class's own routine, not the manager's StartTimeLoadAd, and
        // follows a different schedule.
        StartRoutine(StartTimeLoadRewardAd(c.Reward_LoadAd_Time));
        Log::Info("AD: Start Reward Time Load Ad");
    }
}

void AdMgr::RequestGDRPOrCreateAndLoads() {
    // A stored answer skips the location check and the dialog.
    if (IsSureEU()) {
        InitMobileAds();
        return;
    }
    // Started before the question is asked. If the answer came at once, InitMobileAds would stop
    // the timer; started afterwards, the timer would be left running.
    ie_InitMobileAdsTimeOut = StartRoutine(InitMobileAdsTimeOut());
    RequestGDRP();
}

void AdMgr::RequestGDRP() {
    Log::Info("AD: Request GDRP");
    // The answer may come after this object is gone, so the call-back holds a handle and tests it
    // instead of using this.
    Handle<AdMgr> self(this);
    SdkGDPRConsentDialog::IsGDPRApplicable2([self](bool applicable) {
        if (AdMgr* m = self.Get()) m->RequestGDRP(applicable);
    });
}

void AdMgr::RequestGDRP(bool isGDPRApplicable) {
    Log::Info(std::string("AD: Is user possibly located in the EEA: ") + BoolText(isGDPRApplicable));
    if (isGDPRApplicable) {
        // "SureEU" waits for the dialog's stored answer (GDRPAccpet).
        WriteKey(m_EU, EU, 1);
        Handle<AdMgr> self(this);
        // The fall-back timer keeps running while the dialog is open. If it expires first, the
        // network starts with the flag the managers already have. A later answer is still stored
        // and applied through SetNpa, and its InitMobileAds call returns early.
        ShowGDPRConsentDialogAndWait([self](bool accepted) {
            if (AdMgr* m = self.Get()) m->GDRPAccpet(accepted);
        });
    } else {
        // Outside the EEA the answer is the location itself.
        if (!IsSureEU()) WriteKey(m_SureEU, SureEU, 1);
        InitMobileAds();
    }
    Analytics::Event({VkSDK::Name(VkSDK::EventType::AD), std::string(VkSDK::Name(VkSDK::AdState::Locate)) + "GDPR",
                      BoolText(isGDPRApplicable)});
}

void AdMgr::ShowGDPRConsentDialogAndWait(std::function<void(bool)> gdprAction) {
    // Falls back to the shared configuration when Init has not set one.
    std::string privacy = m_SdkConfig ? m_SdkConfig->Url_Privacy : VkSDK::Config::SDKConfig::Instance()->Url_Privacy;
    SdkGDPRConsentDialog::Show({kAdNetworkPrivacyUrl, kEnginePrivacyUrl, privacy},
                               [gdprAction = std::move(gdprAction)](bool value) {
                                   if (gdprAction) gdprAction(value);
                                   Log::Error(BoolText(value));
                               });
}

void AdMgr::GDRPAccpet(bool isAccpetPersonalizedAds) {
    Log::Info(std::string("AD: GDRP Accpet Personalized Ads :") + BoolText(isAccpetPersonalizedAds));
    Analytics::Event({VkSDK::Name(VkSDK::EventType::AD), VkSDK::Name(VkSDK::AdState::IsEUAccpetPAds),
                      BoolText(isAccpetPersonalizedAds)});
    // The order matters: the answer is stored, read back into every manager, and only then is the
    // network started, so the first loads already carry it.
    SetIsEUAccpetPersonalizedAds(isAccpetPersonalizedAds);
    SetNpa(!IsEUAccpetPersonalizedAds());
    InitMobileAds();
}

void AdMgr::StopRoutineHandle(RoutineHandle& handle) {
    // Clearing the handle makes a repeated call harmless, so callers need not know whether the
    // timer is still running.
    if (handle) StopRoutine(handle);
    handle = {};
}

Routine AdMgr::InitMobileAdsTimeOut() {
    co_await WaitRealSeconds(kInitMobileAdsFallBackSeconds);
    // Cleared first, because InitMobileAds stops whatever this handle names, and that would be the
    // routine now running.
    ie_InitMobileAdsTimeOut = {};
    Log::Info("AD: Init MobileAds Time Out");
    InitMobileAds();
}

void AdMgr::InitMobileAds() {
    StopRoutineHandle(ie_InitMobileAdsTimeOut);
    // The stored answer, the location result, the dialog and the fall-back timer all lead here,
    // and only the first gets past this line. The timer is stopped above it in every case.
    if (m_IsInitMobileAds) return;
    m_IsInitMobileAds = true;
    Handle<AdMgr> self(this);
    // The network completes on its own thread: nothing is touched there.
    AdNetwork::MobileAds::Initialize([self](const AdNetwork::InitializationStatus&) {
        VkSDK::Tools::MainThreadDispatcher::executeInUpdate([self] {
            if (AdMgr* m = self.Get()) m->HandleInitCompleteAction();
        });
    });
    // Covers a network that never completes. Whichever comes first, the completion or this
    // time-out, runs the first loads.
    ie_InitializeTimeOut = StartRoutine(InitializeTimeOut());
}

void AdMgr::HandleInitCompleteAction() {
    Log::Info("AD: Initialize Complete");
    Analytics::Event({InitSDK(), InitADMgr(), VkSDK::Name(VkSDK::Result::Success)});
    // Must come before LoadAds, as managers that are not inited refuse requests.
    SetAdInited();
    StopRoutineHandle(ie_InitializeTimeOut);
    // False here means the time-out has not run the loads already. A completion that arrives after
    // it still reports success and marks the managers, but loads nothing again.
    if (!m_IsExecuteLoadMobileAds) {
        m_IsExecuteLoadMobileAds = true;
        // A separate flag, because LoadAdsEx can have started the loads before the network was
        // ready.
        if (!m_IsLoadAds) {
            m_IsLoadAds = true;
            LoadAds();
        }
    }
}

Routine AdMgr::InitializeTimeOut() {
    co_await WaitRealSeconds(kInitializeTimeOutSeconds);
    // Cleared first for the same reason as in InitMobileAdsTimeOut: LoadMobileAds stops this
    // handle.
    ie_InitializeTimeOut = {};
    Log::Info("AD: Initialize Time Out");
    Analytics::Event({InitSDK(), InitADMgr(), VkSDK::Name(VkSDK::Result::TimeOut)});
    // The managers are opened for requests even though the network has not reported completion, so
    // the loads that follow are not refused.
    SetAdInited();
    LoadMobileAds();
}

void AdMgr::SetAdInited() {
    for (IAdManager* m : Managers())
        if (m) m->SetIsInited(true);
}

void AdMgr::LoadMobileAds() {
    StopRoutineHandle(ie_InitializeTimeOut);
    if (m_IsExecuteLoadMobileAds) return;
    m_IsExecuteLoadMobileAds = true;
    if (!m_IsLoadAds) {
        m_IsLoadAds = true;
        LoadAds();
    }
}

void AdMgr::LoadAdsEx() {
    // Shares this flag with the start-up path, so whichever comes first runs the loads and the
    // other does nothing.
    if (m_IsLoadAds) return;
    m_IsLoadAds = true;
    LoadAds();
}

void AdMgr::LoadAds() {
    Log::Info("AD: Load Ads");
    Analytics::Event({VkSDK::Name(VkSDK::EventType::AD), VkSDK::Name(VkSDK::AdState::LoadAds)});
    StartRoutine(IELoadAds());
}

Routine AdMgr::IELoadAds() {
    co_await WaitRealSeconds(0);
    const auto& c = *m_SdkConfig;
    if (c.IsLoadBanner_AtStartGame && m_BannerManager) m_BannerManager->RequestAd();
    if (c.IsLoadBanner_AtStartGame_2 && m_BannerManager_2) m_BannerManager_2->RequestAd();
    if (c.IsLoadInterstitial_AtStartGame && m_InterstitialManager) m_InterstitialManager->RequestAd();
    // App-open ads have no start-up switch in the configuration and are requested whenever their
    // manager exists.
    if (m_AppOpenManager) m_AppOpenManager->RequestAd();
    if (c.IsLoadReward_AtStartGame && m_RewardManager) m_RewardManager->RequestAd();
}

Routine AdMgr::StartTimeLoadRewardAd(float time) {
    for (;;) {
        // As in AdManagerBase, the first value stays in force for every later cycle.
        if (!m_WaitForSecondsRealtime) m_WaitForSecondsRealtime = time;
        co_await WaitRealSeconds(*m_WaitForSecondsRealtime);
        Log::Info("AD: TimeLoadAd AdType: Reward");
        // The wait stands at the top of the loop, so a missing manager costs one full wait instead
        // of spinning.
        if (!m_RewardManager) continue;
        if (m_RewardManager->IsNotAtAdLoadingAndLoaded()) {
            // Compared with the time since the application started, not since the last request.
            if (static_cast<float>(Time::RealtimeSinceStartup()) > m_LoadTimes[m_LoadTimeIndex]) {
                Log::Info("AD: TimeLoadAd Load Ad, AdType: Reward");
                // The index wraps: three steps run 0, 1, 2, 0, where TimeLoadAdCycle stays on its
                // last step. It advances even if RequestAd is then refused by the cool-down.
                m_LoadTimeIndex = (m_LoadTimeIndex + 1) % m_LoadTimes.size();
                m_RewardManager->RequestAd();
            }
        } else {
            // Only a loaded unit returns to the first step; while one is loading, the step is
            // kept.
            if (m_RewardManager->IsLoaded()) m_LoadTimeIndex = 0;
            Log::Info("AD: TimeLoadAd Loaded Ad, AdType: Reward");
        }
    }
}

void AdMgr::ShowTermsService() {
    const auto& config = *VkSDK::Config::SDKConfig::Instance();
    Handle<AdMgr> self(this);
    TermsOfServiceDialog::Show(config.ServiceLink, config.Url_Privacy, [self] {
        // The start-up path is resumed through the dispatcher, and the handle is tested when that
        // action runs, not when it is posted. If the network start has already begun,
        // InitMobileAds lets the repeat pass without effect.
        VkSDK::Tools::MainThreadDispatcher::executeInUpdate([self] {
            if (AdMgr* m = self.Get()) m->RequestGDRPOrCreateAndLoads();
        });
    });
}

}  // namespace VkSDK::Ad
