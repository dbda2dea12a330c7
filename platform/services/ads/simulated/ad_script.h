// Scripted answers: tests (and the SDK's test screens) queue what the next start-up, load or
// show of a format does, overriding the settings' random draws. Scripts of one format are used
// first in, first out, one per request.
#pragma once

#include <optional>

#include "platform/services/ads/simulated/ad_types.h"

namespace SimAds {

struct InitScript {
    float delaySeconds = 0;
    bool completes = true;  // false: the completion never arrives
};

enum class LoadOutcome {
    Fill,          // an ad is delivered
    NoFill,        // load error kNoFill
    Error,         // load error `error`
    Nothing,       // the completion carries neither an ad nor an error
    NeverAnswers,  // the completion never arrives
};

struct LoadScript {
    LoadOutcome outcome = LoadOutcome::Fill;
    std::optional<float> delaySeconds;  // empty: the format's settings
    AdError error;                      // for LoadOutcome::Error
};

struct ShowScript {
    std::optional<AdError> error;            // the show fails with it
    std::optional<float> displaySeconds;     // how long the ad stays up; empty: settings
    std::optional<float> closeAfterSeconds;  // the player closes it this early (rewarded: no reward)
    bool recordImpression = true;
};

}  // namespace SimAds
