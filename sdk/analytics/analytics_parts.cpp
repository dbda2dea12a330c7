// Names of the analytics name parts: one table per enum, looked up by value.
#include "sdk/analytics/analytics_parts.h"

#include <initializer_list>
#include <utility>

namespace VkSDK {

namespace {
// Turns enum values into the text used in event names. Each Name overload passes its value and a
// table of pairs to one shared template, which scans for an equal value and returns the text
// beside it. The argument's enum type picks the overload, so equal numbers in different enums
// cannot be confused. There is no shared state, and the returned pointers refer to string
// literals, so callers may keep them and must not free them.
template <class E>
const char* Lookup(E value, std::initializer_list<std::pair<E, const char*>> table) {
    // The scan compares values and never uses them as an index, so the order of table rows does
    // not matter and gaps in an enum's numbering need no filler rows.
    for (const auto& [v, name] : table)
        if (v == value) return name;
    // A value without a row gives an empty string, not null. The compiler does not report a
    // missing row, so a new enumerator needs its own entry in the matching table.
    return "";
}
}  // namespace

// The numbering of EventType skips 2: Firebase is 3 but sits in the third row. Reading the table
// by position would give "SelfAds" for it.
const char* Name(EventType v) {
    using E = EventType;
    return Lookup(v, {{E::InitSDK, "InitSDK"},
                      {E::AD, "AD"},
                      {E::Firebase, "Firebase"},
                      {E::SelfAds, "SelfAds"},
                      {E::FireMgr, "FireMgr"},
                      {E::HttpDownload, "HttpDownload"},
                      {E::Other, "Other"}});
}

// InitSDKEnum has no value 4, so InitADMgr, which is 5, is found by comparison in the fifth row.
const char* Name(InitSDKEnum v) {
    using E = InitSDKEnum;
    return Lookup(v, {{E::All, "All"},
                      {E::InitAppConfig, "InitAppConfig"},
                      {E::InitSelfAds, "InitSelfAds"},
                      {E::InitFirebase, "InitFirebase"},
                      {E::InitADMgr, "InitADMgr"},
                      {E::InitSDKFirst, "InitSDKFirst"},
                      {E::InitSecondAds, "InitSecondAds"}});
}

const char* Name(FirebaseEnum v) {
    using E = FirebaseEnum;
    return Lookup(v, {{E::FetchData, "FetchData"}, {E::GetValue, "GetValue"}, {E::FetchComplete, "FetchComplete"}});
}

const char* Name(SelfAdsEnum v) {
    using E = SelfAdsEnum;
    return Lookup(v, {{E::ShowSelfAd, "ShowSelfAd"},
                      {E::ShowMoreSelfAd, "ShowMoreSelfAd"},
                      {E::UpdateRemoteSelfAdsXMLData, "UpdateRemoteSelfAdsXMLData"},
                      {E::GetSelfAdsXMLDataVersion, "GetSelfAdsXMLDataVersion"},
                      {E::ParsingXMLData, "ParsingXMLData"},
                      {E::DownloadRemoteData, "DownloadRemoteData"},
                      {E::ShowSelfAdReward, "ShowSelfAdReward"},
                      {E::ShowSelfFullAd, "ShowSelfFullAd"},
                      {E::ShowSelfFullCenterAd, "ShowSelfFullCenterAd"},
                      {E::ShowBannerSelfAdCanvas, "ShowBannerSelfAdCanvas"},
                      {E::ShowSelfAdBanner, "ShowSelfAdBanner"},
                      {E::ShowSelfAdIcon, "ShowSelfAdIcon"},
                      {E::Click, "Click"}});
}

// Success and Failed also exist in Result with the same texts. An event name built from them shows
// which enum was meant only through the parts before it.
const char* Name(HttpDownloadEnum v) {
    return Lookup(v, {{HttpDownloadEnum::Success, "Success"}, {HttpDownloadEnum::Failed, "Failed"}});
}

const char* Name(FireMgrEnum v) {
    return Lookup(v, {{FireMgrEnum::ReadFile, "ReadFile"}, {FireMgrEnum::SaveFile, "SaveFile"}});
}

const char* Name(OtherEnum v) {
    return Lookup(
        v, {{OtherEnum::Download, "Download"}, {OtherEnum::ShareOther, "ShareOther"}, {OtherEnum::Rate, "Rate"}});
}

const char* Name(Result v) {
    return Lookup(v, {{Result::Success, "Success"},
                      {Result::Failed, "Failed"},
                      {Result::TimeOut, "TimeOut"},
                      {Result::ConfigFileIsNull, "ConfigFileIsNull"}});
}

const char* Name(OnAdState v) {
    using E = OnAdState;
    return Lookup(v, {{E::OnAdLoaded, "OnAdLoaded"},
                      {E::OnAdFailedToLoad, "OnAdFailedToLoad"},
                      {E::OnAdOpening, "OnAdOpening"},
                      {E::OnAdClosed, "OnAdClosed"},
                      {E::OnPaidEvent, "OnPaidEvent"},
                      {E::OnAdFailedToShow, "OnAdFailedToShow"},
                      {E::OnAdDidRecordImpression, "OnAdDidRecordImpression"},
                      {E::OnUserEarnedReward, "OnUserEarnedReward"},
                      {E::OnAdClick, "OnAdClick"}});
}

// These texts become parts of event names, so changing a string here changes the reported name
// even when the enumerator stays the same.
const char* Name(AdState v) {
    using E = AdState;
    return Lookup(v, {{E::Create, "Create"},
                      {E::RequestAd, "RequestAd"},
                      {E::TriggerShow, "TriggerShow"},
                      {E::Show, "Show"},
                      {E::Hide, "Hide"},
                      {E::RequestAdTimeOut, "RequestAdTimeOut"},
                      {E::CanRequestAd, "CanRequestAd"},
                      {E::LoadAds, "LoadAds"},
                      {E::Locate, "Locate"},
                      {E::IsEUAccpetPAds, "IsEUAccpetPAds"}});
}

}  // namespace VkSDK
