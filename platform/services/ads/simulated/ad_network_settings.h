// NetworkSettings: how the simulated ad network behaves: start-up delay, per-format load delays,
// fill, error and show-failure rates, how long each full-screen format stays up, how often the
// player leaves a rewarded ad early, revenue per impression and the random seed. Read from
// assets/StreamingAssets/ad_network.json; a missing or malformed file or member is logged once
// and the default kept.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/services/ads/simulated/ad_types.h"

namespace SimAds {

struct FormatSettings {
    float loadDelaySeconds = 1.0f;        // least time a load takes (real seconds)
    float loadDelayJitterSeconds = 1.0f;  // plus a random share of this
    // Of all loads, loadErrorRate fail with one of the load errors; of the rest, fillRate
    // deliver an ad and the others answer "no fill".
    float loadErrorRate = 0.05f;
    float fillRate = 0.9f;
    float showErrorRate = 0.0f;    // shows that fail with one of the show errors
    float displaySeconds = 5.0f;   // full-screen formats: how long the ad stays up
    int64_t revenueMicros = 1000;  // paid event per impression
};

struct NetworkSettings {
    float startDelaySeconds = 1.0f;
    bool neverStarts = false;              // the start-up completion never arrives
    float closeButtonDelaySeconds = 1.0f;  // interstitial and app-open: close button appears after
    float rewardedEarlyCloseRate = 0.0f;   // rewarded shows the player leaves before the reward
    uint32_t seed = 0;                     // 0: a new seed every run
    std::vector<AdError> loadErrors;       // drawn for load errors (other than no fill)
    std::vector<AdError> showErrors;       // drawn for show failures
    std::array<FormatSettings, kAdFormatCount> formats{};

    FormatSettings& For(AdFormat f) { return formats[static_cast<size_t>(f)]; }
    const FormatSettings& For(AdFormat f) const { return formats[static_cast<size_t>(f)]; }

    // The built-in behaviour: quick start, mostly filled loads, a few errors.
    static NetworkSettings Defaults();
    // Members missing from the object keep their defaults; wrong types are logged with `source`.
    static NetworkSettings FromJson(const nlohmann::json& json, const std::string& source);
    // Reads a settings file; a missing or unreadable file gives the defaults, logged once.
    static NetworkSettings LoadFile(const std::string& path);
    // The game's file among the streaming assets.
    static std::string DefaultPath();
};

}  // namespace SimAds
