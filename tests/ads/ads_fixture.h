// AdsTest: a test world with the whole ad layer as the game runs it: the simulated ad network
// (pumped by the world's frames, seeded, quiet: 2-second loads that fill, no random failures),
// the real dispatcher, analytics that write their " Event: " lines, the UI system for the
// dialogs, and all process-wide SDK and ad-layer state reset around each test.
// ScriptedUnit is a unit whose ad source the test answers by hand.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_base.h"
#include "ads/ad_mgr.h"
#include "ads/consent_texts.h"
#include "ads/register_ads.h"
#include "ads/sdk_gdpr_consent_dialog.h"
#include "ads/terms_of_service_dialog.h"
#include "platform/content/resources.h"
#include "platform/core/log.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_system.h"
#include "sdk/analytics/fire_base_mgr.h"
#include "sdk/config/sdk_config.h"
#include "sdk/core/ad_layer.h"
#include "sdk/core/sdk_imp.h"
#include "sdk/core/sdk_mgr.h"
#include "sdk/register_sdk.h"
#include "sdk/sdk_process_state.h"
#include "sdk/tools/main_thread_dispatcher.h"
#include "tests/platform/services/ads/simulated_network.h"
#include "tests/support/test_world.h"

namespace ads_test {

// The SDK's and the ad layer's state alone, for a test that starts the ad layer more than once
// in one world (the fixture's world resets all process state around each test).
inline void ResetAdLayerState() {
    ResetSdkProcessState();
    VkSDK::SetAdLayerProvider(nullptr);
    SdkGDPRConsentDialog::ResetProcessState();
    TermsOfServiceDialog::ResetProcessState();
    VkSDK::Ad::ConsentTexts::ResetProcessState();
    Resources::ClearCache();
    Log::SetConsoleEnabled(false);
}

class AdsTest : public ::testing::Test {
protected:
    explicit AdsTest(SimAds::DeliveryMode mode = SimAds::DeliveryMode::Pumped, bool analytics = true) {
        Log::SetConsoleEnabled(false);
        RegisterUiComponents();
        RegisterSdkComponents();
        RegisterAdsComponents();
        World& w = world.GetWorld();
        w.AddService(std::make_unique<UiSystem>());
        network = &simads_test::AddNetwork(w, simads_test::Settings({.seed = 21}), mode);
        VkSDK::SetAdLayerProvider([]() -> VkSDK::IAdLayer* { return VkSDK::Ad::AdMgr::Instance(); });
        VkSDK::Tools::MainThreadDispatcher::Instance();
        // The analytics service's check has reported: every name is written one frame later.
        if (analytics) VkSDK::FireBaseMgr::Instance()->FirebaseInitialized = true;
    }
    ~AdsTest() override { Log::SetConsoleEnabled(true); }

    SimAds::Network& Net() { return network->GetNetwork(); }
    VkSDK::Ad::AdMgr& Mgr() { return *VkSDK::Ad::AdMgr::Instance(); }
    double Now() { return world.GetWorld().Time().realtime; }

    // Steps frames of `dt` real (and game) seconds until `seconds` have passed.
    void StepReal(double seconds, float dt = 0.1f) {
        double until = Now() + seconds - 1e-6;
        while (Now() < until) world.Step(1, dt);
    }
    // Steps until real time since start reaches `t`.
    void StepTo(double t, float dt = 0.1f) { StepReal(t - Now(), dt); }

    // The names written as " Event: " lines so far, in order.
    std::vector<std::string> EventLines() {
        std::vector<std::string> out;
        for (const auto& text : world.Logs().Texts())
            if (text.rfind(" Event: ", 0) == 0) out.push_back(text.substr(8));
        return out;
    }
    bool HasEvent(const std::string& name) {
        auto e = EventLines();
        return std::find(e.begin(), e.end(), name) != e.end();
    }
    // Index of the first captured line containing `fragment` (after `from`), or -1.
    int LineIndex(const std::string& fragment, int from = 0) {
        auto lines = world.Logs().Texts();
        for (int i = from; i < int(lines.size()); ++i)
            if (lines[size_t(i)].find(fragment) != std::string::npos) return i;
        return -1;
    }

    // The open consent dialog, or nullptr.
    SdkGDPRConsentDialog* ConsentDialog() { return world.GetWorld().FindObjectOfType<SdkGDPRConsentDialog>(); }
    void AnswerConsent(bool personalised) {
        SdkGDPRConsentDialog* d = ConsentDialog();
        ASSERT_NE(d, nullptr);
        d->m_SlidingToggle->SetValue(personalised);
        d->m_BtnClose->Click();
    }

    TestWorld world;
    SimAds::NetworkService* network = nullptr;
};

// A unit whose ad source the test answers: Answer* report on the main thread at once.
class ScriptedUnit : public VkSDK::Ad::AdBase {
public:
    using AdBase::RequestAd;  // the request with a handler, beside the source's own
    ScriptedUnit(int id, VkSDK::Ad::ADType type, std::string unitId = "scripted")
        : AdBase(id, std::move(unitId), false, nullptr), type_(type) {}
    VkSDK::Ad::ADType ADType() const override { return type_; }
    bool IsLoadedFromAdInstance() const override { return hasAd; }
    void Show(const std::string& adPos) override {
        AdBase::Show(adPos);
        ++shows;
    }

    void AnswerLoaded() {
        hasAd = true;
        HandleOnAdLoaded();
    }
    void AnswerFailed() { HandleOnAdFailedToLoad(); }
    void ReportShow() { HandleOnAdShow(); }
    void ReportOpening() { HandleOnAdOpening(); }
    void ReportImpression() { HandleOnAdDidRecordImpression(); }
    void ReportFailedShow() {
        hasAd = false;
        HandleOnAdFailedShow();
    }
    void ReportClosed() {
        hasAd = false;
        HandleOnAdClosed();
    }
    void ReportReward() { HandleOnAdReward(); }

    bool hasAd = false;
    int requests = 0;
    int shows = 0;

protected:
    void RequestAd() override {
        ++requests;
        hasAd = false;
    }

private:
    VkSDK::Ad::ADType type_;
};

}  // namespace ads_test
