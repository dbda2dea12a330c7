// SimulatedRemoteConfigService implementation.
#include "platform/services/simulated_remote_config_service.h"

#include "platform/core/world.h"

// Keeps two sets of values: a successful fetch fills fetched_, and ActivateAsync copies it to
// active_, the only set GetString reads. Both steps wait in replies_ until OnPlatformEvents runs
// them.
SimulatedRemoteConfigService::SimulatedRemoteConfigService(World& world, SimulatedRemoteConfigSettings settings)
    : world_(world), settings_(std::move(settings)), replies_(world) {}

void SimulatedRemoteConfigService::FetchAsync(double /*cacheAgeSeconds*/, std::function<void(FetchOutcome)> done) {
    replies_.Schedule(settings_.fetchDelaySeconds, [this, done = std::move(done)] {
        const double now = world_.Time().realtime;
        // Settings are read when the reply runs, so changes made during the delay count.
        lastStatus_ = settings_.status;
        failureReason_ = settings_.failureReason;
        // Inside the window the configured status is overridden, and the window is not extended.
        // Throttled at 10 s with 3600, fetches fail until 3610.
        if (now < throttledEnd_) {
            lastStatus_ = LastFetchStatus::Failure;
            failureReason_ = FetchFailureReason::Throttled;
        } else if (lastStatus_ == LastFetchStatus::Success) {
            fetched_ = settings_.values;
            lastFetchTime_ = now;
        } else if (lastStatus_ == LastFetchStatus::Failure && failureReason_ == FetchFailureReason::Throttled) {
            throttledEnd_ = now + settings_.throttleSeconds;
        }
        if (done) done(settings_.outcome);
    });
}

void SimulatedRemoteConfigService::ActivateAsync(std::function<void()> done) {
    replies_.Schedule(0, [this, done = std::move(done)] {
        // Replaces the whole set: keys missing from the last successful fetch disappear.
        active_ = fetched_;
        if (done) done();
    });
}

std::optional<std::string> SimulatedRemoteConfigService::GetString(const std::string& key) const {
    auto it = active_.find(key);
    if (it == active_.end()) return std::nullopt;
    return it->second;
}

void SimulatedRemoteConfigService::OnPlatformEvents(World&) { replies_.RunDue(); }
