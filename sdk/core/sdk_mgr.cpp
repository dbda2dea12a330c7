// SDKMgr: the start-up order and the facade.
#include "sdk/core/sdk_mgr.h"

#include "platform/content/instantiate.h"
#include "platform/content/object_template.h"
#include "platform/content/resources.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/prefs/preferences.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/fire_base_mgr.h"
#include "sdk/config/app_config.h"
#include "sdk/core/persistent_instance.h"
#include "sdk/tools/facebook_sdk_script.h"
#include "sdk/tools/game_analytics_script.h"
#include "sdk/tools/main_thread_dispatcher.h"
#include "sdk/tools/sdk_tools.h"
#include "sdk/tools/tenjinvk.h"

namespace VkSDK {

namespace {
// Starts the SDK's services in a fixed order, then passes the game's calls on to the manager that
// serves them. InitSDK fills the shared state: the configuration, the game's call-back object, the
// fetch handler and adLayerStarted_. The advertisement calls go through AdLayer, which hands out
// the layer only once that flag is set, and they test the manager for null before using it.
// Call-backs that may run later hold a Handle or look the instance up again instead of keeping a
// raw pointer.
Handle<SDKMgr>& Kept() {
    static Handle<SDKMgr> kept;
    return kept;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

SDKMgr* SDKMgr::Instance() { return PersistentInstance(Kept(), "SDKMgr"); }

void SDKMgr::ResetProcessState() { Kept().Reset(); }

// Only the presence of the key counts, not its value, so storing 0 is enough to end the
// first-launch state.
bool SDKMgr::IsInitSDKFirst() const { return !Prefs::HasKey(InitSDKFirst); }

void SDKMgr::SetIsInitSDKFirst(bool value) {
    isInitSDKFirst_ = value;
    Prefs::SetInt(InitSDKFirst, value ? 1 : 0);
}

void SDKMgr::InitSDK(std::shared_ptr<ISDK> sDK, std::shared_ptr<Config::SDKConfig> sdkConfig) {
    if (isInitedSDK_) return;
    Screen::SetSleepTimeout(Screen::NeverSleep);
    Log::Info("InitSDK");
    // Set before the remaining steps, so a nested InitSDK call made from one of them returns at
    // once.
    isInitedSDK_ = true;
    Analytics::Analytics::Event("InitSDK");
    if (IsInitSDKFirst()) {
        SetIsInitSDKFirst(false);
        Analytics::Analytics::Event({"InitSDK", "InitSDKFirst"});
    }
    // Has to come before the ad layer starts, so that IsTest of the shared configuration is
    // already set when Init runs.
    InitAppConfig();
    sdkConfig_ = sdkConfig ? std::move(sdkConfig) : Config::SDKConfig::Instance();
    m_SDK_ = std::move(sDK);
    selfAdsMgr_ = Handle<SelfAds::SelfAdsMgr>(SelfAds::SelfAdsMgr::Instance());
    Owner()->AddComponent<FacebookSDKScript>();
    Owner()->AddComponent<GameAnalyticsScript>();
    if (auto gameAnalytics = Resources::Load<ObjectTemplate>("GameAnalytics")) Instantiate(*gameAnalytics);
    // The handler must be built first, because the next line passes it on.
    BuildFetchHandler();
    FireBaseMgr::Instance()->Init(fetchHandler_);
    // A provider has to be registered before InitSDK. Leaving here keeps adLayerStarted_ false,
    // and a second InitSDK call returns at its first line, so a layer registered later would not
    // be reached.
    if (!HasAdLayer()) {
        Log::Info("VkSDK: no ad layer in this build; AdMgr Init is skipped and advertisements are off");
        return;
    }
    // Set before Init because AdLayer returns nullptr while it is false; a consent answer arriving
    // during Init could otherwise not reach the layer through GDPRAccpet.
    adLayerStarted_ = true;
    if (IAdLayer* ads = CurrentAdLayer()) ads->Init(sdkConfig_);
}

void SDKMgr::InitAppConfig() {
    Analytics::Analytics::Event({"InitSDK", "InitAppConfig"});
    std::string why, warning;
    // Read through the platform's path rule (on Android an entry inside the package).
    auto text = Tools::SdkTools::ReadDataFile(Tools::SdkTools::GetDataFilePath(Config::AppConfig::FileName), why);
    // Parse is skipped when the read failed, so `why` still holds the reason for the read failure
    // when it is logged below.
    auto appConfig = text ? Config::AppConfig::Parse(*text, why, warning) : std::nullopt;
    // Returning here leaves IsTest and the console setting as they were.
    if (!appConfig) {
        Log::Warning("VkSDK: AppConfig is null");
        Log::Info(std::string("VkSDK: ") + Config::AppConfig::FileName + ": " + why);
        Analytics::Analytics::Event({"InitSDK", "InitAppConfig", "Failed", "ConfigFileIsNull"});
        return;
    }
    if (!warning.empty()) Log::Warning(std::string("VkSDK: ") + Config::AppConfig::FileName + ": " + warning);
    auto shared = Config::SDKConfig::Instance();
    shared->IsTest = appConfig->IsTestAd;
    Log::Info(shared->IsTest ? "VkSDK: 正在使用测试广告" : "VkSDK: 正在使用正式广告");
    // Switched only after the messages above, so they are written under the previous console
    // setting.
    Log::SetConsoleEnabled(appConfig->LogEnable);
    Analytics::Analytics::Event({"InitSDK", "InitAppConfig", "Success"});
}

void SDKMgr::BuildFetchHandler() {
    Handle<SDKMgr> self(this);
    fetchHandler_ = [self](LastFetchStatus fetchStatus) {
        Tools::MainThreadDispatcher::Instance();
        // The work is queued for the dispatcher's update, and `self` is resolved there rather than
        // when the fetch ends. If the SDKMgr is destroyed in between, the result is dropped.
        Tools::MainThreadDispatcher::executeInUpdate([self, fetchStatus] {
            SDKMgr* mgr = self.Get();
            if (!mgr || fetchStatus != LastFetchStatus::Success) return;
            auto& remote = FireBaseMgr::Instance()->fireBaseRemoteConfig;
            if (mgr->m_SDK_) mgr->m_SDK_->FetchRemoteConfigSuccess(remote);
            // A missing value is passed to the cross-promotion manager as nullopt; only the log
            // line turns it into empty text.
            auto text = remote.GetValue(SelfGamesConfigKey, std::nullopt);
            Log::Info("Firebase: RemoteSelfGamesConfig:" + text.value_or(""));
            if (auto* selfAds = mgr->selfAdsMgr_.Get()) selfAds->HandleRemoteSelfGamesConfig(text);
        });
    };
}

// The gate for the advertisement calls. The warning is shared by all operations: after ShowBanner
// has raised it, an early ShowReward stays silent. Once InitSDK has run without a layer, the
// result is nullptr with no warning, since InitSDK has already logged that.
IAdLayer* SDKMgr::AdLayer(const char* operation) {
    if (adLayerStarted_) return CurrentAdLayer();
    if (!isInitedSDK_ && !warnedNotStarted_) {
        warnedNotStarted_ = true;
        Log::Warning(std::string("VkSDK: ") + operation + " before InitSDK: advertisements are not started yet");
    }
    return nullptr;
}

void SDKMgr::ShowBanner(const std::string& adPos, bool isNoFillShowSelfAd) {
    IAdLayer* ads = AdLayer("ShowBanner");
    if (auto* banner = ads ? ads->BannerManager() : nullptr) banner->ShowBanner(adPos, isNoFillShowSelfAd);
}

void SDKMgr::HideBanner() {
    IAdLayer* ads = AdLayer("HideBanner");
    if (auto* banner = ads ? ads->BannerManager() : nullptr) banner->HideAd();
}

void SDKMgr::ShowBanner_2(const std::string& adPos, bool isNoFillShowSelfAd) {
    IAdLayer* ads = AdLayer("ShowBanner_2");
    if (auto* banner = ads ? ads->BannerManager_2() : nullptr) banner->ShowBanner(adPos, isNoFillShowSelfAd);
}

void SDKMgr::HideBanner_2() {
    IAdLayer* ads = AdLayer("HideBanner_2");
    if (auto* banner = ads ? ads->BannerManager_2() : nullptr) banner->HideAd();
}

void SDKMgr::ShowInterstitial(const std::string& adPos, std::function<void()> showNextAction, bool isNoFillShowSelfAd,
                              float showInterstitialCDTime) {
    IAdLayer* ads = AdLayer("ShowInterstitial");
    ShowInterstitial(ads ? ads->InterstitialManager() : nullptr, adPos, std::move(showNextAction), isNoFillShowSelfAd,
                     showInterstitialCDTime);
}

void SDKMgr::ShowInterstitial(Ad::IInterstitialManager* interstitialManager, const std::string& adPos,
                              std::function<void()> showNextAction, bool isNoFillShowSelfAd,
                              float showInterstitialCDTime) {
    // Cleared for each new interstitial, because a flag left set by one that never reported its
    // close would stop this one from hiding the banner.
    tmpHideBanner_ = false;
    if (!interstitialManager) {
        if (showNextAction) showNextAction();
        return;
    }
    // States can arrive long after this call, so the call-back holds a Handle and ignores them
    // once the component is gone.
    Handle<SDKMgr> self(this);
    interstitialManager->ShowInterstitial(
        adPos, std::move(showNextAction),
        [self](Ad::AdState state) {
            if (SDKMgr* mgr = self.Get()) mgr->OnInterstitialState(state);
        },
        isNoFillShowSelfAd, showInterstitialCDTime);
}

// Hides the banner while an interstitial covers it, and brings back only a banner hidden here. For
// example, OnAdOpening hides it and sets tmpHideBanner_, a following OnAdDidRecordImpression finds
// the flag set and returns, and OnAdClosed clears the flag and shows the unit again. The second
// banner is not touched.
void SDKMgr::OnInterstitialState(Ad::AdState state) {
    using S = Ad::AdState;
    IAdLayer* ads = adLayerStarted_ ? CurrentAdLayer() : nullptr;
    Ad::IBannerManager* banner = ads ? ads->BannerManager() : nullptr;
    std::shared_ptr<Ad::IAd> shown = banner ? banner->CurShowedAd() : nullptr;
    if (state == S::OnAdOpening || state == S::OnAdDidRecordImpression) {
        if (tmpHideBanner_ || !shown) return;
        tmpHideBanner_ = true;
        // Acts on the unit itself and not through the manager's HideAd, so the manager receives no
        // hide request from the game's side.
        shown->Hide();
    } else if (state == S::OnAdClosed && tmpHideBanner_ && shown) {
        tmpHideBanner_ = false;
        shown->Show("");
    }
}

void SDKMgr::ShowReward(std::function<void()> rewardAction, const std::string& adPos, bool isNoFillShowSelfAd,
                        const std::string& timeOutTips) {
    IAdLayer* ads = AdLayer("ShowReward");
    Ad::IRewardManager* reward = ads ? ads->RewardManager() : nullptr;
    // Without a manager `rewardAction` is dropped and the caller gets no signal, so game flow must
    // not wait for it.
    if (!reward) return;
    // A callable that does nothing, rather than an empty function, can be invoked without
    // throwing.
    static const Ad::AdStateAction ignoreStates = [](Ad::AdState) {};
    reward->ShowReward(std::move(rewardAction), adPos, ignoreStates, isNoFillShowSelfAd, timeOutTips);
}

void SDKMgr::ShowAppOpen(const std::string& adPos) {
    IAdLayer* ads = AdLayer("ShowAppOpen");
    if (auto* appOpen = ads ? ads->AppOpenManager() : nullptr) appOpen->ShowOpenAd(adPos);
}

void SDKMgr::Event(const std::string& name) { Analytics::Analytics::Event(name); }

void SDKMgr::ShowGDPRConsentDialogAndWait() {
    // GDPRAccpet is static and finds the instance again when the dialog closes, so nothing here
    // has to outlive the dialog.
    if (IAdLayer* ads = AdLayer("ShowGDPRConsentDialogAndWait")) ads->ShowGDPRConsentDialogAndWait(&SDKMgr::GDPRAccpet);
}

void SDKMgr::ShowGDPRConsentDialogAndWait1() {
    if (SDKMgr* mgr = Instance()) mgr->ShowGDPRConsentDialogAndWait();
}

void SDKMgr::ShowPrivacy() {
    SDKMgr* mgr = Instance();
    IAdLayer* ads = mgr ? mgr->AdLayer("ShowPrivacy") : nullptr;
    // Without a started ad layer the region cannot be asked, and the privacy page opens instead.
    if (ads && ads->IsEU()) {
        mgr->ShowGDPRConsentDialogAndWait();
        return;
    }
    // Read from the shared configuration because sdkConfig_ is still empty before InitSDK.
    Application::OpenURL(Config::SDKConfig::Instance()->Url_Privacy);
}

void SDKMgr::GDPRAccpet(bool result) {
    Log::Info(std::string("GDPRAccpet Result: ") + TrueFalse(result));
    SDKMgr* mgr = Instance();
    IAdLayer* ads = mgr ? mgr->AdLayer("GDPRAccpet") : nullptr;
    // Without a started layer the answer is logged but not stored.
    if (!ads) return;
    ads->SetIsEUAccpetPersonalizedAds(result);
    // The switch is the inverse of the consent: a result of true gives SetNpa(false), a refusal
    // gives SetNpa(true).
    ads->SetNpa(!result);
}

void SDKMgr::Rate() { Tools::SdkTools::Rate(Application::Identifier()); }
void SDKMgr::Download(const std::string& package) { Tools::SdkTools::Download(package); }
void SDKMgr::ShareOther() { Tools::SdkTools::ShareOther(Application::Identifier()); }

// Neither this nor OnApplicationPause checks isInitedSDK_, so Tenjinvk follows the life of the
// component and not the InitSDK call.
void SDKMgr::Start() { Tenjinvk::Start(); }
void SDKMgr::OnApplicationPause(bool paused) { Tenjinvk::ApplicationPause(paused); }

}  // namespace VkSDK
