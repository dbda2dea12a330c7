// GameAnalyticsPackage: the outside game-analytics package: initialise it, and (where the
// platform asks for it) request the user's tracking authorisation first. Found with
// World::GetService<GameAnalyticsPackage>(); main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/core/engine_service.h"

enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

// The package's settings, authored on the "GameAnalytics" resource object.
struct GameAnalyticsSettings {
    std::string build;
    bool infoLog = false;
};

class GameAnalyticsPackage : public EngineService {
public:
    const char* ServiceName() const override { return "game analytics"; }

    virtual void Initialize(const GameAnalyticsSettings& settings) = 0;
    virtual bool IsInitialized() const = 0;
    // Asks the user; `answer` runs once, later, on the main thread.
    virtual void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> answer) = 0;
};
