// AdError: why the ad network refused a load or could not show an ad: a numeric code,
// the domain that raised it and a message. Plain value; safe to copy across threads.
#pragma once

#include <string>

namespace AdNetwork {

struct AdError {
    // Load errors.
    static constexpr int kInternalError = 0;
    static constexpr int kInvalidRequest = 1;
    static constexpr int kNetworkError = 2;
    static constexpr int kNoFill = 3;
    // Show errors.
    static constexpr int kAdReused = 4;
    static constexpr int kAdNotReady = 5;
    static constexpr int kAnotherAdShowing = 6;
    static constexpr int kAppNotInForeground = 7;

    int code = kInternalError;
    std::string domain = "sim.ads";
    std::string message;

    // The text form a log line carries: code, domain and message.
    std::string ToString() const;
};

}  // namespace AdNetwork
