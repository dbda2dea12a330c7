// AnalyticsService: the outside analytics service as the SDK sees it: a dependency check whose
// answer arrives later on the main thread, the collection switch, the session time-out and
// event logging with parameters. A world holds at most one; the SDK finds it with
// World::GetService<AnalyticsService>(). All calls on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/engine_service.h"

// The answers of the dependency check. Only Available lets the service run.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name);

struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

class AnalyticsService : public EngineService {
public:
    const char* ServiceName() const override { return "analytics"; }

    // Checks (and repairs where it can) what the service needs; `done` runs once, later, in a
    // platform-events phase on the main thread.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    // Seconds of inactivity after which the service starts a new session.
    virtual void SetSessionTimeoutDuration(double seconds) = 0;
    // Sends one event (dropped while collection is off).
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};
