// SelfAdsUnit: what the four cross-promotion ad units share (namespace VkSDK::Ad::SelfAds). They
// load without any network request and show the maker's own games through the cross-promotion
// manager's views; every call-back is queued on the main-thread dispatcher and runs at its next
// frame step, where it writes its log line, raises its analytics names and then makes the
// unit's state report. The format is a settable field. No manager creates these units.
#pragma once

#include <string>

#include "ads/ad_base.h"
#include "sdk/analytics/analytics_parts.h"
#include "sdk/selfads/self_ads_view.h"

namespace VkSDK::Ad::SelfAds {

class SelfAdsUnit : public AdBase {
public:
    using AdBase::RequestAd;  // the request with a handler, beside the unit's own

    VkSDK::Ad::ADType ADType() const override { return aDType_; }
    void SetADType(VkSDK::Ad::ADType type) { aDType_ = type; }
    bool IsLoadedFromAdInstance() const override { return false; }

    using Report = void (SelfAdsUnit::*)();

protected:
    SelfAdsUnit(VkSDK::Ad::ADType type, int id, std::string adUnitId, bool isNpa);

    // Queues a call-back: `logText` + Id (none when null), then AD, the format, `part`,
    // "Id_" + Id and the placement with prefixes {2, 3}, then `report`.
    void PostStep(const char* logText, VkSDK::OnAdState part, Report report);
    // Queues a failed load: AD, the format's first letter, "FL", "Id_" + Id ({2}), then the report.
    void PostLoadFailed();
    // Queues a failed show: AD, the format, OnAdFailedToShow, "Id_" + Id ({2}), then the report.
    void PostFailedToShow();
    // The view's state delegate: each state that `map` turns into a call-back of this unit.
    template <class Unit, class Map>
    VkSDK::SelfAds::ActionAdState ViewHandler(Map map) {
        std::weak_ptr<Unit> weak = std::static_pointer_cast<Unit>(shared_from_this());
        return [weak, map](VkSDK::Ad::AdState state) {
            if (auto unit = weak.lock()) map(*unit, state);
        };
    }

    // The base reports, reachable as Report values.
    void ReportLoaded() { HandleOnAdLoaded(); }
    void ReportFailedToLoad() { HandleOnAdFailedToLoad(); }
    void ReportOpening() { HandleOnAdOpening(); }
    void ReportClosed() { HandleOnAdClosed(); }
    void ReportPaid() { HandleOnPaidEvent(); }
    void ReportFailedShow() { HandleOnAdFailedShow(); }
    void ReportImpression() { HandleOnAdDidRecordImpression(); }
    void ReportReward() { HandleOnAdReward(); }

    static constexpr float kRefreshSeconds = 10;

private:
    void Post(std::function<void(SelfAdsUnit&)> step);
    VkSDK::Ad::ADType aDType_;
};

}  // namespace VkSDK::Ad::SelfAds
