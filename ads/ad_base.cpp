// AdBase: requests with their time-out, the state reports, the loaded and cross-promotion tests.
#include "ads/ad_base.h"

#include "ads/ad_analytics.h"
#include "ads/ad_mgr.h"
#include "platform/core/log.h"
#include "sdk/config/sdk_config.h"

namespace VkSDK::Ad {

using State = VkSDK::Ad::AdState;

AdBase::AdBase(int id, std::string adUnitId, bool isNpa, std::shared_ptr<IAd> nextAd)
    : id_(id), adUnitId_(std::move(adUnitId)), isNpa_(isNpa), nextAd_(std::move(nextAd)) {}

AdBase::~AdBase() = default;

// The status is tested first, so the ad object is asked only when the status is something other
// than OnAdLoaded.
bool AdBase::IsLoaded() const { return adLoadState_ == State::OnAdLoaded || IsLoadedFromAdInstance(); }

// Compares the unit's id with the one configured cross-promotion id of its own format. App-open
// units never match, so the manager's filters treat them as network ads.
bool AdBase::IsSelfAd() const {
    auto config = VkSDK::Config::SDKConfig::Instance();
    switch (ADType()) {
        case ADType::Reward:
            return adUnitId_ == config->SelfAds_RewardedAdID();
        case ADType::Itt:
            return adUnitId_ == config->SelfAds_InterstitialAdID();
        case ADType::Banner:
            return adUnitId_ == config->SelfAds_BannerID();
        case ADType::OpenAd:
            return false;
    }
    return false;
}

void AdBase::RequestAd(AdStateHandler handler) {
    Log::Info(std::string("AD_") + ADTypeName(ADType()) + " RequestAd, Id:" + std::to_string(id_));
    RaiseUnitStep(*this, VkSDK::AdState::RequestAd);
    adStateHandler_ = std::move(handler);
    isRequestAdComplete_ = false;
    adState_ = State::OnAdLoading;
    adLoadState_ = State::OnAdLoading;
    // Told before the ad source is asked, so OnAdLoading reaches the handler ahead of any outcome.
    // Handler, flag and both states are already in place, so an outcome reported from inside
    // RequestAd() belongs to this request.
    if (AdStateHandler h = adStateHandler_) h(State::OnAdLoading, this);
    RequestAd();
    StartRequestTimeOut();
}

void AdBase::CreateAd() {
    Log::Info(std::string("AD: ") + ADTypeName(ADType()) + " CreateAd, Id:" + std::to_string(id_));
    RaiseUnitStep(*this, VkSDK::AdState::Create);
}

void AdBase::Show(const std::string& adPos) {
    Log::Info(std::string("AD: ") + ADTypeName(ADType()) + " Show, Id:" + std::to_string(id_));
    // Must precede the raise, which reads the placement back through AdPos().
    adPos_ = adPos;
    RaiseUnitStep(*this, VkSDK::AdState::Show);
}

void AdBase::Hide() {
    Log::Info(std::string("AD: ") + ADTypeName(ADType()) + " Hide, Id:" + std::to_string(id_));
    RaiseUnitStep(*this, VkSDK::AdState::Hide);
    // Only the current state changes. The load status stays, so a loaded unit that is hidden still
    // counts as loaded.
    Report(State::OnAdHided, false, false);
}

AdNetwork::AdRequest AdBase::GetAdRequest() const {
    AdNetwork::AdRequest::Builder builder;
    // The flag is read at each build, so SetIsNpa affects the next request and not one already
    // built.
    if (isNpa_) {
        Log::Info("Ad Request Npa True");
        builder.AddExtra("npa", "1");
    } else {
        Log::Info("Ad Request Npa false");
    }
    return builder.Build();
}

std::string AdBase::EventString(const std::string& text) {
    // 20 characters pass whole, 21 are cut to 19. Replacement is one for one, so "No fill: 3"
    // becomes "No_fill__3".
    std::string out = text.size() > 20 ? text.substr(0, 19) : text;
    for (char& c : out)
        if (c == '.' || c == ' ' || c == ':' || c == '<' || c == '>') c = '_';
    return out;
}

// --- request time-out ------------------------------------------------------------------------

void AdBase::StartRequestTimeOut() {
    AdMgr* host = AdMgr::Instance();
    if (!host) return;
    // A timer left from an earlier request would cut the new one short: with requests at 0 s and
    // 60 s it would fire at 90 s, only 30 s into the second.
    StopRequestTimeOut();
    requestTimeOut_ = host->StartRoutine(RequestTimeOut(weak_from_this()));
}

void AdBase::StopRequestTimeOut() {
    if (!requestTimeOut_) return;
    // Existing() only reads the kept handle, so stopping a timer goes no further than an AdMgr
    // that is already there.
    if (AdMgr* host = AdMgr::Existing()) host->StopRoutine(requestTimeOut_);
    requestTimeOut_ = {};
}

Routine AdBase::RequestTimeOut(std::weak_ptr<AdBase> unit) {
    co_await WaitRealSeconds(kRequestTimeOutSeconds);
    // The lock fails once the unit is gone, and the routine then ends quietly. When it succeeds,
    // it also keeps the unit alive through the report.
    if (auto self = unit.lock()) self->OnRequestTimedOut();
}

void AdBase::OnRequestTimedOut() {
    // This routine is the one running. The report below can start a new request, and
    // StartRequestTimeOut would then try to stop the routine it is being called from.
    requestTimeOut_ = {};
    // An answer does not cancel the timer, so this flag is what keeps an expiry after the answer
    // from reporting a time-out.
    if (isRequestAdComplete_) return;
    Log::Info(std::string("AD: Request Time Out, ADType: ") + ADTypeName(ADType()));
    RaiseUnitStep(*this, VkSDK::AdState::RequestAdTimeOut);
    Report(State::OnAdTimeOutLoad, true, true);
}

// --- state reports -----------------------------------------------------------------------------

void AdBase::Report(State state, bool setsLoadState, bool endsRequest) {
    // All fields are written before the handler runs, and none after it. The handler can therefore
    // read the new state, or start a request that resets these fields, without being overwritten.
    adState_ = state;
    if (setsLoadState) adLoadState_ = state;
    if (endsRequest) isRequestAdComplete_ = true;
    if (AdStateHandler handler = adStateHandler_) handler(state, this);
}

void AdBase::HandleOnAdLoading() { Report(State::OnAdLoading, true, false); }
void AdBase::HandleOnAdLoaded() { Report(State::OnAdLoaded, true, true); }
void AdBase::HandleOnAdFailedToLoad() { Report(State::OnAdFailedToLoad, true, true); }
void AdBase::HandleOnAdTimeOutToLoad() { Report(State::OnAdTimeOutLoad, true, true); }
// A full-screen unit is used up by its show, so its load status leaves OnAdLoaded. A banner keeps
// its load status and still counts as loaded while visible.
void AdBase::HandleOnAdShow() { Report(State::OnAdShow, ADType() != ADType::Banner, false); }
// A full-screen unit whose show failed has no ad to show any more: it stops counting as loaded
// (its load status leaves OnAdLoaded), so the busy check and the loaders can request again.
void AdBase::HandleOnAdFailedShow() { Report(State::OnAdFailedShow, ADType() != ADType::Banner, false); }
void AdBase::HandleOnAdOpening() { Report(State::OnAdOpening, false, false); }
void AdBase::HandleOnAdDidRecordImpression() { Report(State::OnAdDidRecordImpression, false, false); }
void AdBase::HandleOnPaidEvent() { Report(State::OnPaidEvent, false, false); }
// The load status changes for every format here, so the status no longer marks the unit as loaded
// when the manager reloads after a close.
void AdBase::HandleOnAdClosed() { Report(State::OnAdClosed, true, false); }
void AdBase::HandleOnAdHided() { Report(State::OnAdHided, false, false); }
void AdBase::HandleOnAdReward() { Report(State::OnAdReward, false, false); }

}  // namespace VkSDK::Ad
