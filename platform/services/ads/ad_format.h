// AdFormat: the four kinds of advertisement an ad network serves, with their names for
// logs and settings.
#pragma once

#include <string_view>

namespace AdNetwork {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

constexpr std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "appOpen";
    }
    return "unknown";
}

constexpr int kAdFormatCount = 4;

}  // namespace AdNetwork
