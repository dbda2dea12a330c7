// SocialService: the outside social SDK: start-up with its settings record, the "application
// activated" call, the game-visibility hook it calls when it covers or uncovers the game, and
// its app-events logger. Found with World::GetService<SocialService>(); main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/core/engine_service.h"

// The social SDK's settings. The client token is a secret: it is never logged.
struct SocialSettings {
    std::string appId;
    std::string clientToken;
    bool cookie = true;
    bool logging = true;
    bool status = true;
    bool xfbml = false;
    bool frictionlessRequests = true;
};

class SocialService : public EngineService {
public:
    const char* ServiceName() const override { return "social"; }

    virtual bool IsInitialized() const = 0;
    // Starts the SDK. `onVisibility(isGameShown)` runs whenever it hides or shows the game;
    // `onInitComplete` runs once, later, on the main thread, whether or not the start worked.
    virtual void Init(const SocialSettings& settings, const std::string& locale,
                      std::function<void(bool isGameShown)> onVisibility, std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    // The app-events logger of the current activity: false (with `error`) when it cannot be made.
    virtual bool CreateAppEventsLogger(std::string& error) = 0;
    // Logs one app event through the logger made above (nothing without one).
    virtual void LogAppEvent(const std::string& name) = 0;
};
