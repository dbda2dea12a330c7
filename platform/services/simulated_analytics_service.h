// SimulatedAnalyticsService: our stand-in for the analytics service. The dependency check
// answers after a short delay in real seconds with the configured status; events are recorded
// (never sent anywhere) so tests can read them back. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/services/analytics_service.h"
#include "platform/services/real_time_replies.h"

struct SimulatedAnalyticsSettings {
    double checkDelaySeconds = 0.5;
    DependencyStatus checkStatus = DependencyStatus::Available;
};

class SimulatedAnalyticsService : public AnalyticsService {
public:
    SimulatedAnalyticsService(World& world, SimulatedAnalyticsSettings settings = {});

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
    void SetSessionTimeoutDuration(double seconds) override { sessionTimeoutSeconds_ = seconds; }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void OnPlatformEvents(World& world) override;

    SimulatedAnalyticsSettings& Settings() { return settings_; }
    bool CollectionEnabled() const { return collectionEnabled_; }
    double SessionTimeoutSeconds() const { return sessionTimeoutSeconds_; }
    struct SentEvent {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    const std::vector<SentEvent>& SentEvents() const { return sent_; }
    int ChecksStarted() const { return checksStarted_; }

private:
    SimulatedAnalyticsSettings settings_;
    RealTimeReplies replies_;
    bool collectionEnabled_ = false;
    double sessionTimeoutSeconds_ = 1800;
    std::vector<SentEvent> sent_;
    int checksStarted_ = 0;
};
