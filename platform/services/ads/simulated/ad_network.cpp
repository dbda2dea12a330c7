// The simulated ad network: planning answers, the call-back queue, the worker thread and the
// full-screen presentation with its timers.
#include "platform/services/ads/simulated/ad_network.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/services/ads/simulated/simulated_ads.h"

namespace SimAds {

// The thread starts only once the object is complete and owned by a shared_ptr, because call-backs
// rely on weak_from_this. It holds a raw pointer, so it does not keep the network alive; the
// destructor joins it before the members go.
std::shared_ptr<Network> Network::Create(NetworkSettings settings, DeliveryMode mode) {
    std::shared_ptr<Network> network(new Network(std::move(settings), mode));
    if (mode == DeliveryMode::Worker) network->worker_ = std::thread([n = network.get()] { n->WorkerLoop(); });
    return network;
}

Network::Network(NetworkSettings settings, DeliveryMode mode) : mode_(mode), settings_(std::move(settings)) {
    // Seed 0 asks for a different sequence on each run; any other value repeats the same draws.
    random_.seed(settings_.seed != 0 ? settings_.seed : std::random_device{}());
}

Network::~Network() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot miss it between testing the flag and starting to
        // wait.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    // Pending call-backs are dropped with the queue; they hold ad objects, not the network.
    std::map<JobKey, Job> dropped;
    {
        std::lock_guard lock(mutex_);
        // Swapped into a local that outlives the lock, so destructors of captured objects do not
        // run with mutex_ held.
        dropped.swap(jobs_);
    }
}

NetworkSettings Network::Settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

void Network::SetSettings(NetworkSettings settings) {
    std::lock_guard lock(mutex_);
    settings_ = std::move(settings);
    // A non-zero seed restarts the sequence even if it equals the old one; zero lets the current
    // generator run on. Jobs already queued keep their due times.
    if (settings_.seed != 0) random_.seed(settings_.seed);
}

// --- clock -----------------------------------------------------------------------------------

void Network::AdvanceClock(double realSeconds) {
    {
        std::lock_guard lock(mutex_);
        // The negated comparison turns away NaN as well as times that do not move forward.
        if (!(realSeconds > now_)) return;
        now_ = realSeconds;
    }
    wake_.notify_all();
}

void Network::AdvanceClockBy(double seconds) {
    if (!(seconds > 0)) return;
    {
        std::lock_guard lock(mutex_);
        now_ += seconds;
    }
    wake_.notify_all();
}

double Network::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

// --- start-up --------------------------------------------------------------------------------

void Network::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    double delay = 0;
    bool completes = true;
    {
        std::lock_guard lock(mutex_);
        // Once started, the network answers with no delay and leaves queued init scripts unused.
        // Before that, the front script overrides both the delay and neverStarts. Calls made while
        // a start is still pending each take their own script or the settings.
        if (!initialized_) {
            delay = settings_.startDelaySeconds;
            completes = !settings_.neverStarts;
            if (!initScripts_.empty()) {
                delay = initScripts_.front().delaySeconds;
                completes = initScripts_.front().completes;
                initScripts_.pop_front();
            }
        }
    }
    if (!completes) return;
    std::weak_ptr<Network> self = weak_from_this();
    // The job holds a weak pointer because the network owns the queue, and a strong one would form
    // a cycle. Owner 0 keeps the job out of reach of CancelJobs.
    Schedule(delay, 0, false, [self, done = std::move(onComplete)] {
        if (auto n = self.lock()) {
            std::lock_guard lock(n->mutex_);
            // Set before the completion runs, so IsInitialized is already true inside it. The lock
            // ends with this block, leaving the completion free to call the network.
            n->initialized_ = true;
        }
        if (done) done(InitializationStatus{true, "Simulated ad network ready."});
    });
}

bool Network::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

// --- scripting -------------------------------------------------------------------------------

void Network::ScriptInit(InitScript script) {
    std::lock_guard lock(mutex_);
    initScripts_.push_back(script);
}

