// FakeAdLayer: an IAdLayer for facade tests. Its managers record what the facade asked of
// them; the banner manager can be given a shown unit, the interstitial manager keeps the
// caller's continuation and state handler so a test can play an interstitial's states.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/core/ad_layer.h"

namespace fake {

using namespace VkSDK::Ad;

// Each getter gives a fixed answer (a loaded banner in state None) and the setters discard their
// argument, so code under test cannot change what the unit reports. Only Show and Hide leave a
// trace, in their counters.
class Unit : public IAd {
public:
    int Id() const override { return 0; }
    VkSDK::Ad::ADType ADType() const override { return ADType::Banner; }
    const std::string& AdUnitId() const override { return id_; }
    bool IsNpa() const override { return false; }
    void SetIsNpa(bool) override {}
    std::shared_ptr<IAd> NextAd() const override { return nullptr; }
    void SetNextAd(std::shared_ptr<IAd>) override {}
    VkSDK::Ad::AdState AdState() const override { return AdState::None; }
    void SetAdState(VkSDK::Ad::AdState) override {}
    VkSDK::Ad::AdState AdLoadState() const override { return AdState::None; }
    void SetAdLoadState(VkSDK::Ad::AdState) override {}
    bool IsLoaded() const override { return true; }
    bool IsLoadedFromAdInstance() const override { return true; }
    // The position and the unit id are the same string, "unit", so a test cannot tell from the
    // text which of the two was read.
    const std::string& AdPos() const override { return id_; }
    bool IsSelfAd() const override { return false; }
    void RequestAd(AdStateHandler) override {}
    void Show(const std::string&) override { ++shows; }
    void Hide() override { ++hides; }
    int shows = 0;
    int hides = 0;

private:
    std::string id_ = "unit";
};

// Virtual inheritance lets a derived class that also reaches IAdManager virtually through its role
// interface share a single base, so the overrides here answer for both paths. The loading and
// timing members are inert; what a test can steer or read is `shown` and `calls`.
class Manager : public virtual IAdManager {
public:
    const std::vector<std::shared_ptr<IAd>>& AdList() const override { return list_; }
    // Null until a test fills `shown`. The returned pointer shares ownership of the same Unit, so
    // Show and Hide calls made through it are counted where the test can read them.
    std::shared_ptr<IAd> CurShowedAd() const override { return shown; }
    bool IsNotAtAdLoadingAndLoaded() override { return true; }
    VkSDK::Ad::TriggerAdState TriggerAdState() const override { return TriggerAdState::Show; }
    bool IsLoadedShow() const override { return false; }
    VkSDK::Ad::ADType ADType() const override { return ADType::Banner; }
    const std::string& ADPos() const override { return pos_; }
    bool IsLoaded() const override { return false; }
    float LastCloseAdTime() const override { return 0; }
    bool IsLoadAdAtClose() const override { return false; }
    bool IsInited() const override { return true; }
    void SetIsInited(bool) override {}
    bool IsLoadedNoSelfAd() const override { return false; }
    float LastRequestAdTime() const override { return 0; }
    void SetLastRequestAdTime(float) override {}
    float RequestAdCDTime() const override { return 0; }
    const std::vector<float>& LoadTimes() const override { return times_; }
    std::shared_ptr<IAd> TopLoadedAdAndNotSelfAd() const override { return nullptr; }
    void AddAd(std::shared_ptr<IAd>) override {}
    void RequestAd() override {}
    void ShowAd(AdStateHandler, const std::string&, bool) override {}
    void HideAd() override { calls.push_back("HideAd"); }
    void SetNpa(bool) override {}
    // This is a plain function, not a coroutine: it ignores the delay and returns an empty Routine
    // at once.
    Routine StartTimeLoadAd(float) override { return {}; }

