// SimulatedSocialService implementation.
#include "platform/services/simulated_social_service.h"

#include "platform/core/log.h"

// Start-up is a delayed reply run by OnPlatformEvents, while the logger and activation calls act
// at once. The visibility callback given to Init is kept for SimulateGameVisibility to call.
SimulatedSocialService::SimulatedSocialService(World& world, SimulatedSocialSettings settings)
    : settings_(settings), replies_(world) {}

void SimulatedSocialService::Init(const SocialSettings& settings, const std::string& locale,
                                  std::function<void(bool)> onVisibility, std::function<void()> onInitComplete) {
    ++initCalls_;
    locale_ = locale;
    // Only the fact that a token was given is kept, not the token.
    hadClientToken_ = !settings.clientToken.empty();
    onVisibility_ = std::move(onVisibility);
    replies_.Schedule(settings_.initDelaySeconds, [this, done = std::move(onInitComplete)] {
        // Set before the callback, which learns the outcome from IsInitialized because it receives
        // no result itself.
        initialized_ = settings_.initSucceeds;
        if (done) done();
    });
}

void SimulatedSocialService::ActivateApp() {
    ++activations_;
    Log::Info("Social: application activated");
}

bool SimulatedSocialService::CreateAppEventsLogger(std::string& error) {
    // Each call decides anew, so a failed one also takes away an earlier logger, and LogAppEvent
    // then drops its events.
    hasLogger_ = settings_.loggerAvailable;
    if (!hasLogger_) error = "no current activity to attach the app-events logger to";
    return hasLogger_;
}

void SimulatedSocialService::LogAppEvent(const std::string& name) {
    if (hasLogger_) appEvents_.push_back(name);
}

void SimulatedSocialService::SimulateGameVisibility(bool isGameShown) {
    if (onVisibility_) onVisibility_(isGameShown);
}

void SimulatedSocialService::OnPlatformEvents(World&) { replies_.RunDue(); }
