// SimulatedAnalyticsService implementation.
#include "platform/services/simulated_analytics_service.h"

// Imitates the analytics service in memory, with its delayed answers held in a reply queue that
// each platform-events phase drains.
SimulatedAnalyticsService::SimulatedAnalyticsService(World& world, SimulatedAnalyticsSettings settings)
    : settings_(settings), replies_(world) {}

void SimulatedAnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    ++checksStarted_;
    if (!done) return;
    // Fixed at call time; changing the settings later doesn't alter an answer already owed.
    const DependencyStatus status = settings_.checkStatus;
    replies_.Schedule(settings_.checkDelaySeconds, [done = std::move(done), status] { done(status); });
}

void SimulatedAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    // Collection starts switched off, so events logged before it is enabled are lost, not held
    // back.
    if (collectionEnabled_) sent_.push_back({name, parameters});
}

void SimulatedAnalyticsService::OnPlatformEvents(World&) { replies_.RunDue(); }