void Network::ScriptLoad(AdFormat format, LoadScript script) {
    std::lock_guard lock(mutex_);
    loadScripts_[size_t(format)].push_back(std::move(script));
}

void Network::ScriptShow(AdFormat format, ShowScript script) {
    std::lock_guard lock(mutex_);
    showScripts_[size_t(format)].push_back(std::move(script));
}

void Network::ClearScripts() {
    std::lock_guard lock(mutex_);
    initScripts_.clear();
    for (auto& q : loadScripts_) q.clear();
    for (auto& q : showScripts_) q.clear();
}

float Network::Unit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }

// Draw order is part of the result for a given seed. An unscripted load with a unit id takes three
// draws: jitter, error chance, then either the error index or the fill chance. A scripted load or
// an empty id takes only the jitter draw, so adding or moving a draw shifts all later answers.
Network::LoadPlan Network::PlanLoad(AdFormat format, const std::string& adUnitId, const AdRequest& request) {
    std::lock_guard lock(mutex_);
    requests_.push_back({format, adUnitId, request, now_});
    const FormatSettings& f = settings_.For(format);
    LoadPlan plan;
    plan.delay = f.loadDelaySeconds + f.loadDelayJitterSeconds * Unit();
    auto& scripts = loadScripts_[size_t(format)];
    // A script wins over the empty-id check, so a scripted fill succeeds even without a unit id.
    if (!scripts.empty()) {
        LoadScript s = std::move(scripts.front());
        scripts.pop_front();
        plan.outcome = s.outcome;
        if (s.delaySeconds) plan.delay = *s.delaySeconds;
        plan.error = s.error;
    } else if (adUnitId.empty()) {
        plan.outcome = LoadOutcome::Error;
        plan.error = {AdError::kInvalidRequest, "sim.ads", "The ad unit id is empty."};
    } else {
        float u = Unit();
        // The fill chance applies only to loads that escaped the error. With an error rate of 0.1
        // and a fill rate of 0.8, about 10% fail, 18% get no fill and 72% fill.
        if (u < f.loadErrorRate && !settings_.loadErrors.empty()) {
            plan.outcome = LoadOutcome::Error;
            // With 4 errors a draw of 0.6 gives 2.4, so index 2. The min keeps the index valid
            // should the product round up to the size.
            size_t i = std::min(settings_.loadErrors.size() - 1, size_t(Unit() * float(settings_.loadErrors.size())));
            plan.error = settings_.loadErrors[i];
        } else if (Unit() >= f.fillRate) {
            plan.outcome = LoadOutcome::NoFill;
        }
    }
    // Covers scripted and drawn no-fill alike, replacing any error the script carried.
    if (plan.outcome == LoadOutcome::NoFill) plan.error = {AdError::kNoFill, "sim.ads", "No fill."};
    plan.delay = std::max(0.0, plan.delay);
    return plan;
}

// --- objects ---------------------------------------------------------------------------------

uint64_t Network::RegisterObject(AdFormat format) {
    std::lock_guard lock(mutex_);
    // Ids start at 1, which leaves 0 free to mean a job without an owner.
    uint64_t id = nextObjectId_++;
    live_[id] = format;
    return id;
}

void Network::RegisterBanner(const std::shared_ptr<SimulatedBannerView>& banner) {
    std::lock_guard lock(mutex_);
    banners_[banner->Id()] = banner;
}

void Network::ForgetObject(uint64_t id) {
    {
        std::lock_guard lock(mutex_);
        live_.erase(id);
        banners_.erase(id);
    }
    // Outside the block above because CancelJobs takes the same non-recursive mutex. Events still
    // queued for the object go too, not just its timers.
    CancelJobs(id, false);
}

int Network::LiveAdObjects() const {
    std::lock_guard lock(mutex_);
    return int(live_.size());
}

int Network::LiveAdObjects(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(live_.begin(), live_.end(), [&](auto& e) { return e.second == format; }));
}

