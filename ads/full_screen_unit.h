// FullScreenUnit: what the three full-screen network units (Interstitial, Reward, AppOpen) share
// (namespace VkSDK::Ad): the load completion and the six ad-object events, each written as a
// plain log line where the network raises it and handed to the main thread for everything else
// (storing the new ad object, log lines with the unit's id, analytics, state reports). A unit
// destroys every ad object it drops or replaces; one it lets go of while that ad is still on
// screen (a reload after a failed second show) stays up and is destroyed after its close. Its
// destructor destroys those it still holds.
// Main thread, apart from the plain log lines.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_base.h"
#include "platform/services/ads/ad_error.h"
#include "platform/services/ads/full_screen_ad.h"

namespace VkSDK::Ad {

class FullScreenUnit : public AdBase {
public:
    ~FullScreenUnit() override;
    VkSDK::Ad::ADType ADType() const override { return adType_; }
    // A show without an ad object to show reports a show failure at the next frame step, so
    // the caller's continuation still runs and the slot can load again.
    void Show(const std::string& adPos) override;

protected:
    // The texts that differ per format. Shared, read-only, with the call-backs on the network's
    // thread, which never touch the unit itself.
    struct Texts {
        std::string networkName;       // "Interstitial ad", as the network's own lines name it
        std::string logName;           // "Interstitial", after "AD: "
        std::string loadedLine;        // network-thread line of a load; empty: networkName + " loaded with response : "
        std::string loadFailedPrefix;  // network-thread line of a refused load, before the error
        bool namesErrorByMessage;      // the load-failure lines carry the error's message, not its text form
        std::string openingLine;       // main-thread line of the opened event, before the id
        bool reportsPaid;              // the paid event is logged, raised and reported on the main thread
    };
    FullScreenUnit(VkSDK::Ad::ADType type, Texts texts, int id, std::string adUnitId, bool isNpa);

    // The completion to hand to the network's load: plain lines on the network's thread, the
    // rest on the main thread.
    std::function<void(std::shared_ptr<AdNetwork::FullScreenAd>, std::optional<AdNetwork::AdError>)> LoadCompletion();
    // The same, typed for one format's Load.
    template <class AdT>
    AdNetwork::FullScreenAd::LoadCallback<AdT> LoadCompletionFor() {
        return [done = LoadCompletion()](std::shared_ptr<AdT> ad, std::optional<AdNetwork::AdError> error) {
            done(std::move(ad), std::move(error));
        };
    }
    // The current object's can-show answer, logged as "AD: <checkName> Check IsLoaded : ..."
    // (false without an object).
    bool CurrentCanShow(const char* checkName) const;

    // The unit's current ad object, or empty.
    virtual std::shared_ptr<AdNetwork::FullScreenAd> Current() const = 0;
    // Takes a newly loaded object; the one it replaces is destroyed.
    virtual void TakeLoaded(std::shared_ptr<AdNetwork::FullScreenAd> ad) = 0;
    // Shows the current object (the earned-reward call-back is the rewarded unit's).
    virtual void ShowCurrent() = 0;
    // Field changes at the opened, closed and failed events, on the main thread.
    virtual void OnOpened(const std::shared_ptr<AdNetwork::FullScreenAd>& /*ad*/) {}
    virtual void OnClosed(const std::shared_ptr<AdNetwork::FullScreenAd>& /*ad*/) {}
    virtual void OnShowFailed(const std::shared_ptr<AdNetwork::FullScreenAd>& /*ad*/) {}
    // The main-thread line of a show failure.
    virtual std::string ShowFailedLine(const std::string& errorText) const = 0;

    // Destroys an ad object the unit lets go of and empties the pointer (empty: nothing).
    static void Release(std::shared_ptr<AdNetwork::FullScreenAd>& ad);
    // The same for an object that may still be on screen: that one is kept until its close
    // (or a failure ends it), then destroyed; the pointer is emptied either way.
    void LetGo(std::shared_ptr<AdNetwork::FullScreenAd>& ad);
    // A show that has nothing to show: the failure is reported at the next frame step.
    void PostShowFailure(const std::string& reason);
    // Logs, raises the show-failure event and reports OnAdFailedShow.
    void ReportShowFailure(const std::string& line, const std::string& code);
    std::string IdText() const { return std::to_string(Id()); }
    const Texts& UnitTexts() const { return *texts_; }

private:
    static void Completed(std::weak_ptr<FullScreenUnit> unit, std::shared_ptr<const Texts> texts,
                          std::shared_ptr<AdNetwork::FullScreenAd> ad, std::optional<AdNetwork::AdError> error);
    void StoreLoaded(std::shared_ptr<AdNetwork::FullScreenAd> ad);
    void ReportLoadFailure(const std::optional<AdNetwork::AdError>& error);
    void Subscribe(const std::shared_ptr<AdNetwork::FullScreenAd>& ad);

    // Ends the life of a let-go object once its presentation is over.
    void EndLetGo(const std::shared_ptr<AdNetwork::FullScreenAd>& ad);

    VkSDK::Ad::ADType adType_;
    std::shared_ptr<const Texts> texts_;
    std::shared_ptr<AdNetwork::FullScreenAd> stillOnScreen_;  // let go of while on screen
};

}  // namespace VkSDK::Ad
