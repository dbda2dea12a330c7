// The ad managers as the SDK facade and the ad layer's start-up reach them (namespace
// VkSDK::Ad): IAdManager, the part every slot shares (its units, the caller's last wish,
// requests, show and hide), and one face per format with its show operation. The ad layer
// implements them (its managers derive from IAdManager virtually, so one manager object is
// both an IAdManager and its format face). Main thread only; times are real seconds since
// the application started.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/routine.h"
#include "sdk/core/i_ad.h"
#include "sdk/core/trigger_ad_state.h"

namespace VkSDK::Ad {

// Receives the states of the unit a manager shows (without the unit).
using AdStateAction = std::function<void(VkSDK::Ad::AdState)>;

class IAdManager {
public:
    virtual ~IAdManager() = default;

    virtual const std::vector<std::shared_ptr<IAd>>& AdList() const = 0;
    // The unit last shown by this manager, or empty.
    virtual std::shared_ptr<IAd> CurShowedAd() const = 0;
    // True when no network unit is loading or loaded (the manager may request).
    virtual bool IsNotAtAdLoadingAndLoaded() = 0;
    virtual VkSDK::Ad::TriggerAdState TriggerAdState() const = 0;
    virtual bool IsLoadedShow() const = 0;
    virtual VkSDK::Ad::ADType ADType() const = 0;
    virtual const std::string& ADPos() const = 0;
    virtual bool IsLoaded() const = 0;
    virtual float LastCloseAdTime() const = 0;
    virtual bool IsLoadAdAtClose() const = 0;
    virtual bool IsInited() const = 0;
    virtual void SetIsInited(bool inited) = 0;
    virtual bool IsLoadedNoSelfAd() const = 0;
    virtual float LastRequestAdTime() const = 0;
    virtual void SetLastRequestAdTime(float seconds) = 0;
    virtual float RequestAdCDTime() const = 0;
    virtual const std::vector<float>& LoadTimes() const = 0;
    virtual std::shared_ptr<IAd> TopLoadedAdAndNotSelfAd() const = 0;

    virtual void AddAd(std::shared_ptr<IAd> ad) = 0;
    virtual void RequestAd() = 0;
    virtual void ShowAd(AdStateHandler adStateHandler, const std::string& adPos, bool isNoFillShowSelfAd) = 0;
    virtual void HideAd() = 0;
    virtual void SetNpa(bool isNpa) = 0;
    // The timed loader; its owner starts the returned routine and keeps it running.
    virtual Routine StartTimeLoadAd(float seconds) = 0;
};

class IBannerManager : public virtual IAdManager {
public:
    virtual void ShowBanner(const std::string& adPos, bool isNoFillShowSelfAd) = 0;
};

class IInterstitialManager : public virtual IAdManager {
public:
    // `showNextAction` runs once: when the interstitial opens, records an impression, fails
    // to show or closes, or at once when none is loaded or inside the cool-down.
    virtual void ShowInterstitial(const std::string& adPos, std::function<void()> showNextAction,
                                  AdStateAction adStateAction, bool isNoFillShowSelfAd,
                                  float showInterstitialCDTime) = 0;
};

class IRewardManager : public virtual IAdManager {
public:
    // `rewardAction` runs at most once, when the unit reports the reward. An empty
    // `timeOutTips` shows no tip when the wait runs out.
    virtual void ShowReward(std::function<void()> rewardAction, const std::string& adPos, AdStateAction adStateAction,
                            bool isNoFillShowSelfAd, const std::string& timeOutTips) = 0;
};

class IAppOpenManager : public virtual IAdManager {
public:
    virtual void ShowOpenAd(const std::string& adPos) = 0;
};

}  // namespace VkSDK::Ad