std::vector<BannerState> Network::Banners() const {
    std::vector<std::shared_ptr<SimulatedBannerView>> views;
    {
        std::lock_guard lock(mutex_);
        for (auto& [id, weak] : banners_)
            if (auto v = weak.lock()) views.push_back(std::move(v));
    }
    std::vector<BannerState> out;
    // State is read after the lock is released, and `views` outlives the lock, so neither banner
    // code nor a banner's last release runs under mutex_.
    for (auto& v : views) out.push_back(v->State());
    return out;
}

std::vector<RequestRecord> Network::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void Network::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

// --- call-back queue -------------------------------------------------------------------------

void Network::Schedule(double delay, uint64_t owner, bool timer, std::function<void()> job) {
    // The job runs before Schedule returns, so callers must not hold mutex_. Nothing enters the
    // queue in this mode, and CancelJobs finds nothing to remove.
    if (mode_ == DeliveryMode::Inline) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        job();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        // The sequence number makes each key unique and keeps jobs with equal due times in
        // scheduling order. At time 10, two jobs with delay 2 get (12, 5) and (12, 6), and the
        // first one runs first.
        jobs_.emplace(JobKey{now_ + std::max(0.0, delay), nextSeq_++}, Job{owner, timer, std::move(job)});
    }
    wake_.notify_all();
}

// Reaches only jobs still in the queue; one already popped by Pump or the worker runs to its end.
void Network::CancelJobs(uint64_t owner, bool timersOnly) {
    if (owner == 0) return;
    // Must be declared before the lock guard: locals are destroyed in reverse order, so the lock
    // is released first.
    std::vector<Job> cancelled;  // destroyed outside the lock
    std::lock_guard lock(mutex_);
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (it->second.owner == owner && (!timersOnly || it->second.timer)) {
            cancelled.push_back(std::move(it->second));
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
    (void)cancelled;
}

bool Network::HasDue() const { return !jobs_.empty() && jobs_.begin()->first.due <= now_; }

std::optional<std::pair<Network::JobKey, Network::Job>> Network::PopDue() {
    if (!HasDue()) return std::nullopt;
    // Extracting the node lets the job be moved out rather than copied. The caller holds the lock,
    // as for HasDue.
    auto node = jobs_.extract(jobs_.begin());
    return std::make_pair(node.key(), std::move(node.mapped()));
}

int Network::Pump() {
    if (mode_ != DeliveryMode::Pumped) return 0;
    int ran = 0;
    for (;;) {
        // Declared inside the loop but outside the locked block, so each job and its captures are
        // gone before the next is taken, without the lock held.
        std::optional<std::pair<JobKey, Job>> job;
        {
            std::lock_guard lock(mutex_);
            job = PopDue();
        }
        if (!job) return ran;
        job->second.run();
        ++ran;
    }
}

int Network::PumpAll() {
    if (mode_ != DeliveryMode::Pumped) return 0;
    int ran = 0;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (jobs_.empty()) return ran;
            // The clock steps to the earliest job, not the last. With jobs due at 3 and 7, a job
            // at 3 that schedules another after 2 seconds sees it run at 5, before the one at 7.
            now_ = std::max(now_, jobs_.begin()->first.due);
        }
        ran += Pump();
    }
}

size_t Network::PendingCallbacks() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

void Network::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // In lockstep due jobs stay queued until DeliverDue sets delivering_.
        if (!lockstep_ || delivering_) {
            if (auto job = PopDue()) {
                // Raised in the same locked stretch as the pop, so DeliverDue cannot see an empty
                // queue and return while this job is still running.
                running_ = true;
                lock.unlock();
                job->second.run();
                job.reset();  // captured state is released outside the lock
                lock.lock();
                running_ = false;
                continue;
            }
        }
        idle_.notify_all();
        // No timeout is needed, as jobs fall due by the simulated clock and each advance of it
        // notifies. A spurious wake-up just repeats the checks.
        wake_.wait(lock);
    }
    idle_.notify_all();
}

void Network::SetLockstep(bool lockstep) {
    {
        std::lock_guard lock(mutex_);
        lockstep_ = lockstep;
    }
    wake_.notify_all();
}

