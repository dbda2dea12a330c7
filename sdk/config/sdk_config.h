// SDKConfig: the configuration record of the SDK and the ad layer (namespace VkSDK::Config):
// every ad-unit id as a release and a test value, the switches and load timings the ad layer
// builds its managers from, the privacy and terms pages and the own package id. The game's
// subclass SDKConfigImp changes single values in its constructor; IsTest (set once at start-up
// from "appConfig.json") picks which id of each pair the composite getters return.
// One shared record (Instance); main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "sdk/config/ad_display_settings.h"

namespace VkSDK::Config {

// One set of ad-unit ids: the release set or the test set.
struct AdIds {
    std::string Appid;
    std::array<std::string, 6> BannerID;   // BannerID1 .. BannerID6
    std::array<std::string, 3> BannerID2;  // BannerID2_1 .. BannerID2_3
    std::string OpenAdID1;
    std::array<std::string, 10> InterstitialAdID;  // InterstitialAdID1 .. 10
    std::array<std::string, 10> RewardedAdID;      // RewardedAdID1 .. 10
    // The second ad network's game id and its interstitial and rewarded placements.
    std::string SecondAdsGameId;
    std::string SecondAdsInterstitialId;
    std::string SecondAdsRewardedId;
    // Pseudo unit ids: a unit with one of these ids is a cross-promotion unit.
    std::string SelfAds_BannerID = "SelfAd_Banner";
    std::string SelfAds_InterstitialAdID = "SelfAd_Inters";
    std::string SelfAds_RewardAdID = "SelfAd_Reward";
    std::string PackageName;
};

class SDKConfig {
public:
    SDKConfig();
    virtual ~SDKConfig() = default;

    // The shared record, an SDKConfigImp made on first use.
    static std::shared_ptr<SDKConfig> Instance();
    // Replaces the shared record by a new SDKConfigImp (every value back to its default).
    static void Reset();
    // Drops the shared record; the next Instance makes a new one (tests).
    static void ResetProcessState();

    // --- general ---------------------------------------------------------------------------
    bool IsTest = false;
    std::string Url_Privacy = "https://sortie-games.example/privacy";
    std::string ServiceLink = "https://sortie-games.example/terms";
    ScreenOrientation AppOpenScreenOrientation = ScreenOrientation::LandscapeLeft;

    // --- ad-unit ids ---------------------------------------------------------------------
    AdIds r;                // release values (r_BannerID1 is r.BannerID[0])
    AdIds t;                // test values
    std::string r_OpenAd0;  // release only; no composite getter

    // --- switches and timings (seconds) ---------------------------------------------------
    bool SecondAdsEnabled = false;
    bool IsBannerLoadedShow = true;
    bool IsBannerLoadedShow_2 = false;
    AdBannerSize BannerSize = AdBannerSize::Banner;
    AdBannerSize BannerSize_2 = AdBannerSize::MediumRectangle;
    AdBannerPosition BannerAdPosition = AdBannerPosition::Bottom;
    AdBannerPosition BannerAdPosition_2 = AdBannerPosition::Top;
    bool IsLoadReward_AtStartGame = true;
    bool IsLoadReward_AtClose = true;
    bool IsLoadBanner_AtStartGame = true;
    bool IsLoadBanner_AtStartGame_2 = true;
    bool IsLoadInterstitial_AtStartGame = true;
    bool IsLoadInterstitial_AtClose = true;
    float Banner_LoadAd_Time = 20;
    float Banner_2_LoadAd_Time = -1;
    float Interstitial_LoadAd_Time = 20;
    float Reward_LoadAd_Time = 20;
    float AppOpen_LoadAd_Time = 30;
    ScreenOrientation OpenAdScreenOrientation = ScreenOrientation::LandscapeLeft;
    // The mediation network's key: read from the keys file (sdk_keys.json), never logged.
    std::string ApplovinKey;
    // Keys of two more outside services; empty in this build.
    std::string PangleAppId;
    std::string AppsFlyerDevKey;

    // --- composite getters: the test value when IsTest, else the release value -------------
    const AdIds& Ids() const { return IsTest ? t : r; }
    const std::string& AppID() const { return Ids().Appid; }
    // 1-based like the ids' names (BannerID(1) is BannerID1); out of range gives "".
    const std::string& BannerID(int n) const;
    const std::string& BannerID2(int n) const;
    const std::string& InterstitialAdID(int n) const;
    const std::string& RewardedAdID(int n) const;
    const std::string& OpenAdID1() const { return Ids().OpenAdID1; }
    const std::string& SecondAdsGameId() const { return Ids().SecondAdsGameId; }
    const std::string& SecondAdsInterstitialId() const { return Ids().SecondAdsInterstitialId; }
    const std::string& SecondAdsRewardedId() const { return Ids().SecondAdsRewardedId; }
    const std::string& SelfAds_BannerID() const { return Ids().SelfAds_BannerID; }
    const std::string& SelfAds_InterstitialAdID() const { return Ids().SelfAds_InterstitialAdID; }
    const std::string& SelfAds_RewardedAdID() const { return Ids().SelfAds_RewardAdID; }
    const std::string& PackageName() const { return Ids().PackageName; }
};

}  // namespace VkSDK::Config
