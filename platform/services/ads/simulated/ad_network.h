// Network: the simulated ad network. It answers like a real one: on its own delivery thread,
// after a delay, sometimes with no fill or an error, following its settings (random draws from a
// seeded generator) or the answers a test scripted per request. It keeps the full-screen ad on
// screen (one at a time) with its timers (impression, reward count-down, close), the banner
// views, and counts live ad objects.
//
// Delivery modes:
//   Worker  - call-backs run on the network's own thread once their delay has passed on the
//             network clock (the app's mode; the clock is the world's real time). In lockstep
//             (headless runs) the thread delivers only while the owner waits in DeliverDue, so
//             two runs with the same seed and inputs give the same call-backs in the same order.
//   Pumped  - call-backs wait in a queue until Pump() is called on the caller's thread
//             (the service pumps every frame unless told not to).
//   Inline  - every call-back runs at once inside the call that caused it, delays ignored; a
//             full-screen ad opens, rewards and closes inside Show().
// The clock counts real seconds; the owner advances it (AdvanceClock). Every public member is
// safe to call from any thread; call-backs never run under the network's lock.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/ads/simulated/ad_network_settings.h"
#include "platform/services/ads/simulated/ad_screen_state.h"
#include "platform/services/ads/simulated/ad_script.h"
#include "platform/services/ads/simulated/ad_types.h"

namespace SimAds {

class SimulatedBannerView;
class SimulatedFullScreenAd;

enum class DeliveryMode { Inline, Pumped, Worker };

// One load as the network received it (for tests: which unit, with which extras, when).
struct RequestRecord {
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    AdRequest request;
    double at = 0;
};

class Network : public std::enable_shared_from_this<Network> {
public:
    static std::shared_ptr<Network> Create(NetworkSettings settings, DeliveryMode mode);
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    DeliveryMode Mode() const { return mode_; }
    NetworkSettings Settings() const;
    void SetSettings(NetworkSettings settings);

    // --- clock -----------------------------------------------------------------------------
    // Moves the clock forward to `realSeconds` (never back) and wakes the worker.
    void AdvanceClock(double realSeconds);
    void AdvanceClockBy(double seconds);
    double Now() const;

    // --- start-up ----------------------------------------------------------------------------
    // The completion runs once on the delivery thread after the start delay (at once when the
    // network has already started); never when the network is set or scripted not to start.
    void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    bool IsInitialized() const;

    // --- scripting -------------------------------------------------------------------------
    void ScriptInit(InitScript script);
    void ScriptLoad(AdFormat format, LoadScript script);
    void ScriptShow(AdFormat format, ShowScript script);
    void ClearScripts();

    // --- delivery ----------------------------------------------------------------------------
    // Pumped mode: runs the call-backs that are due on the clock, on the calling thread, in
    // order; those they schedule for now run too. Returns how many ran.
    int Pump();
    // Pumped mode: moves the clock to each pending call-back in turn and runs all of them.
    int PumpAll();
    size_t PendingCallbacks() const;
    // Worker mode: in lockstep the worker delivers only inside DeliverDue, which lets it run
    // every call-back due on the clock (and those they schedule for now) and returns once it has.
    void SetLockstep(bool lockstep);
    void DeliverDue();

    // --- observation -----------------------------------------------------------------------
    std::vector<RequestRecord> Requests() const;
    void ClearRequests();
    // Ad objects created and not yet destroyed (all formats, or one).
    int LiveAdObjects() const;
    int LiveAdObjects(AdFormat format) const;
    PresentationState Presentation() const;
    bool IsFullScreenShowing() const;
    std::vector<BannerState> Banners() const;

    // --- the player ------------------------------------------------------------------------
    // The close button of the full-screen ad (ignored until it is offered) or, with force, the
    // player leaving it by other means. A rewarded ad closed before its count-down ran out
    // grants nothing.
    void CloseFullScreen(bool force = false);
    // A click on the ad on screen (or a banner by id): reports the clicked event.
    void ClickFullScreen();

    // --- used by the ad objects ---------------------------------------------------------------
    struct LoadPlan {
        LoadOutcome outcome = LoadOutcome::Fill;
        double delay = 0;
        AdError error;
    };
    LoadPlan PlanLoad(AdFormat format, const std::string& adUnitId, const AdRequest& request);
    uint64_t RegisterObject(AdFormat format);
    void RegisterBanner(const std::shared_ptr<SimulatedBannerView>& banner);
    void ForgetObject(uint64_t id);
    // Runs `job` after `delay` seconds on the delivery thread. Jobs of one owner (ad id) can be
    // cancelled; `timer` marks the presentation timers that a close cancels.
    void Schedule(double delay, uint64_t owner, bool timer, std::function<void()> job);
    void CancelJobs(uint64_t owner, bool timersOnly);
    void Show(const std::shared_ptr<SimulatedFullScreenAd>& ad, std::function<void(const Reward&)> onReward);
    // Takes down the presentation of a destroyed ad without call-backs.
    void DropPresentation(uint64_t adId);

private:
    Network(NetworkSettings settings, DeliveryMode mode);
    struct JobKey {
        double due;
        uint64_t seq;
        bool operator<(const JobKey& o) const { return due < o.due || (due == o.due && seq < o.seq); }
    };
    struct Job {
        uint64_t owner = 0;
        bool timer = false;
        std::function<void()> run;
    };
    struct ShowingAd {
        bool active = false;
        bool closing = false;
        std::weak_ptr<SimulatedFullScreenAd> ad;
        uint64_t adId = 0;
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        double startedAt = 0;
        double displaySeconds = 0;
        double rewardAt = -1;  // seconds after the start; < 0: no reward planned
        bool rewardGranted = false;
    };

    void WorkerLoop();
    std::optional<std::pair<JobKey, Job>> PopDue();
    bool HasDue() const;  // caller holds the lock
    float Unit();         // [0, 1) from the seeded generator; caller holds the lock
    void EndPresentation(uint64_t adId);
    void ScheduleClose(const std::shared_ptr<SimulatedFullScreenAd>& ad, double delay);

    const DeliveryMode mode_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;  // the worker has nothing due left (lockstep)
    NetworkSettings settings_;
    std::mt19937 random_;
    double now_ = 0;
    uint64_t nextSeq_ = 1;
    uint64_t nextObjectId_ = 1;
    std::map<JobKey, Job> jobs_;
    bool initialized_ = false;
    std::deque<InitScript> initScripts_;
    std::deque<LoadScript> loadScripts_[kAdFormatCount];
    std::deque<ShowScript> showScripts_[kAdFormatCount];
    std::vector<RequestRecord> requests_;
    std::map<uint64_t, AdFormat> live_;
    std::map<uint64_t, std::weak_ptr<SimulatedBannerView>> banners_;
    ShowingAd presentation_;
    bool stopping_ = false;
    bool lockstep_ = false;
    bool delivering_ = false;  // lockstep: the owner waits in DeliverDue
    bool running_ = false;     // the worker is running a call-back
    std::thread worker_;
};

}  // namespace SimAds
