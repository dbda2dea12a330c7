// SimulatedRemoteConfigService: our stand-in for remote configuration. A fetch answers after a
// delay in real seconds with the configured status and outcome; the configured values become
// active at ActivateAsync. Main thread only.
#pragma once

#include <map>
#include <string>

#include "platform/services/real_time_replies.h"
#include "platform/services/remote_config_service.h"

struct SimulatedRemoteConfigSettings {
    double fetchDelaySeconds = 1.0;
    FetchOutcome outcome = FetchOutcome::Completed;
    LastFetchStatus status = LastFetchStatus::Success;
    FetchFailureReason failureReason = FetchFailureReason::Error;
    double throttleSeconds = 3600;              // how long a throttled fetch blocks further ones
    std::map<std::string, std::string> values;  // what the server holds
};

class SimulatedRemoteConfigService : public RemoteConfigService {
public:
    SimulatedRemoteConfigService(World& world, SimulatedRemoteConfigSettings settings = {});

    void FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) override;
    void ActivateAsync(std::function<void()> done) override;
    std::optional<std::string> GetString(const std::string& key) const override;
    LastFetchStatus GetLastFetchStatus() const override { return lastStatus_; }
    FetchFailureReason LastFailureReason() const override { return failureReason_; }
    double ThrottledEndTime() const override { return throttledEnd_; }
    double LastFetchTime() const override { return lastFetchTime_; }
    void OnPlatformEvents(World& world) override;

    SimulatedRemoteConfigSettings& Settings() { return settings_; }

private:
    World& world_;
    SimulatedRemoteConfigSettings settings_;
    RealTimeReplies replies_;
    LastFetchStatus lastStatus_ = LastFetchStatus::Success;
    FetchFailureReason failureReason_ = FetchFailureReason::Error;
    double throttledEnd_ = 0;
    double lastFetchTime_ = 0;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
};