void Network::DeliverDue() {
    std::unique_lock lock(mutex_);
    if (mode_ != DeliveryMode::Worker || !lockstep_ || stopping_) return;
    delivering_ = true;
    wake_.notify_all();
    // Both conditions count: the last job leaves the queue before it runs, and it may schedule
    // more work for now. Waiting releases the lock so the worker can proceed.
    idle_.wait(lock, [this] { return stopping_ || (!running_ && !HasDue()); });
    delivering_ = false;
}

// --- presentation ----------------------------------------------------------------------------

void Network::Show(const std::shared_ptr<SimulatedFullScreenAd>& ad, std::function<void(const Reward&)> onReward) {
    const uint64_t id = ad->Id();
    const AdFormat format = ad->Format();
    std::optional<AdError> failure;
    ShowScript script;
    AdValue value;
    {
        // One lock spans the checks and the claim of the screen, so two concurrent shows cannot
        // both find it free. The ad's IsDestroyed, WasShown and MarkShown run under it and must
        // not call back into the network.
        std::lock_guard lock(mutex_);
        const FormatSettings& f = settings_.For(format);
        script.displaySeconds = f.displaySeconds;
        auto& scripts = showScripts_[size_t(format)];
        bool scripted = !scripts.empty();
        if (scripted) {
            ShowScript s = std::move(scripts.front());
            // The script is used up even if the show then fails for another reason, such as a
            // destroyed ad.
            scripts.pop_front();
            script.error = s.error;
            if (s.displaySeconds) script.displaySeconds = s.displaySeconds;
            script.closeAfterSeconds = s.closeAfterSeconds;
            script.recordImpression = s.recordImpression;
        }
        // The first match decides the error: the ad's own state, then the occupied screen, then a
        // scripted error, and a random one only when no script was taken.
        if (ad->IsDestroyed()) {
            failure = AdError{AdError::kAdNotReady, "sim.ads", "The ad object was destroyed."};
        } else if (ad->WasShown()) {
            failure = AdError{AdError::kAdReused, "sim.ads", "The ad has already been shown."};
        } else if (presentation_.active) {
            failure = AdError{AdError::kAnotherAdShowing, "sim.ads", "Another full-screen ad is showing."};
        } else if (script.error) {
            failure = script.error;
        } else if (!scripted && Unit() < f.showErrorRate && !settings_.showErrors.empty()) {
            size_t i = std::min(settings_.showErrors.size() - 1, size_t(Unit() * float(settings_.showErrors.size())));
            failure = settings_.showErrors[i];
        }
        // The close point is a random share of the display time: 30 seconds and a draw of 0.4
        // close the ad at 12.
        if (!failure && !scripted && format == AdFormat::Rewarded && Unit() < settings_.rewardedEarlyCloseRate)
            script.closeAfterSeconds = *script.displaySeconds * Unit();
        if (!failure) {
            ad->MarkShown();
            presentation_ = ShowingAd{};
            presentation_.active = true;
            presentation_.ad = ad;
            presentation_.adId = id;
            presentation_.format = format;
            presentation_.adUnitId = ad->AdUnitId();
            presentation_.startedAt = now_;
            presentation_.displaySeconds = std::max(0.0f, *script.displaySeconds);
            // Set even when an early close is planned, so the count-down shown to the player still
            // aims at the full time.
            if (format == AdFormat::Rewarded) presentation_.rewardAt = presentation_.displaySeconds;
            value.valueMicros = f.revenueMicros;
        }
    }
    if (failure) {
        // A failed show uses the ad up, as on phones; only a destroyed one stays as it was.
        if (!ad->IsDestroyed()) ad->MarkShown();
        Schedule(0, id, false, [ad, err = *failure] { ad->FireFailed(err); });
        return;
    }
    bool impression = script.recordImpression;
    // Queued ahead of the reward and close timers, so its lower sequence number puts the opened
    // event first even with a display time of 0.
    Schedule(0, id, false, [ad, impression, value] {
        ad->FireOpened();
        if (impression) {
            ad->FireImpression();
            ad->FirePaid(value);
        }
    });
    double display = std::max(0.0f, *script.displaySeconds);
    // With a display of 30, a close at 12 is early and drops the reward, while 45 is clamped to 30
    // and counts as watched to the end.
    double closeAt = script.closeAfterSeconds ? std::clamp(double(*script.closeAfterSeconds), 0.0, display) : display;
    bool earlyClose = script.closeAfterSeconds && *script.closeAfterSeconds < display;
    if (format == AdFormat::Rewarded && !earlyClose) {
        std::weak_ptr<Network> self = weak_from_this();
        Schedule(display, id, true, [self, ad, reward = std::move(onReward)] {
            if (auto n = self.lock()) {
                std::lock_guard lock(n->mutex_);
                // The id is compared because another ad may hold the screen by the time this runs.
                // The lock is released before the reward call-back.
                if (n->presentation_.adId == ad->Id()) n->presentation_.rewardGranted = true;
            }
            if (reward && !ad->IsDestroyed()) reward(Reward{});
        });
    }
    // Scheduled after the reward, so when both fall due together the reward is delivered first.
    ScheduleClose(ad, closeAt);
}

