// Simulated services: the settings of every simulated outside service, read from one file
// among the streaming assets (services.json), and the call that plugs them all, with the
// libcurl HTTP client, into a world. app/ and the benchmarks use it; tests add single services.
#pragma once

#include <string>

#include "platform/services/curl_http_client.h"
#include "platform/services/simulated_analytics_service.h"
#include "platform/services/simulated_android_bridge.h"
#include "platform/services/simulated_game_analytics_package.h"
#include "platform/services/simulated_remote_config_service.h"
#include "platform/services/simulated_review_service.h"
#include "platform/services/simulated_social_service.h"

struct SimulatedServicesSettings {
    SimulatedAnalyticsSettings analytics;
    SimulatedRemoteConfigSettings remoteConfig;
    SimulatedSocialSettings social;
    SimulatedGameAnalyticsSettings gameAnalytics;
    SimulatedReviewSettings review;
    SimulatedAndroidSettings android;
    CurlHttpSettings http;

    // Reads the settings text; a member that is missing keeps its default, one of the wrong
    // type or value is logged once with its path and keeps its default too.
    static SimulatedServicesSettings Parse(const std::string& text, const std::string& file);
    // Reads a file; a missing file gives the defaults (one info line), a malformed one the
    // defaults with a warning.
    static SimulatedServicesSettings Load(const std::string& path);
};

// Adds the analytics, remote-configuration, social, game-analytics, attribution, review and
// Android-bridge stand-ins and the libcurl HTTP client to `world`.
void AddSimulatedServices(World& world, const SimulatedServicesSettings& settings);
