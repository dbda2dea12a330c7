// AdManagerBase: building units, requests with cool-down and busy check, fall-back, reloads,
// show and hide, and the timed loader.
#include "ads/ad_manager_base.h"

#include <algorithm>

#include "ads/ad_analytics.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "sdk/analytics/analytics.h"
#include "sdk/tools/main_thread_dispatcher.h"

namespace VkSDK::Ad {

using State = VkSDK::Ad::AdState;
using VkSDK::Analytics::Analytics;

namespace {
// The wait between a rewarded unit's close or failed show and its reload; the other formats reload
// without a wait.
constexpr float kRewardReloadDelaySeconds = 2;

// Runs a copy of a handler, so that a handler replaced while it runs still runs to its end.
void Tell(const VkSDK::Ad::AdStateHandler& handler, State state, IAd* unit) {
    if (VkSDK::Ad::AdStateHandler h = handler) h(state, unit);
}
}  // namespace

AdManagerBase::AdManagerBase(bool isLoadedShow, bool isLoadAdAtClose)
    : isLoadedShow_(isLoadedShow), isLoadAdAtClose_(isLoadAdAtClose) {}

AdManagerBase::~AdManagerBase() = default;

float AdManagerBase::Now() { return static_cast<float>(Time::RealtimeSinceStartup()); }

// --- building ----------------------------------------------------------------------------------

void AdManagerBase::CreateAds(std::vector<std::shared_ptr<IAd>>& adList, const std::vector<std::string>& strIds,
                              VkSDK::Config::AdBannerSize adSize, VkSDK::Config::AdBannerPosition adPosition,
                              const NewAd2& newAd2) {
    // Numbering continues from the units already in the list, and skipped ids use up no number:
    // "a", "", "b" on an empty list give units 0 and 1.
    int counter = static_cast<int>(adList.size());
    for (const std::string& id : strIds) {
        if (id.empty() || !newAd2) continue;
        std::shared_ptr<IAd> unit = newAd2(counter, id, adSize, adPosition);
        if (!unit) continue;
        adList.push_back(std::move(unit));
        ++counter;
    }
    // Linking waits until all units exist. Writing the test as i + 1 < size() keeps an empty list
    // from wrapping below zero.
    for (size_t i = 0; i + 1 < adList.size(); ++i) adList[i]->SetNextAd(adList[i + 1]);
}

void AdManagerBase::AddAds(const std::vector<std::shared_ptr<IAd>>& adList) {
    for (const auto& unit : adList) AddAd(unit);
}

std::shared_ptr<IAd> AdManagerBase::CreateAd(const std::string& id, const NewAd& newAd) {
    if (id.empty() || !newAd) return nullptr;
    return newAd();
}

void AdManagerBase::AddAd(std::shared_ptr<IAd> ad) {
    if (!ad) return;
    // Only a tail without a link gets one, so the links made by CreateAds stay and separately
    // added units join the same chain. The last test keeps a unit added twice in a row from
    // falling back to itself.
    if (!adList_.empty() && !adList_.back()->NextAd() && adList_.back() != ad) adList_.back()->SetNextAd(ad);
    adList_.push_back(std::move(ad));
}

// --- queries -----------------------------------------------------------------------------------

bool AdManagerBase::IsNotAtAdLoadingAndLoaded() {
    // Cross-promotion units are left out, so a loaded one does not hold back network requests. An
    // empty list counts as idle. Each call also raises an event and logs, so this is not a silent
    // query.
    bool idle = std::none_of(adList_.begin(), adList_.end(), [](const auto& u) {
        return !u->IsSelfAd() && (u->AdLoadState() == State::OnAdLoading || u->IsLoaded());
    });
    const char* answer = BoolText(idle);
    Analytics::Event(
        {VkSDK::Name(VkSDK::EventType::AD), ADTypeName(adType_), VkSDK::Name(VkSDK::AdState::CanRequestAd), answer});
    Log::Info(std::string("AD: IsCanRequestAd: ") + answer + kFullWidthComma + "ADType: " + ADTypeName(adType_));
    return idle;
}

bool AdManagerBase::IsLoaded() const {
    // Cross-promotion units count here, unlike in IsLoadedNoSelfAd.
    return std::any_of(adList_.begin(), adList_.end(), [](const auto& u) { return u->IsLoaded(); });
}

bool AdManagerBase::IsLoadedNoSelfAd() const { return TopLoadedAdAndNotSelfAd() != nullptr; }

// List order is the priority: the first loaded network unit wins.
std::shared_ptr<IAd> AdManagerBase::TopLoadedAdAndNotSelfAd() const {
    for (const auto& u : adList_)
        if (!u->IsSelfAd() && u->IsLoaded()) return u;
    return nullptr;
}

std::shared_ptr<IAd> AdManagerBase::GetSelfAdsAd(const std::string& id) const {
    for (const auto& u : adList_)
        if (u->AdUnitId() == id) return u;
    return nullptr;
}

// Turns the raw pointer of a state report into the shared one that owns the unit. Null, or a unit
// outside this list, gives an empty result.
std::shared_ptr<IAd> AdManagerBase::Find(const IAd* unit) const {
    for (const auto& u : adList_)
        if (u.get() == unit) return u;
    return nullptr;
}

void AdManagerBase::SetNpa(bool isNpa) {
    for (const auto& u : adList_) u->SetIsNpa(isNpa);
}

// --- requests ----------------------------------------------------------------------------------

void AdManagerBase::RequestAd() {
    float now = Now();
    // A cool-down of 0 switches the check off. With 30 and a last request at 100 s, a call at 130
    // s is still refused, as 30 <= 30, and one at 130.5 s passes.
    if (requestAdCDTime_ > 0 && now - lastRequestAdTime_ <= requestAdCDTime_) {
        Log::Info("AD: RequestCDTime: " + SecondsText(requestAdCDTime_) + kFullWidthComma +
                  "ADType: " + ADTypeName(adType_));
        return;
    }
    if (!IsNotAtAdLoadingAndLoaded()) return;
    // Only the first unit is asked; the others are reached through NextAd when it fails. The time
    // is stamped only when a unit was really asked, so a refusal before initialisation starts no
    // cool-down.
    if (RequestAd(adList_.empty() ? nullptr : adList_.front())) lastRequestAdTime_ = now;
}

bool AdManagerBase::RequestAd(const std::shared_ptr<IAd>& unit) {
    const char* t = ADTypeName(adType_);
    if (!isInited_) {
        Log::Info(std::string("AD: RequestAd Ad Is Not Inited , ADType: ") + t);
        Analytics::Event({VkSDK::Name(VkSDK::EventType::AD), t,
                          std::string("Shd_") + VkSDK::Name(VkSDK::AdState::RequestAd) + "_AdNoInited", adPos_},
                         {2});
        return false;
    }
    Log::Info(std::string("AD: RequestAd, ADType: ") + t);
    Analytics::Event(
        {VkSDK::Name(VkSDK::EventType::AD), t, std::string("Should_") + VkSDK::Name(VkSDK::AdState::RequestAd), adPos_},
        {2});
    // An empty list arrives as null: the event has been raised, but false keeps the cool-down from
    // starting.
    if (!unit) return false;
    // AdBase reports OnAdLoading from inside this call, so AdStateHandler runs before it returns.
    unit->RequestAd(UnitHandler());
    return true;
}

VkSDK::Ad::AdStateHandler AdManagerBase::UnitHandler() {
    // The handler stores a raw this, so the token decides whether it may be used. alive_ is the
    // class's last member and is destroyed first, so a report made while the unit list is torn
    // down finds it expired.
    std::weak_ptr<bool> alive = alive_;
    return [alive, this](State state, IAd* unit) {
        if (!alive.expired()) AdStateHandler(state, unit);
    };
}

// Reacts to a unit's state first and passes it on last. Steps that report states of their own
// re-enter this method, so the placement's handler hears OnAdHided from the Hide below before the
// OnAdFailedToLoad that caused it.
void AdManagerBase::AdStateHandler(State adState, IAd* unit) {
    const char* t = ADTypeName(adType_);
    std::string unitId = unit ? std::to_string(unit->Id()) : "-";
    Log::Info("AD: Ad State Handler, Ad Id: " + unitId + ", adState:" + AdStateName(adState) + ", ADType: " + t);
    std::shared_ptr<IAd> self = Find(unit);  // keeps the unit alive through the steps below
    if (unit && (adState == State::OnAdFailedToLoad || adState == State::OnAdTimeOutLoad)) {
        unit->Hide();
        if (std::shared_ptr<IAd> next = unit->NextAd()) {
            Log::Info("AD: RequestAd Next Ad, Next Ad Id: " + std::to_string(next->Id()) + ", ADType: " + t);
            // Goes to the single-unit request, past the cool-down and the busy check. In a chain
            // 0, 1, 2 each failure asks the following unit; a next unit that is loaded or loading
            // ends the walk.
            if (!next->IsLoaded() && next->AdLoadState() != State::OnAdLoading) RequestAd(next);
        } else {
            Log::Info("AD: + RequestAd Next Ad Is Null, Ad Id: " + unitId + ", ADType: " + t);
            // A unit whose source never answers is asked again at once, every time-out.
            if (adState == State::OnAdTimeOutLoad) unit->RequestAd(UnitHandler());
        }
    } else if (unit && adState == State::OnAdLoaded) {
        Log::Info("AD: AdLoaded and Show or Hide, Ad Id: " + unitId + ", ADType: " + t);
        // The trigger state starts as Show, so a manager with isLoadedShow_ set shows its first
        // load without any ShowAd. A cross-promotion unit also needs the permission given by the
        // last ShowAd.
        if (isLoadedShow_ && triggerAdState_ == TriggerAdState::Show && (!unit->IsSelfAd() || isNoFillShowSelfAd_))
            ShowAd(self);
        else unit->Hide();
    } else if (unit && isLoadAdAtClose_ &&
               (adState == State::OnAdClosed || (adState == State::OnAdFailedShow && adType_ != ADType::Banner))) {
        // A failed show leaves the unit without an ad, like a close: the slot loads again.
        bool closed = adState == State::OnAdClosed;
        Log::Info(std::string(closed ? "AD: AdClosed" : "AD: AdFailedShow") +
                  " and Request First Ad, Ad Id: " + unitId + ", ADType: " + t);
        // A failed show does not count as a close and leaves the last close time alone.
        if (closed) lastCloseAdTime_ = Now();
        // Rewarded units reload from a delayed routine. Without a dispatcher no reload is started
        // here.
        if (adType_ == ADType::Reward) {
            if (auto* dispatcher = VkSDK::Tools::MainThreadDispatcher::Instance())
                dispatcher->StartRoutine(RequestAfterClose(alive_, this, kRewardReloadDelaySeconds));
        } else {
            // This is the full request, so a running cool-down or another loaded network unit can
            // still turn the reload down.
            RequestAd();
        }
    }
    Tell(adStateHandler_, adState, unit);
}

Routine AdManagerBase::RequestAfterClose(std::weak_ptr<bool> alive, AdManagerBase* self, float seconds) {
    co_await WaitRealSeconds(seconds);
    // The manager may have gone during the wait, so the token must be tested before self is
    // touched.
    if (!alive.expired()) self->RequestAd();
}

// --- show and hide -----------------------------------------------------------------------------

void AdManagerBase::ShowAd(VkSDK::Ad::AdStateHandler adStateHandler, const std::string& adPos,
                           bool isNoFillShowSelfAd) {
    const char* t = ADTypeName(adType_);
    Analytics::Event(
        {VkSDK::Name(VkSDK::EventType::AD), t, std::string("Should_") + VkSDK::Name(VkSDK::AdState::Show), adPos}, {2});
    // These fields are stored before any unit is shown or requested, because the single-unit
    // ShowAd and later state reports read them.
    isNoFillShowSelfAd_ = isNoFillShowSelfAd;
    Log::Info(std::string("AD: ShowAd, ADType: ") + t);
    adPos_ = adPos;
    adStateHandler_ = std::move(adStateHandler);
    // From its first ShowAd on, a banner appears whenever it loads. It also keeps its current
    // unit, so a visible banner prevents the request below when nothing else is loaded. For the
    // other formats, clearing it makes null mean that no unit was found.
    if (adType_ == ADType::Banner) isLoadedShow_ = true;
    else curShowedAd_ = nullptr;
    triggerAdState_ = TriggerAdState::Show;
    for (const auto& u : adList_) {
        if (u->IsLoaded() && (!u->IsSelfAd() || isNoFillShowSelfAd_)) {
            ShowAd(u);
            break;
        }
    }
    if (!curShowedAd_) {
        Log::Info(std::string("AD: Cur Show Ad is Null And Request Ad, ADType: ") + t);
        // Told before the request, so the handler hears OnNoAdLoaded, with a null unit, ahead of
        // OnAdLoading.
        Tell(adStateHandler_, State::OnNoAdLoaded, nullptr);
        RequestAd();
    }
}

void AdManagerBase::ShowAd(const std::shared_ptr<IAd>& unit) {
    if (!unit) return;
    // The old unit is hidden before the new one appears. Showing the same unit again does not hide
    // it first.
    if (curShowedAd_ && curShowedAd_ != unit) curShowedAd_->Hide();
    curShowedAd_ = unit;
    unit->Show(adPos_);
}

void AdManagerBase::HideAd() {
    const char* t = ADTypeName(adType_);
    Log::Info(std::string("AD: HideAd, ADType: ") + t);
    Analytics::Event(
        {VkSDK::Name(VkSDK::EventType::AD), t, std::string("Should_") + VkSDK::Name(VkSDK::AdState::Hide), adPos_},
        {2});
    // Keeps a unit that finishes loading later from showing itself through AdStateHandler.
    triggerAdState_ = TriggerAdState::Hide;
    // The field is emptied before Hide, so states reported from Hide see no current unit, and a
    // second HideAd hides nothing.
    if (std::shared_ptr<IAd> shown = std::exchange(curShowedAd_, nullptr)) shown->Hide();
}

void AdManagerBase::ShowSelfAdFallback(const std::string& selfAdId, const VkSDK::Ad::AdStateHandler& handler) {
    std::shared_ptr<IAd> unit = GetSelfAdsAd(selfAdId);
    if (!unit) return;
    // The caller's handler is used instead of UnitHandler(), so the states of this request bypass
    // AdStateHandler and its fall-back and reload steps.
    if (unit->AdLoadState() != State::OnAdLoaded) unit->RequestAd(handler);
    ShowAd(unit);
}

// --- timed loader ------------------------------------------------------------------------------

Routine AdManagerBase::StartTimeLoadAd(float seconds) { return TimeLoadAd(alive_, this, seconds); }

Routine AdManagerBase::TimeLoadAd(std::weak_ptr<bool> alive, AdManagerBase* self, float seconds) {
    for (;;) {
        if (alive.expired()) co_return;
        // The wait is fixed by the first loader that runs; a different value passed to a later one
        // is ignored.
        if (!self->waitForSecondsRealtime_) self->waitForSecondsRealtime_ = seconds;
        co_await WaitRealSeconds(*self->waitForSecondsRealtime_);
        // self is a raw pointer, so the token is tested again after each wait.
        if (alive.expired()) co_return;
        self->TimeLoadAdCycle();
    }
}

void AdManagerBase::TimeLoadAdCycle() {
    const char* t = ADTypeName(adType_);
    Log::Info(std::string("AD: TimeLoadAd AdType: ") + t);
    if (IsNotAtAdLoadingAndLoaded()) {
        // With steps of 10 and 30, the first load needs more than 10 s since the last request and
        // later ones more than 30 s. Before any request, kNever makes the elapsed time huge, so
        // the first idle cycle loads.
        if (!loadTimes_.empty() && loadTimes_[loadTimeIndex_] < Now() - lastRequestAdTime_) {
            Log::Info(std::string("AD: TimeLoadAd Load Ad, AdType: ") + t);
            // The index stops at the last step. It moves before the request is made, so a request
            // refused by the cool-down still advances it.
            loadTimeIndex_ = std::min(loadTimeIndex_ + 1, loadTimes_.size() - 1);
            RequestAd();
        }
    } else {
        // Only a loaded unit resets the steps; one still loading keeps the current wait. A loaded
        // cross-promotion unit counts here too.
        if (IsLoaded()) loadTimeIndex_ = 0;
        Log::Info(std::string("AD: TimeLoadAd Loaded Ad, AdType: ") + t);
    }
}

}  // namespace VkSDK::Ad
