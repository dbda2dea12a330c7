// GameAnalyticsScript: the game-analytics package's starter (namespace VkSDK), added to the
// SDK's object at start-up. On its first frame it initialises the package with the settings of
// the "GameAnalytics" resource object; on platforms that ask for tracking authorisation first,
// each of the four answers initialises it as well.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/services/game_analytics_package.h"
#include "sdk/tools/game_analytics_settings_holder.h"

namespace VkSDK {

class GameAnalyticsScript : public Behaviour {
public:
    void Start() override;

    void GameAnalyticsATTListenerNotDetermined() { Initialize(); }
    void GameAnalyticsATTListenerRestricted() { Initialize(); }
    void GameAnalyticsATTListenerDenied() { Initialize(); }
    void GameAnalyticsATTListenerAuthorized() { Initialize(); }

private:
    void Initialize();
};

}  // namespace VkSDK
