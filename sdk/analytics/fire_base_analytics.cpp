// FireBaseAnalytics: log lines and service calls, each through the dispatcher's frame queue.
#include "sdk/analytics/fire_base_analytics.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/social_service.h"
#include "sdk/tools/main_thread_dispatcher.h"

namespace VkSDK::Analytics {

namespace {
// Puts events onto the main-thread dispatcher and does the logging or the service call when the
// queued step runs. Services are looked up in the current World at the moment of use, so a missing
// world or service turns the call into a no-op instead of a failure. The typed parameter overloads
// wrap their value in a one-element vector and share one path. EventFb is the exception: it calls
// the social service at once and remembers in a static flag that the logger was made.
template <class T>
T* FindService() {
    World* world = World::Current();
    return world ? world->GetService<T>() : nullptr;
}

// The social SDK's app-events logger has been made (it is made again after a failure).
bool& AppEventsLoggerObj() {
    static bool made = false;
    return made;
}
}  // namespace

void FireBaseAnalytics::InitializeFirebase() {
    Log::Info("Firebase: Initialize Analytics");
    if (auto* service = FindService<AnalyticsService>()) {
        service->SetAnalyticsCollectionEnabled(true);
        service->SetSessionTimeoutDuration(SessionTimeoutSeconds);
    }
}

void FireBaseAnalytics::Event(const EventName& name) {
    Tools::MainThreadDispatcher::Instance();
    // The name is captured by value because the step runs after this call has returned, when the
    // caller's string may be gone.
    Tools::MainThreadDispatcher::executeInUpdate([name] {
        if (!name) return;
        std::string text = *name;
        // This comes after the 39-character cut in Analytics, and swaps one character for one, so
        // "level.3" becomes "level_3" and the length stays the same.
        std::replace(text.begin(), text.end(), '.', '_');
        Log::Info(" Event: " + text);
    });
}

void FireBaseAnalytics::Event(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    Tools::MainThreadDispatcher::Instance();
    Tools::MainThreadDispatcher::executeInUpdate([name, parameters = std::move(parameters)] {
        // The lookup happens inside the step, so what counts is the service present then, not the
        // one present when the event was raised.
        if (auto* service = FindService<AnalyticsService>()) service->LogEvent(name, parameters);
    });
}

void FireBaseAnalytics::Event(const std::string& name, const std::string& parameterName, double parameterValue) {
    Event(name, std::vector<AnalyticsParameter>{{parameterName, parameterValue}});
}

void FireBaseAnalytics::Event(const std::string& name, const std::string& parameterName, int parameterValue) {
    Event(name, std::vector<AnalyticsParameter>{{parameterName, int64_t{parameterValue}}});
}

void FireBaseAnalytics::Event(const std::string& name, const std::string& parameterName,
                              const std::string& parameterValue) {
    Event(name, std::vector<AnalyticsParameter>{{parameterName, parameterValue}});
}

void FireBaseAnalytics::EventFb(const std::string& name) {
    auto* social = FindService<SocialService>();
    bool& made = AppEventsLoggerObj();
    // A failed attempt leaves the flag false, so the next call tries again and may log the error
    // again.
    if (!made) {
        std::string error = "there is no social SDK in this build";
        made = social && social->CreateAppEventsLogger(error);
        if (!made) Log::Error(error);
    }
    // The flag outlives the World, so the service still has to be checked even when the logger was
    // made earlier.
    if (made && social) social->LogAppEvent(name);
}

}  // namespace VkSDK::Analytics
