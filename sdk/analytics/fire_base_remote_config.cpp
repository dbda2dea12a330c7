// FireBaseRemoteConfig: fetch, activation and value reads with their log lines and events.
#include "sdk/analytics/fire_base_remote_config.h"

#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "sdk/analytics/analytics.h"

namespace VkSDK::RemoteConfig {

namespace {
// Fetches remote values, activates them and reads them by key, logging and raising events on the
// way. FetchDataAsync stores the handler and starts the fetch; FetchComplete then asks the service
// for its last status and either activates the values before reporting or reports directly.
// GetValue is independent of that chain and reads whatever the service holds at that moment. The
// service is looked up anew at each stage, since the World may have changed between asynchronous
// answers.
RemoteConfigService* Service() {
    World* world = World::Current();
    return world ? world->GetService<RemoteConfigService>() : nullptr;
}
}  // namespace

void FireBaseRemoteConfig::FetchDataAsync(RemoteConfigFetchCallBack remoteConfigFetchCallBack) {
    Log::Info("Firebase: Fetching data...");
    Analytics::Analytics::Event("Firebase_FetchData");
    // The handler is stored before the service is looked up, so without a service it replaces the
    // earlier one but is not called.
    m_RemoteConfigFetchCallBack_ = std::move(remoteConfigFetchCallBack);
    RemoteConfigService* service = Service();
    if (!service) {
        Log::Warning("Firebase: no remote-configuration service; nothing is fetched");
        return;
    }
    // The callback holds a raw this, so it first tests this weak pointer, which expires when the
    // wrapper is destroyed.
    std::weak_ptr<bool> alive = alive_;
    service->FetchAsync(0, [this, alive](FetchOutcome outcome) {
        if (alive.lock()) FetchComplete(outcome);
    });
}

// The outcome only chooses a log line; the branch taken below depends on the status read from the
// service.
void FireBaseRemoteConfig::FetchComplete(FetchOutcome outcome) {
    Log::Info("Firebase: FetchComplete");
    if (outcome == FetchOutcome::Canceled) Log::Info("Firebase: Fetch canceled.");
    else if (outcome == FetchOutcome::Faulted) Log::Info("Firebase: Fetch encountered an error.");
    else Log::Info("Firebase: Fetch completed successfully!");
    RemoteConfigService* service = Service();
    if (!service) return;
    const LastFetchStatus status = service->GetLastFetchStatus();
    const std::string statusName = LastFetchStatusName(status);
    Log::Info("Firebase LastFetchStatus: " + statusName);
    // Index 2 also raises Firebase_FetchData_FetchComplete on its own, before the name with the
    // status. The fixed part with its underscores is 33 characters long, so the cut at 39 keeps at
    // most six characters of statusName.
    Analytics::Analytics::Event({"Firebase", "FetchData", "FetchComplete", statusName}, {2});
    switch (status) {
        case LastFetchStatus::Success: {
            std::weak_ptr<bool> alive = alive_;
            // Success is reported only after activation, so the handler can read the new values.
            // The handler is looked up when activation ends, so one stored in the meantime is the
            // one called.
            service->ActivateAsync([this, alive] {
                if (!alive.lock()) return;
                char when[64];
                RemoteConfigService* s = Service();
                std::snprintf(when, sizeof when, "%.1f s", s ? s->LastFetchTime() : 0.0);
                Log::Info(std::string("Firebase: Remote data loaded and ready (last fetch time ") + when + ").");
                if (m_RemoteConfigFetchCallBack_) m_RemoteConfigFetchCallBack_(LastFetchStatus::Success);
            });
            break;
        }
        case LastFetchStatus::Failure: {
            if (service->LastFailureReason() == FetchFailureReason::Throttled) {
                char until[64];
                std::snprintf(until, sizeof until, "%.1f s", service->ThrottledEndTime());
                Log::Info(std::string("Firebase: Fetch throttled until ") + until);
            } else if (service->LastFailureReason() == FetchFailureReason::Error) {
                Log::Info("Firebase: Fetch failed for unknown reason");
            }
            // Failure reaches the handler for every reason, including those that have no log line
            // above.
            if (m_RemoteConfigFetchCallBack_) m_RemoteConfigFetchCallBack_(LastFetchStatus::Failure);
            break;
        }
        case LastFetchStatus::Pending:
            Log::Info("Firebase: Latest Fetch call still pending.");
            if (m_RemoteConfigFetchCallBack_) m_RemoteConfigFetchCallBack_(LastFetchStatus::Pending);
            break;
    }
}

std::optional<std::string> FireBaseRemoteConfig::GetValue(const std::string& key,
                                                          const std::optional<std::string>& defaultValue) {
    // Index 1 raises Firebase_GetValue as well as the name with the key, of which the 39-character
    // cut leaves at most 21 characters.
    Analytics::Analytics::Event({"Firebase", "GetValue", key}, {1});
    m_Key_ = key;
    RemoteConfigService* service = Service();
    std::optional<std::string> value = service ? service->GetString(key) : std::nullopt;
    // An empty remote string counts as missing, so a key cannot be set to empty remotely. If
    // defaultValue is absent too, the result is absent.
    std::optional<std::string> result = value && !value->empty() ? value : defaultValue;
    Log::Info("Firebase: Fetching Data: " + result.value_or(""));
    return result;
}

}  // namespace VkSDK::RemoteConfig
