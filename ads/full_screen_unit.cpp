// FullScreenUnit: load completions and ad-object events of the full-screen network units.
#include "ads/full_screen_unit.h"

#include "ads/ad_analytics.h"
#include "ads/unit_dispatch.h"
#include "platform/core/log.h"

namespace VkSDK::Ad {

using AdNetwork::AdError;
using AdNetwork::FullScreenAd;

// Carries a full-screen ad from its load completion to its close, splitting the work between the
// network's thread and the main thread. A completion logs a plain line, then posts either
// StoreLoaded, which stores the ad and subscribes to its events, or a failure report. The ad's
// events take the same path: a line at once, then a posted action that updates the derived unit's
// fields before it raises the event and reports the state. Call-backs hold the unit weakly and
// share the read-only texts, so they can log after the unit is gone. An ad dropped while on screen
// waits in stillOnScreen_ until EndLetGo destroys it.
FullScreenUnit::FullScreenUnit(VkSDK::Ad::ADType type, Texts texts, int id, std::string adUnitId, bool isNpa)
    : AdBase(id, std::move(adUnitId), isNpa, nullptr),
      adType_(type),
      texts_(std::make_shared<const Texts>(std::move(texts))) {}

FullScreenUnit::~FullScreenUnit() { Release(stillOnScreen_); }

void FullScreenUnit::Release(std::shared_ptr<FullScreenAd>& ad) {
    if (ad) ad->Destroy();
    ad.reset();
}

// Dropping the ad that is already the kept one must not destroy it, hence the comparison before
// the older one is released.
void FullScreenUnit::LetGo(std::shared_ptr<FullScreenAd>& ad) {
    if (!ad || !ad->IsOnScreen()) {
        Release(ad);
        return;
    }
    // Only one ad is on screen at a time: an older kept one is over.
    if (stillOnScreen_ != ad) Release(stillOnScreen_);
    stillOnScreen_ = std::move(ad);
    ad.reset();
}

void FullScreenUnit::EndLetGo(const std::shared_ptr<FullScreenAd>& ad) {
    // Matches the kept ad alone. One that the derived unit still holds, as after an ordinary
    // close, is left to that unit.
    if (ad && ad == stillOnScreen_) Release(stillOnScreen_);
}

bool FullScreenUnit::CurrentCanShow(const char* checkName) const {
    std::shared_ptr<FullScreenAd> ad = Current();
    if (!ad) return false;
    bool canShow = ad->CanShowAd();
    Log::Info(std::string("AD: ") + checkName + " Check IsLoaded : " + BoolText(canShow) + " , Id:" + IdText());
    return canShow;
}

void FullScreenUnit::Show(const std::string& adPos) {
    AdBase::Show(adPos);
    if (Current()) {
        ShowCurrent();
        return;
    }
    PostShowFailure("no ad to show");
}

void FullScreenUnit::PostShowFailure(const std::string& reason) {
    // shared_from_this needs a unit already owned by a shared_ptr, so this cannot run from a
    // constructor. The failure goes out with an empty code because no network error exists.
    std::weak_ptr<FullScreenUnit> self = std::static_pointer_cast<FullScreenUnit>(shared_from_this());
    PostToUnit<FullScreenUnit>(self,
                               [reason](FullScreenUnit& u) { u.ReportShowFailure(u.ShowFailedLine(reason), ""); });
}

std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> FullScreenUnit::LoadCompletion() {
    std::weak_ptr<FullScreenUnit> self = std::static_pointer_cast<FullScreenUnit>(shared_from_this());
    return [self, texts = texts_](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
        Completed(self, texts, std::move(ad), std::move(error));
    };
}

// On the network's thread: plain lines only; the unit is reached on the main thread.
void FullScreenUnit::Completed(std::weak_ptr<FullScreenUnit> unit, std::shared_ptr<const Texts> texts,
                               std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
    // An error outweighs an ad that came with it, and a missing ad without an error is a failure
    // too: it logs networkName + " failed to load." or the bare prefix, depending on
    // namesErrorByMessage.
    if (!ad || error) {
        if (ad) ad->Destroy();  // an ad that came with an error is not used
        if (texts->namesErrorByMessage)
            Log::Error(error ? texts->loadFailedPrefix + error->message : texts->networkName + " failed to load.");
        else Log::Error(texts->loadFailedPrefix + (error ? error->ToString() : std::string()));
        PostToUnit<FullScreenUnit>(std::move(unit), [error](FullScreenUnit& u) { u.ReportLoadFailure(error); });
        return;
    }
    Log::Info(texts->loadedLine.empty() ? texts->networkName + " loaded with response : " + ad->ResponseInfo()
                                        : texts->loadedLine);
    // Posted directly and not through PostToUnit, because the ad needs destroying even when the
    // unit no longer exists. The captured pointer keeps it alive until then.
    VkSDK::Tools::MainThreadDispatcher::executeInUpdate([unit = std::move(unit), ad] {
        if (auto u = unit.lock()) u->StoreLoaded(ad);
        else ad->Destroy();  // the unit is gone: nobody will show or destroy it
    });
}

void FullScreenUnit::StoreLoaded(std::shared_ptr<FullScreenAd> ad) {
    // The ad is stored and has its handlers before the event and the report go out, so code that
    // reacts to them by showing finds it ready.
    TakeLoaded(ad);
    Subscribe(ad);
    Log::Info("AD: " + texts_->logName + " AdLoaded, Id:" + IdText());
    RaiseUnitEvent(*this, VkSDK::OnAdState::OnAdLoaded);
    HandleOnAdLoaded();
}

void FullScreenUnit::ReportLoadFailure(const std::optional<AdError>& error) {
    // The text is for the log line, while the event gets code and message. Without an error all
    // three are empty strings.
    std::string text = !error ? std::string() : texts_->namesErrorByMessage ? error->message : error->ToString();
    std::string code = error ? std::to_string(error->code) : std::string();
    std::string message = error ? error->message : std::string();
    Log::Info("AD: " + texts_->logName + " AdFailedToLoad with message: " + text + " Id:" + IdText());
    RaiseLoadFailure(*this, code, message);
    HandleOnAdFailedToLoad();
}

void FullScreenUnit::ReportShowFailure(const std::string& line, const std::string& code) {
    Log::Info(line);
    RaiseShowFailure(*this, code);
    HandleOnAdFailedShow();
}

void FullScreenUnit::Subscribe(const std::shared_ptr<FullScreenAd>& ad) {
    std::weak_ptr<FullScreenUnit> self = std::static_pointer_cast<FullScreenUnit>(shared_from_this());
    // The handlers are given to the ad itself; a strong pointer in them would make the ad keep
    // itself alive.
    std::weak_ptr<FullScreenAd> weakAd = ad;
    auto texts = texts_;
    // Each handler runs on the network's thread: a plain line there, the rest posted.
    auto post = [self](std::function<void(FullScreenUnit&)> action) {
        PostToUnit<FullScreenUnit>(self, std::move(action));
    };
    AdNetwork::FullScreenAdEvents events;
    events.onPaid = [texts, post](const AdNetwork::AdValue& value) {
        Log::Info(texts->networkName + " paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
        // With reportsPaid false, as the interstitial unit sets it, a payment ends here as a log
        // line on the network's thread.
        if (!texts->reportsPaid) return;
        post([](FullScreenUnit& u) {
            Log::Info("AD: " + u.texts_->logName + " PaidEvent, Id:" + u.IdText());
            RaiseUnitEvent(u, VkSDK::OnAdState::OnPaidEvent);
            u.HandleOnPaidEvent();
        });
    };
    events.onImpressionRecorded = [texts, post] {
        Log::Info(texts->networkName + " recorded an impression.");
        post([](FullScreenUnit& u) {
            Log::Info("AD: " + u.texts_->logName + " AdDidRecordImpression, Id:" + u.IdText());
            RaiseUnitEvent(u, VkSDK::OnAdState::OnAdDidRecordImpression);
            u.HandleOnAdDidRecordImpression();
        });
    };
    events.onClicked = [texts] { Log::Info(texts->networkName + " was clicked."); };
    events.onFullScreenContentOpened = [texts, post, weakAd] {
        Log::Info(texts->networkName + " full screen content opened.");
        post([weakAd](FullScreenUnit& u) {
            // If the ad object is already gone, just the field change is skipped; the event and
            // the state report still go out, since a waiting continuation may depend on them.
            if (auto a = weakAd.lock()) u.OnOpened(a);
            Log::Info(u.texts_->openingLine + u.IdText());
            RaiseUnitEvent(u, VkSDK::OnAdState::OnAdOpening);
            u.HandleOnAdOpening();
        });
    };
    events.onFullScreenContentClosed = [texts, post, weakAd] {
        Log::Info(texts->networkName + " full screen content closed.");
        post([weakAd](FullScreenUnit& u) {
            Log::Info("AD: " + u.texts_->logName + " AdClosed, Id:" + u.IdText());
            if (auto a = weakAd.lock()) {
                // The derived unit moves its fields first, then a kept ad is destroyed. Both
                // precede the closed report, so a reload started from that report finds the fields
                // settled. The locked pointer keeps the object alive through both calls.
                u.OnClosed(a);
                u.EndLetGo(a);
            }
            RaiseUnitEvent(u, VkSDK::OnAdState::OnAdClosed);
            u.HandleOnAdClosed();
        });
    };
    events.onFullScreenContentFailed = [texts, post, weakAd](const AdError& error) {
        Log::Error(texts->networkName + " failed to open full screen content with error : " + error.ToString());
        post([weakAd, error](FullScreenUnit& u) {
            if (auto a = weakAd.lock()) {
                u.OnShowFailed(a);
                // A second show can fail while the first presentation is still up. That ad stays
                // kept, and its close ends it.
                if (!a->IsOnScreen()) u.EndLetGo(a);
            }
            u.ReportShowFailure(u.ShowFailedLine(error.ToString()), std::to_string(error.code));
        });
    };
    ad->SetEvents(std::move(events));
}

}  // namespace VkSDK::Ad
