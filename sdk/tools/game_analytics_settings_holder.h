// GameAnalyticsSettingsHolder: the settings component of the "GameAnalytics" resource object
// (namespace VkSDK): what the game-analytics package is initialised with. Authored content;
// it holds no keys.
#pragma once

#include <string>

#include "platform/core/behaviour.h"

namespace VkSDK {

class GameAnalyticsSettingsHolder : public Behaviour {
public:
    std::string build = "1.0.0";
    bool infoLog = false;
};

}  // namespace VkSDK
