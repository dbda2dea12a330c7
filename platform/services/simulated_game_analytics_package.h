// SimulatedGameAnalyticsPackage: our stand-in for the game-analytics package: it records that
// it was initialised (and with which build) and answers the tracking question as configured.
#pragma once

#include "platform/services/game_analytics_package.h"
#include "platform/services/real_time_replies.h"

struct SimulatedGameAnalyticsSettings {
    TrackingAuthorization trackingAnswer = TrackingAuthorization::NotDetermined;
    double answerDelaySeconds = 0.1;
};

class SimulatedGameAnalyticsPackage : public GameAnalyticsPackage {
public:
    SimulatedGameAnalyticsPackage(World& world, SimulatedGameAnalyticsSettings settings = {});

    void Initialize(const GameAnalyticsSettings& settings) override;
    bool IsInitialized() const override { return initializeCalls_ > 0; }
    void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> answer) override;
    void OnPlatformEvents(World& /*world*/) override { replies_.RunDue(); }

    int InitializeCalls() const { return initializeCalls_; }
    const GameAnalyticsSettings& LastSettings() const { return last_; }

private:
    SimulatedGameAnalyticsSettings settings_;
    RealTimeReplies replies_;
    int initializeCalls_ = 0;
    GameAnalyticsSettings last_;
};
