// AdBase: the abstract base of every ad unit (namespace VkSDK::Ad). It keeps the unit's identity
// (id, ad-unit id), the non-personalised flag, the fall-back link, the lifecycle states, the
// handler of the last request, and runs the request with its 90-second real-time time-out (a
// routine on AdMgr). Derived units provide the format, the ad-object test, the request to their
// ad source, and call the state reports on the main thread only. Units are owned by their manager
// through shared pointers; every routine and posted action refers to a unit through a weak one.
#pragma once

#include <memory>
#include <string>

#include "platform/core/routine.h"
#include "platform/services/ads/ad_request.h"
#include "sdk/core/i_ad.h"

namespace VkSDK::Ad {

class AdBase : public IAd, public std::enable_shared_from_this<AdBase> {
public:
    // Real seconds a request may go unanswered before the unit reports OnAdTimeOutLoad.
    static constexpr float kRequestTimeOutSeconds = 90;

    AdBase(int id, std::string adUnitId, bool isNpa, std::shared_ptr<IAd> nextAd);
    ~AdBase() override;

    int Id() const override { return id_; }
    const std::string& AdUnitId() const override { return adUnitId_; }
    bool IsNpa() const override { return isNpa_; }
    void SetIsNpa(bool isNpa) override { isNpa_ = isNpa; }
    std::shared_ptr<IAd> NextAd() const override { return nextAd_; }
    void SetNextAd(std::shared_ptr<IAd> next) override { nextAd_ = std::move(next); }
    VkSDK::Ad::AdState AdState() const override { return adState_; }
    void SetAdState(VkSDK::Ad::AdState state) override { adState_ = state; }
    VkSDK::Ad::AdState AdLoadState() const override { return adLoadState_; }
    void SetAdLoadState(VkSDK::Ad::AdState state) override { adLoadState_ = state; }
    // Loaded when the load status says so, or else when the unit's ad object says so.
    bool IsLoaded() const override;
    const std::string& AdPos() const override { return adPos_; }
    bool IsSelfAd() const override;

    void RequestAd(AdStateHandler handler) override;
    void Show(const std::string& adPos) override;
    void Hide() override;
    // Logs and raises the creation step; derived units call it before replacing their ad object.
    virtual void CreateAd();

    // The text of an error message as an analytics part: a text longer than 20 characters keeps
    // its first 19; then ".", " ", ":", "<" and ">" become "_".
    static std::string EventString(const std::string& text);

protected:
    // The request to the unit's ad source; it reports the outcome later through
    // HandleOnAdLoaded or HandleOnAdFailedToLoad.
    virtual void RequestAd() = 0;
    // The network request, with "npa" = "1" while the unit asks for non-personalised ads.
    AdNetwork::AdRequest GetAdRequest() const;

    void HandleOnAdLoading();
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad();
    void HandleOnAdTimeOutToLoad();
    void HandleOnAdShow();
    void HandleOnAdFailedShow();
    void HandleOnAdOpening();
    void HandleOnAdDidRecordImpression();
    void HandleOnPaidEvent();
    void HandleOnAdClosed();
    void HandleOnAdHided();
    void HandleOnAdReward();
    void StartRequestTimeOut();

private:
    static Routine RequestTimeOut(std::weak_ptr<AdBase> unit);
    void OnRequestTimedOut();
    // Sets the state (and the load status when asked), ends the request when asked, then tells
    // the handler. The handler is copied first, so a handler that starts a new request (and so
    // replaces it) runs to its end.
    void Report(VkSDK::Ad::AdState state, bool setsLoadState, bool endsRequest);
    void StopRequestTimeOut();

    int id_;
    std::string adUnitId_;
    bool isNpa_;
    VkSDK::Ad::AdState adState_ = VkSDK::Ad::AdState::None;
    VkSDK::Ad::AdState adLoadState_ = VkSDK::Ad::AdState::None;
    std::shared_ptr<IAd> nextAd_;
    std::string adPos_ = "None";
    AdStateHandler adStateHandler_;
    bool isRequestAdComplete_ = false;
    RoutineHandle requestTimeOut_;
};

}  // namespace VkSDK::Ad