void Network::ScheduleClose(const std::shared_ptr<SimulatedFullScreenAd>& ad, double delay) {
    std::weak_ptr<Network> self = weak_from_this();
    Schedule(delay, ad->Id(), true, [self, ad] {
        // The screen is freed before the closed event fires, so a closed handler can show the next
        // ad at once. The job owns the ad, which therefore lives until then; the presentation
        // itself holds only a weak pointer.
        if (auto n = self.lock()) n->EndPresentation(ad->Id());
        ad->FireClosed();
    });
}

void Network::EndPresentation(uint64_t adId) {
    std::lock_guard lock(mutex_);
    // The id test keeps a late close of one ad from taking down its successor.
    if (presentation_.active && presentation_.adId == adId) presentation_ = ShowingAd{};
}

void Network::DropPresentation(uint64_t adId) { EndPresentation(adId); }

void Network::CloseFullScreen(bool force) {
    std::shared_ptr<SimulatedFullScreenAd> ad;
    {
        std::lock_guard lock(mutex_);
        if (!presentation_.active || presentation_.closing) return;
        bool offered = now_ - presentation_.startedAt >= settings_.closeButtonDelaySeconds;
        if (!offered && !force) return;
        ad = presentation_.ad.lock();
        if (!ad) return;
        // Blocks a second close while the first is queued; otherwise the closed event could be
        // scheduled twice.
        presentation_.closing = true;
    }
    // Removes the pending reward and the planned close before queuing the immediate one. Opened
    // and impression events are not timers and survive, so they still come ahead of closed.
    CancelJobs(ad->Id(), true);
    ScheduleClose(ad, 0);
}

void Network::ClickFullScreen() {
    std::shared_ptr<SimulatedFullScreenAd> ad;
    {
        std::lock_guard lock(mutex_);
        if (presentation_.active) ad = presentation_.ad.lock();
    }
    if (ad) Schedule(0, ad->Id(), false, [ad] { ad->FireClicked(); });
}

PresentationState Network::Presentation() const {
    std::lock_guard lock(mutex_);
    PresentationState s;
    if (!presentation_.active) return s;
    s.active = true;
    s.format = presentation_.format;
    s.adUnitId = presentation_.adUnitId;
    s.adId = presentation_.adId;
    s.shownSeconds = now_ - presentation_.startedAt;
    s.displaySeconds = presentation_.displaySeconds;
    s.rewardGranted = presentation_.rewardGranted;
    if (presentation_.rewardAt >= 0 && !presentation_.rewardGranted)
        s.rewardInSeconds = std::max(0.0, presentation_.rewardAt - s.shownSeconds);
    // Uses the same delay test as CloseFullScreen; keep the two in step, or the button is offered
    // when a press would be ignored.
    s.canClose = !presentation_.closing && s.shownSeconds >= settings_.closeButtonDelaySeconds;
    return s;
}

bool Network::IsFullScreenShowing() const {
    std::lock_guard lock(mutex_);
    return presentation_.active;
}

}  // namespace SimAds
