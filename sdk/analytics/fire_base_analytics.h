// FireBaseAnalytics: the SDK's stateless wrapper of the analytics service (namespace
// VkSDK::Analytics). A plain name reaches no service: it becomes one " Event: " log line (dots
// written as "_") at the main-thread dispatcher's next frame step. Events with parameters go
// to the analytics service the same way, and EventFb to the social SDK's app-events logger.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/services/analytics_service.h"
#include "sdk/analytics/analytics.h"

namespace VkSDK::Analytics {

class FireBaseAnalytics {
public:
    // Switches the service on: collection enabled, sessions time out after 30 minutes.
    static void InitializeFirebase();
    static void Event(const EventName& name);
    static void Event(const std::string& name, const std::string& parameterName, double parameterValue);
    static void Event(const std::string& name, const std::string& parameterName, int parameterValue);
    static void Event(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    static void Event(const std::string& name, std::vector<AnalyticsParameter> parameters);
    static void EventFb(const std::string& name);

    static constexpr double SessionTimeoutSeconds = 30 * 60;
};

}  // namespace VkSDK::Analytics
