// The name parts of analytics events (namespace VkSDK): each value's name, written exactly as
// here, is one part of an event name ("InitSDK" + "InitFirebase" + "Available" raises
// InitSDK_InitFirebase_Available). Name() gives the text of any value.
#pragma once

namespace VkSDK {

enum class EventType { InitSDK = 0, AD = 1, Firebase = 3, SelfAds = 4, FireMgr = 5, HttpDownload = 6, Other = 7 };
enum class InitSDKEnum {
    All = 0,
    InitAppConfig = 1,
    InitSelfAds = 2,
    InitFirebase = 3,
    InitADMgr = 5,
    InitSDKFirst = 6,
    InitSecondAds = 7,  // the start-up of a second ad network; nothing raises it
};
enum class FirebaseEnum { FetchData = 0, GetValue = 1, FetchComplete = 2 };
enum class SelfAdsEnum {
    ShowSelfAd = 0,
    ShowMoreSelfAd = 1,
    UpdateRemoteSelfAdsXMLData = 2,
    GetSelfAdsXMLDataVersion = 3,
    ParsingXMLData = 4,
    DownloadRemoteData = 5,
    ShowSelfAdReward = 6,
    ShowSelfFullAd = 7,
    ShowSelfFullCenterAd = 8,
    ShowBannerSelfAdCanvas = 9,
    ShowSelfAdBanner = 10,
    ShowSelfAdIcon = 11,
    Click = 12,
};
enum class HttpDownloadEnum { Success = 0, Failed = 1 };
enum class FireMgrEnum { ReadFile = 0, SaveFile = 1 };
enum class OtherEnum { Download = 0, ShareOther = 1, Rate = 2 };
enum class Result { Success = 0, Failed = 1, TimeOut = 2, ConfigFileIsNull = 3 };
enum class OnAdState {
    OnAdLoaded = 0,
    OnAdFailedToLoad = 1,
    OnAdOpening = 2,
    OnAdClosed = 3,
    OnPaidEvent = 4,
    OnAdFailedToShow = 5,
    OnAdDidRecordImpression = 6,
    OnUserEarnedReward = 7,
    OnAdClick = 8,
};
// The ad layer's step names (not the unit lifecycle VkSDK::Ad::AdState).
enum class AdState {
    Create = 0,
    RequestAd = 1,
    TriggerShow = 2,
    Show = 3,
    Hide = 4,
    RequestAdTimeOut = 5,
    CanRequestAd = 6,
    LoadAds = 7,
    Locate = 8,
    IsEUAccpetPAds = 9,
};

const char* Name(EventType value);
const char* Name(InitSDKEnum value);
const char* Name(FirebaseEnum value);
const char* Name(SelfAdsEnum value);
const char* Name(HttpDownloadEnum value);
const char* Name(FireMgrEnum value);
const char* Name(OtherEnum value);
const char* Name(Result value);
const char* Name(OnAdState value);
const char* Name(AdState value);

}  // namespace VkSDK
