// RemoteConfigService: the outside remote-configuration service: fetch with a cache age,
// activate the fetched values, read a string value by key, and the state of the last fetch.
// Answers arrive later on the main thread. Found with World::GetService<RemoteConfigService>().
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/engine_service.h"

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
const char* LastFetchStatusName(LastFetchStatus status);

// How the fetch operation itself ended (separate from the fetch status the service records).
enum class FetchOutcome { Completed, Faulted, Canceled };

class RemoteConfigService : public EngineService {
public:
    const char* ServiceName() const override { return "remote configuration"; }

    // Fetches from the server unless the cached values are younger than cacheAgeSeconds; `done`
    // runs once on the main thread.
    virtual void FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) = 0;
    // Makes the fetched values the active ones; `done` runs once on the main thread.
    virtual void ActivateAsync(std::function<void()> done) = 0;
    // The active value of a key; nullopt when the key has none.
    virtual std::optional<std::string> GetString(const std::string& key) const = 0;

    virtual LastFetchStatus GetLastFetchStatus() const = 0;
    virtual FetchFailureReason LastFailureReason() const = 0;
    // Real seconds since start: when throttling ends, and when the last successful fetch was.
    virtual double ThrottledEndTime() const = 0;
    virtual double LastFetchTime() const = 0;
};
