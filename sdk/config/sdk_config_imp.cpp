// SDKConfigImp: the game's values.
#include "sdk/config/sdk_config_imp.h"

// Overwrites the defaults that the SDKConfig base constructor has already set up by the time this
// body runs. Only slot 0 of each unit id array is written, so further slots keep their base
// values.
SDKConfigImp::SDKConfigImp() {
    using namespace VkSDK::Config;
    Url_Privacy = "https://sortie-games.example/";
    ServiceLink = "https://sortie-games.example/";
    r.Appid = "sim-app-5502317790";
    r.BannerID[0] = "sim-unit/5502317790/banner";
    r.InterstitialAdID[0] = "sim-unit/5502317790/interstitial";
    r.RewardedAdID[0] = "sim-unit/5502317790/rewarded";
    IsBannerLoadedShow = false;
    IsBannerLoadedShow_2 = false;
    BannerSize = AdBannerSize::MediumRectangle;
    BannerAdPosition = AdBannerPosition::Top;
    IsLoadReward_AtStartGame = true;
    IsLoadReward_AtClose = false;
    r.PackageName = "com.sortie.game";
}
