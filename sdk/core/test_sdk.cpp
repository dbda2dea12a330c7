// TestSDK, TestSelfAds and TestFirebase: each button's facade call.
#include "sdk/core/test_sdk.h"

#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/math/random.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/fire_base_mgr.h"
#include "sdk/config/sdk_config.h"
#include "sdk/config/sdk_config_imp.h"
#include "sdk/core/ad_layer.h"
#include "sdk/core/sdk_imp.h"
#include "sdk/core/sdk_mgr.h"
#include "sdk/selfads/self_ads_mgr.h"
#include "sdk/tools/sdk_loading.h"

namespace VkSDK {

namespace {
using SelfAds::SdkSelfAds;
using SelfAds::SelfAdsMgr;

// Turns button presses on a test panel into calls on the SDK. Awake binds action names to methods,
// Start initialises the SDK, and a press then looks up the manager or ad layer it needs at that
// moment. For the ad shows and banners a null manager means the call is skipped, so a button can
// be pressed before its service exists. The self-ads shows share one refresh interval, kRefresh.
constexpr float kRefresh = 10;

// May return null, so callers test the result before each use.
SelfAdsMgr* Catalogue() { return SelfAdsMgr::Instance(); }

const char* BoolText(bool value) { return value ? "True" : "False"; }

// Folds two cases into one null: no ad layer at all, and a layer that has no interstitial manager.
// Callers need a single test.
Ad::IInterstitialManager* Interstitials() {
    IAdLayer* layer = CurrentAdLayer();
    return layer ? layer->InterstitialManager() : nullptr;
}
}  // namespace

void TestSDK::Awake() {
    // The strings are the action names the layout binds to, so a renamed method keeps working only
    // while its string here stays the same.
    const std::pair<const char*, void (TestSDK::*)()> buttons[] = {
        {"Rate", &TestSDK::Rate},
        {"ShowSelfFullAds", &TestSDK::ShowSelfFullAds},
        {"ShowFullSelfAds", &TestSDK::ShowFullSelfAds},
        {"ShowSelfRewardAds", &TestSDK::ShowSelfRewardAds},
        {"ShowBannerSelfAds", &TestSDK::ShowBannerSelfAds},
        {"ShowBigBannerSelfAds", &TestSDK::ShowBigBannerSelfAds},
        {"ShowBannerSelfAdsCanvas", &TestSDK::ShowBannerSelfAdsCanvas},
        {"ShowIconSelfAds", &TestSDK::ShowIconSelfAds},
        {"ShowMoreSelfAds", &TestSDK::ShowMoreSelfAds},
        {"ShowFullCenterSelfAds", &TestSDK::ShowFullCenterSelfAds},
        {"ShowSelfAdMarket", &TestSDK::ShowSelfAdMarket},
        {"ShowFullads", &TestSDK::ShowFullads},
        {"ShowReward", &TestSDK::ShowReward},
        {"ShowAppOpen", &TestSDK::ShowAppOpen},
        {"ShowBanner", &TestSDK::ShowBanner},
        {"ShowBanner2", &TestSDK::ShowBanner2},
        {"HideBanner", &TestSDK::HideBanner},
        {"GDPR", &TestSDK::GDPR},
        {"TermService", &TestSDK::TermService},
        {"ShowPrivacy", &TestSDK::ShowPrivacy},
        {"EnableEvent", &TestSDK::EnableEvent},
        {"DisableEvent", &TestSDK::DisableEvent},
        {"EnableMediationTestSuite", &TestSDK::EnableMediationTestSuite},
        {"LoadPlayScene", &TestSDK::LoadPlayScene},
        {"LoadMenuScene", &TestSDK::LoadMenuScene},
        {"FetchRemoteConfig", &TestSDK::FetchRemoteConfig},
    };
    // The actions hold a handle instead of a raw this, and look the panel up at each press; when
    // the lookup gives null, the press does nothing.
    Handle<TestSDK> self(this);
    // The member pointer is captured by value because the table is a local and is gone once Awake
    // returns.
    for (const auto& [name, method] : buttons)
        BindAction(name, [self, method] {
            if (TestSDK* t = self.Get()) (t->*method)();
        });
    // GDPRAccpet takes a bool and so does not fit the table's parameterless method type; each
    // answer gets an action of its own.
    BindAction("GDPRAccpetTrue", [self] {
        if (TestSDK* t = self.Get()) t->GDPRAccpet(true);
    });
    BindAction("GDPRAccpetFalse", [self] {
        if (TestSDK* t = self.Get()) t->GDPRAccpet(false);
    });
}

// Initialisation comes first, and the close time is read straight after InitSDK returns. Without
// an interstitial manager the time is taken as 0 and logged as "0"; a value of 12.5 is logged as
// "12.5".
void TestSDK::Start() {
    if (SDKMgr* sdk = SDKMgr::Instance()) sdk->InitSDK(std::make_shared<SDKImp>(), Config::SDKConfig::Instance());
    Ad::IInterstitialManager* interstitials = Interstitials();
    char when[32];
    std::snprintf(when, sizeof when, "%g", double(interstitials ? interstitials->LastCloseAdTime() : 0.0f));
    Log::Info(std::string("Interstitial LastCloseAdTime: ") + when);
}

void TestSDK::Rate() { SDKMgr::Rate(); }

void TestSDK::ShowSelfFullAds() {
    if (auto* m = Catalogue()) m->ShowFullSelfAds(nullptr, nullptr, kRefresh);
}

// Forwards to ShowSelfFullAds, so two action names reach the same show.
void TestSDK::ShowFullSelfAds() { ShowSelfFullAds(); }

// The reward is only a log line, which is how a tester sees that it was paid.
void TestSDK::ShowSelfRewardAds() {
    if (auto* m = Catalogue())
        m->ShowRewardSelfAds(
            nullptr, [] { Log::Info("Get Self Ad Reward"); }, nullptr, kRefresh);
}

void TestSDK::ShowBannerSelfAds() {
    if (auto* m = Catalogue())
        m->ShowSelfAdBanner(nullptr, Panel.Get(), SdkSelfAds::BannerPosition::BOTTOM, SdkSelfAds::BannerSize::Banner,
                            Vector3::One(), nullptr, kRefresh);
}

// Differs from ShowBannerSelfAds only in position and size: a medium rectangle in the centre
// instead of a banner at the bottom.
void TestSDK::ShowBigBannerSelfAds() {
    if (auto* m = Catalogue())
        m->ShowSelfAdBanner(nullptr, Panel.Get(), SdkSelfAds::BannerPosition::CENTER,
                            SdkSelfAds::BannerSize::MediumRectangle, Vector3::One(), nullptr, kRefresh);
}

// Unlike the two banner shows above, this one is given neither Panel nor a scale.
void TestSDK::ShowBannerSelfAdsCanvas() {
    if (auto* m = Catalogue())
        m->ShowBannerSelfAdCanvas(nullptr, SdkSelfAds::BannerPosition::BOTTOM, SdkSelfAds::BannerSize::Banner, nullptr,
                                  kRefresh);
}

void TestSDK::ShowIconSelfAds() {
    SelfAdsMgr* m = Catalogue();
    if (!m) return;
    // Copies the configured games into the container type that ShowSelfAdIcon takes. The copy is a
    // local passed by address, so the pointer is valid only until this method returns.
    const SelfAdsMgr::ConfigAds games(SDKConfigImp::ConfigSelfAds.begin(), SDKConfigImp::ConfigSelfAds.end());
    // The y offset is negative at the top-left anchor and positive at the bottom-left one; with y
    // pointing up, both icons move inwards from their corners.
    m->ShowSelfAdIcon(SelfAds::AnchorPresets::TopLeft, Vector2(100, -100), Panel.Get(), Vector3::One(), &games,
                      kRefresh);
    m->ShowSelfAdIcon(SelfAds::AnchorPresets::BottomLeft, Vector2(200, 200), Panel.Get(), Vector3::One(), &games,
                      kRefresh);
}

void TestSDK::ShowMoreSelfAds() {
    // The first argument is drawn anew at each press: a draw of 1 gives true and 0 gives false, so
    // repeated presses can exercise both variants.
    if (auto* m = Catalogue()) m->ShowMoreSelfAd(Random::Range(0, 2) == 1, nullptr, kRefresh);
}

void TestSDK::ShowFullCenterSelfAds() {
    if (auto* m = Catalogue()) m->ShowFullCenterSelfAds(nullptr, nullptr, kRefresh);
}

void TestSDK::ShowSelfAdMarket() {
    if (auto* m = Catalogue()) m->OpenSelfAdMarket();
}

void TestSDK::ShowFullads() {
    Ad::IInterstitialManager* interstitials = Interstitials();
    // Logged before the show is requested, so it tells the state the request met. "False" also
    // covers a missing layer or manager, and the show is requested whatever the answer.
    Log::Info(std::string("Interstitial IsLoaded: ") + BoolText(interstitials && interstitials->IsLoaded()));
    if (SDKMgr* sdk = SDKMgr::Instance())
        sdk->ShowInterstitial(
            "fu", [] {}, true, 1.0f);
}

void TestSDK::ShowReward() {
    IAdLayer* layer = CurrentAdLayer();
    Ad::IRewardManager* rewards = layer ? layer->RewardManager() : nullptr;
    // As in ShowFullads, the state is logged first and does not decide whether the show is
    // requested. The reward callback then logs its own line, which tells a paid reward from a mere
    // request.
    Log::Info(std::string("Reward IsLoaded: ") + BoolText(rewards && rewards->IsLoaded()));
    if (SDKMgr* sdk = SDKMgr::Instance())
        sdk->ShowReward([] { Log::Info("Reward Get Item"); }, "over", true, "Ad Load Failed, Please Try Again Later!");
}

void TestSDK::ShowAppOpen() {
    if (SDKMgr* sdk = SDKMgr::Instance()) sdk->ShowAppOpen("over");
}

namespace {
// Shared by the two banner buttons; logs the state before their request, with "False" when there
// is no layer or no banner manager.
void LogBannerLoaded() {
    IAdLayer* layer = CurrentAdLayer();
    Ad::IBannerManager* banners = layer ? layer->BannerManager() : nullptr;
    Log::Info(std::string("Banner IsLoaded: ") + BoolText(banners && banners->IsLoaded()));
}
}  // namespace

void TestSDK::ShowBanner() {
    SdkLoading::Show("11", 1.0f, nullptr);
    LogBannerLoaded();
    if (SDKMgr* sdk = SDKMgr::Instance()) sdk->ShowBanner("top", false);
}

// Differs from ShowBanner in passing true as the last argument and in not putting up the loading
// view first.
void TestSDK::ShowBanner2() {
    LogBannerLoaded();
    if (SDKMgr* sdk = SDKMgr::Instance()) sdk->ShowBanner("top", true);
}

void TestSDK::HideBanner() {
    if (SDKMgr* sdk = SDKMgr::Instance()) sdk->HideBanner();
}

void TestSDK::GDPR() { SDKMgr::ShowGDPRConsentDialogAndWait1(); }

// Goes through the ad layer directly, not through SDKMgr, so without a layer it can only log a
// warning.
void TestSDK::TermService() {
    if (IAdLayer* layer = CurrentAdLayer()) layer->ShowTermsService();
    else Log::Warning("TestSDK: there is no ad layer; no terms dialog");
}

void TestSDK::ShowPrivacy() { SDKMgr::ShowPrivacy(); }

// Logs the answer and nothing else; no consent setting is changed here.
void TestSDK::GDPRAccpet(bool result) { Log::Info(std::string("GDPRAccpet Result: ") + BoolText(result)); }

// The switch is static, so it acts on analytics for the whole process and outlasts this panel.
void TestSDK::EnableEvent() { Analytics::Analytics::SetIsEnableAnalytics(true); }

void TestSDK::DisableEvent() { Analytics::Analytics::SetIsEnableAnalytics(false); }

void TestSDK::EnableMediationTestSuite() {}

// Scenes are loaded by number, 1 here and 0 in LoadMenuScene, so both numbers must follow any
// change to the scene order.
void TestSDK::LoadPlayScene() { SceneManager::LoadSceneAsync(1); }

void TestSDK::LoadMenuScene() { SceneManager::LoadSceneAsync(0); }

void TestSDK::FetchRemoteConfig() {
    // Without an SDKMgr the fetch still starts, with a default-constructed callback in place of
    // the start-up's handler.
    SDKMgr* sdk = SDKMgr::Instance();
    FireBaseMgr::Instance()->fireBaseRemoteConfig.FetchDataAsync(sdk ? sdk->RemoteConfigFetchCallBack()
                                                                     : RemoteConfig::RemoteConfigFetchCallBack{});
}

// Always passes true, where the TestSDK button draws the flag at random. It tries once: with no
// manager at Start, nothing opens later.
void TestSelfAds::Start() {
    if (auto* m = Catalogue()) m->ShowMoreSelfAd(true, nullptr, kRefresh);
}

// Builds a separate manager instead of using FireBaseMgr::Instance(). The shared pointer keeps it
// alive as long as this behaviour, or longer if a caller copies it from OwnFireBaseMgr.
void TestFirebase::Start() { m_FireBaseMgr = std::make_shared<FireBaseMgr>(); }

}  // namespace VkSDK
