// SimulatedSocialService: our stand-in for the social SDK. Init answers after a delay in real
// seconds and succeeds or fails as configured; activations and app events are counted and
// logged with the "Social: " prefix (the client token never is). Tests can make it cover and
// uncover the game. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/services/real_time_replies.h"
#include "platform/services/social_service.h"

struct SimulatedSocialSettings {
    double initDelaySeconds = 0.2;
    bool initSucceeds = true;
    bool loggerAvailable = true;
};

class SimulatedSocialService : public SocialService {
public:
    SimulatedSocialService(World& world, SimulatedSocialSettings settings = {});

    bool IsInitialized() const override { return initialized_; }
    void Init(const SocialSettings& settings, const std::string& locale, std::function<void(bool)> onVisibility,
              std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    bool CreateAppEventsLogger(std::string& error) override;
    void LogAppEvent(const std::string& name) override;
    void OnPlatformEvents(World& world) override;

    SimulatedSocialSettings& Settings() { return settings_; }
    // Covers (false) or uncovers (true) the game, as the SDK's own screens do.
    void SimulateGameVisibility(bool isGameShown);
    int InitCalls() const { return initCalls_; }
    int Activations() const { return activations_; }
    const std::string& Locale() const { return locale_; }
    bool HadClientToken() const { return hadClientToken_; }
    const std::vector<std::string>& AppEvents() const { return appEvents_; }

private:
    SimulatedSocialSettings settings_;
    RealTimeReplies replies_;
    bool initialized_ = false;
    bool hasLogger_ = false;
    bool hadClientToken_ = false;
    int initCalls_ = 0;
    int activations_ = 0;
    std::string locale_;
    std::function<void(bool)> onVisibility_;
    std::vector<std::string> appEvents_;
};
