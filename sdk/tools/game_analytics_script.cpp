// GameAnalyticsScript: initialising the game-analytics package.
#include "sdk/tools/game_analytics_script.h"

#include "platform/core/world.h"

namespace VkSDK {

void GameAnalyticsScript::Start() {
    // No platform this game runs on asks for tracking authorisation first.
    Initialize();
}

void GameAnalyticsScript::Initialize() {
    World* world = GetWorld();
    auto* package = world ? world->GetService<GameAnalyticsPackage>() : nullptr;
    if (!package) return;
    GameAnalyticsSettings settings;
    if (auto* holder = world->FindObjectOfType<GameAnalyticsSettingsHolder>()) {
        settings.build = holder->build;
        settings.infoLog = holder->infoLog;
    }
    package->Initialize(settings);
}

}  // namespace VkSDK
