// AdManagerBase: the abstract base of every ad manager (namespace VkSDK::Ad). A manager runs the
// units of one advertisement slot: it builds them from the configured ids, requests them behind a
// cool-down and a busy check, falls back to the next unit when one fails, reloads after a close
// and on its timed loader's schedule, shows the first loaded unit at a placement, hides it, and
// passes every state of its units to the handler of the last ShowAd. Times are real seconds
// since the application started. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/routine.h"
#include "sdk/config/ad_display_settings.h"
#include "sdk/core/ad_managers.h"

namespace VkSDK::Ad {

class AdManagerBase : public virtual IAdManager {
public:
    // Unit factories: one unit, or one unit for (id, ad-unit id, banner size, banner position).
    using NewAd = std::function<std::shared_ptr<IAd>()>;
    using NewAd2 =
        std::function<std::shared_ptr<IAd>(int id, const std::string& adUnitId, VkSDK::Config::AdBannerSize size,
                                           VkSDK::Config::AdBannerPosition position)>;

    // The lowest float value: the first request and loader cycle never fall in a cool-down.
    static constexpr float kNever = -3.4028235e38f;

    AdManagerBase(bool isLoadedShow, bool isLoadAdAtClose);
    ~AdManagerBase() override;

    const std::vector<std::shared_ptr<IAd>>& AdList() const override { return adList_; }
    std::shared_ptr<IAd> CurShowedAd() const override { return curShowedAd_; }
    bool IsNotAtAdLoadingAndLoaded() override;
    VkSDK::Ad::TriggerAdState TriggerAdState() const override { return triggerAdState_; }
    bool IsLoadedShow() const override { return isLoadedShow_; }
    VkSDK::Ad::ADType ADType() const override { return adType_; }
    const std::string& ADPos() const override { return adPos_; }
    bool IsLoaded() const override;
    float LastCloseAdTime() const override { return lastCloseAdTime_; }
    bool IsLoadAdAtClose() const override { return isLoadAdAtClose_; }
    bool IsInited() const override { return isInited_; }
    void SetIsInited(bool inited) override { isInited_ = inited; }
    bool IsLoadedNoSelfAd() const override;
    float LastRequestAdTime() const override { return lastRequestAdTime_; }
    void SetLastRequestAdTime(float seconds) override { lastRequestAdTime_ = seconds; }
    float RequestAdCDTime() const override { return requestAdCDTime_; }
    const std::vector<float>& LoadTimes() const override { return loadTimes_; }
    std::shared_ptr<IAd> TopLoadedAdAndNotSelfAd() const override;

    void AddAd(std::shared_ptr<IAd> ad) override;
    void RequestAd() override;
    void ShowAd(AdStateHandler adStateHandler, const std::string& adPos, bool isNoFillShowSelfAd) override;
    void HideAd() override;
    void SetNpa(bool isNpa) override;
    Routine StartTimeLoadAd(float seconds) override;

    // The first unit whose ad-unit id is `id`, or empty.
    std::shared_ptr<IAd> GetSelfAdsAd(const std::string& id) const;
    // Real seconds since the application started.
    static float Now();

protected:
    // Set by the format bases' constructors.
    VkSDK::Ad::ADType adType_ = VkSDK::Ad::ADType::Banner;
    std::vector<float> loadTimes_;
    float requestAdCDTime_ = 0;

    // Builds units for the configured ids into `adList` (empty or failed ids are skipped) and
    // links each to the next; then AddAds hands them to AddAd.
    static void CreateAds(std::vector<std::shared_ptr<IAd>>& adList, const std::vector<std::string>& strIds,
                          VkSDK::Config::AdBannerSize adSize, VkSDK::Config::AdBannerPosition adPosition,
                          const NewAd2& newAd2);
    void AddAds(const std::vector<std::shared_ptr<IAd>>& adList);
    static std::shared_ptr<IAd> CreateAd(const std::string& id, const NewAd& newAd);

    // Requests one unit with this manager's handler (when inited); true when it was asked.
    bool RequestAd(const std::shared_ptr<IAd>& unit);
    // Every unit's states arrive here; they go on to the handler of the last ShowAd.
    void AdStateHandler(VkSDK::Ad::AdState adState, IAd* unit);
    // The handler to give units: AdStateHandler while this manager exists.
    VkSDK::Ad::AdStateHandler UnitHandler();
    // Shows one unit, hiding the one shown before.
    void ShowAd(const std::shared_ptr<IAd>& unit);
    std::shared_ptr<IAd> Find(const IAd* unit) const;
    // The cross-promotion stand-in of the format, when the manager has one.
    void ShowSelfAdFallback(const std::string& selfAdId, const VkSDK::Ad::AdStateHandler& handler);
    // Runs `action` later while this manager exists (for routines and delayed calls).
    std::weak_ptr<bool> AliveToken() const { return alive_; }

    bool isNoFillShowSelfAd_ = false;
    VkSDK::Ad::AdStateHandler adStateHandler_;

private:
    static Routine TimeLoadAd(std::weak_ptr<bool> alive, AdManagerBase* self, float seconds);
    static Routine RequestAfterClose(std::weak_ptr<bool> alive, AdManagerBase* self, float seconds);
    void TimeLoadAdCycle();

    std::vector<std::shared_ptr<IAd>> adList_;
    std::shared_ptr<IAd> curShowedAd_;
    bool isLoadedShow_;
    VkSDK::Ad::TriggerAdState triggerAdState_ = VkSDK::Ad::TriggerAdState::Show;
    std::string adPos_ = "None";
    float lastCloseAdTime_ = kNever;
    bool isLoadAdAtClose_;
    bool isInited_ = false;
    float lastRequestAdTime_ = kNever;
    std::optional<float> waitForSecondsRealtime_;  // the loader's wait, made on its first cycle
    size_t loadTimeIndex_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace VkSDK::Ad
