// SimulatedGameAnalyticsPackage implementation.
#include "platform/services/simulated_game_analytics_package.h"

#include "platform/core/log.h"

// Counts initialisations, keeps the settings of the latest one, and answers tracking questions
// through a delayed reply that OnPlatformEvents runs.
SimulatedGameAnalyticsPackage::SimulatedGameAnalyticsPackage(World& world, SimulatedGameAnalyticsSettings settings)
    : settings_(settings), replies_(world) {}

void SimulatedGameAnalyticsPackage::Initialize(const GameAnalyticsSettings& settings) {
    ++initializeCalls_;
    last_ = settings;
    if (settings.infoLog) Log::Info("GameAnalytics package: initialised, build " + settings.build);
}

void SimulatedGameAnalyticsPackage::RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> answer) {
    // Copied out now, so the delayed reply carries its own value and needs nothing from this
    // object.
    const TrackingAuthorization value = settings_.trackingAnswer;
    replies_.Schedule(settings_.answerDelaySeconds, [answer = std::move(answer), value] {
        if (answer) answer(value);
    });
}