    std::shared_ptr<Unit> shown;
    // HideAd and the show methods of the derived classes append to this one list, so it gives the
    // order of calls within one manager, but not between two managers.
    std::vector<std::string> calls;

private:
    std::vector<std::shared_ptr<IAd>> list_;
    std::vector<float> times_;
    std::string pos_ = "None";
};

class Banner : public Manager, public IBannerManager {
public:
    void ShowBanner(const std::string& adPos, bool) override { calls.push_back("ShowBanner " + adPos); }
};

class Interstitial : public Manager, public IInterstitialManager {
public:
    // Nothing is played here and neither callback runs during the call; both wait for Report. A
    // second call replaces them, so a continuation that has not run by then is lost.
    void ShowInterstitial(const std::string& adPos, std::function<void()> next, AdStateAction states,
                          bool isNoFillShowSelfAd, float showInterstitialCDTime) override {
        calls.push_back("ShowInterstitial " + adPos);
        selfAdAllowed = isNoFillShowSelfAd;
        coolDown = showInterstitialCDTime;
        showNext = std::move(next);
        stateAction = std::move(states);
    }
    // Plays one state the way the manager does: to the caller's handler, then the continuation.
    void Report(VkSDK::Ad::AdState state) {
        // The handler stays stored, so it receives each reported state, including those that do
        // not release the continuation.
        if (stateAction) stateAction(state);
        if (state != AdState::OnAdClosed && state != AdState::OnAdOpening) return;
        // The exchange empties `showNext` before the call, so the continuation runs at most once
        // per ShowInterstitial: OnAdOpening followed by OnAdClosed calls the handler twice but the
        // continuation once. It also means that a continuation which requests another interstitial
        // keeps the new one it has just stored.
        if (auto next = std::exchange(showNext, nullptr)) next();
    }
    std::function<void()> showNext;
    AdStateAction stateAction;
    bool selfAdAllowed = false;
    // The value -1 remains until the first ShowInterstitial, which sets it apart from a cool-down
    // of 0 passed by the caller.
    float coolDown = -1;
};

class Reward : public Manager, public IRewardManager {
public:
    // The state handler is not kept, so only the payout can be played. Position and tips are
    // joined in one line, for example "ShowReward Shop / Wait" for position "Shop" and tips
    // "Wait".
    void ShowReward(std::function<void()> reward, const std::string& adPos, AdStateAction, bool isNoFillShowSelfAd,
                    const std::string& tips) override {
        calls.push_back("ShowReward " + adPos + " / " + tips);
        selfAdAllowed = isNoFillShowSelfAd;
        rewardAction = std::move(reward);
    }
    // Nothing here calls or clears this: the reward is granted when a test invokes it, and again
    // with each further invocation.
    std::function<void()> rewardAction;
    bool selfAdAllowed = false;
};

class AppOpen : public Manager, public IAppOpenManager {
public:
    void ShowOpenAd(const std::string& adPos) override { calls.push_back("ShowOpenAd " + adPos); }
};

// The managers are members, so the pointers handed out are non-owning and valid only while this
// layer lives. Consent choices and counters are stored for reading and have no effect on the
// managers.
class AdLayer : public VkSDK::IAdLayer {
public:
    void Init(std::shared_ptr<VkSDK::Config::SDKConfig> config) override {
        initConfig = std::move(config);
        ++inits;
    }
    // Clearing `withManagers` turns this and the other three switchable getters to null, which
    // lets a test play a layer that has no managers. The second banner manager is null in either
    // setting.
    IBannerManager* BannerManager() override { return withManagers ? &banner : nullptr; }
    IBannerManager* BannerManager_2() override { return nullptr; }
    IInterstitialManager* InterstitialManager() override { return withManagers ? &interstitial : nullptr; }
    IRewardManager* RewardManager() override { return withManagers ? &reward : nullptr; }
    IAppOpenManager* AppOpenManager() override { return withManagers ? &appOpen : nullptr; }
    bool IsEU() override { return isEU; }
    void SetIsEUAccpetPersonalizedAds(bool accepted) override { acceptedPersonalized = accepted; }
    void SetNpa(bool value) override { npa = value; }
    // The question stays open until a test calls `consentAnswer` with true or false, so the time
    // between asking and answering can be examined.
    void ShowGDPRConsentDialogAndWait(std::function<void(bool)> answer) override { consentAnswer = std::move(answer); }
    void ShowTermsService() override { ++termsShown; }

    bool withManagers = true;
    Banner banner;
    Interstitial interstitial;
    Reward reward;
    AppOpen appOpen;
    int termsShown = 0;
    std::shared_ptr<VkSDK::Config::SDKConfig> initConfig;
    int inits = 0;
    bool isEU = false;
    // An empty optional means the layer was never told, which a plain bool could not tell from
    // being told false. The same holds for `npa`.
    std::optional<bool> acceptedPersonalized;
    std::optional<bool> npa;
    std::function<void(bool)> consentAnswer;
};

}  // namespace fake
