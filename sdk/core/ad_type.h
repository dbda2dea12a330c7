// ADType: the advertisement format of a unit or manager (namespace VkSDK::Ad). Its value names
// are the second part of every "AD_" analytics name and appear in the ad layer's log lines.
#pragma once

namespace VkSDK::Ad {

enum class ADType { Banner = 0, Itt = 1, Reward = 2, OpenAd = 3 };

const char* ADTypeName(ADType type);

}  // namespace VkSDK::Ad
