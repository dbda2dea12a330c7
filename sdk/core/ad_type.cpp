// Names of the advertisement formats.
#include "sdk/core/ad_type.h"

namespace VkSDK::Ad {

// Turns a format into its name as a string literal; a value outside the four enumerators gives
// "Banner", so the result is never null.
const char* ADTypeName(ADType type) {
    switch (type) {
        case ADType::Banner:
            return "Banner";
        case ADType::Itt:
            return "Itt";
        case ADType::Reward:
            return "Reward";
        case ADType::OpenAd:
            return "OpenAd";
    }
    return "Banner";
}

}  // namespace VkSDK::Ad
