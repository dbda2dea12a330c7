// SDKConfigImp: the game's configuration record: its own page address, application and unit
// ids and package id, no banner shown on load, a medium-rectangle banner at the top and no
// rewarded reload after a close. ConfigSelfAds lists the maker's other games for the
// cross-promotion test views.
#pragma once

#include <array>
#include <string_view>

#include "sdk/config/sdk_config.h"

class SDKConfigImp : public VkSDK::Config::SDKConfig {
public:
    SDKConfigImp();

    static constexpr std::array<std::string_view, 5> ConfigSelfAds{"com.sortiegames.rooftop",
                                                                   "com.sortiegames.tankline", "com.sortiegames.harbor",
                                                                   "com.sortiegames.skyrace", "com.sortiegames.blocks"};
};
