// SelfAdsUnit: the queued call-back steps.
#include "ads/self_ads_unit.h"

#include "ads/unit_dispatch.h"
#include "platform/core/log.h"
#include "sdk/analytics/analytics.h"

namespace VkSDK::Ad::SelfAds {

// Gives the cross-promotion units their call-backs as queued steps, each of which sends an
// analytics event and then calls a report method on the unit. Derived units choose the log text,
// event part and report for PostStep; the two failure steps are fixed and write no log line here.
SelfAdsUnit::SelfAdsUnit(VkSDK::Ad::ADType type, int id, std::string adUnitId, bool isNpa)
    : AdBase(id, std::move(adUnitId), isNpa, nullptr), aDType_(type) {}

// shared_from_this needs a unit already owned by a shared_ptr, so no step can be posted from a
// constructor.
void SelfAdsUnit::Post(std::function<void(SelfAdsUnit&)> step) {
    PostToUnit<SelfAdsUnit>(std::static_pointer_cast<SelfAdsUnit>(shared_from_this()), std::move(step));
}

void SelfAdsUnit::PostStep(const char* logText, VkSDK::OnAdState part, Report report) {
    // Only the pointer to the log text is captured, so the text must outlive the queue, as a
    // string literal does.
    Post([logText, part, report](SelfAdsUnit& unit) {
        if (logText) Log::Info(logText + std::to_string(unit.Id()));
        Analytics::Analytics::Event({VkSDK::Name(VkSDK::EventType::AD), ADTypeName(unit.ADType()), VkSDK::Name(part),
                                     "Id_" + std::to_string(unit.Id()), unit.AdPos()},
                                    {2, 3});
        (unit.*report)();
    });
}

void SelfAdsUnit::PostLoadFailed() {
    Post([](SelfAdsUnit& unit) {
        // Only the first letter of the type name is sent, so a name beginning with R gives "R".
        const char letter[2] = {ADTypeName(unit.ADType())[0], 0};
        Analytics::Analytics::Event(
            {VkSDK::Name(VkSDK::EventType::AD), std::string(letter), "FL", "Id_" + std::to_string(unit.Id())}, {2});
        unit.ReportFailedToLoad();
    });
}

void SelfAdsUnit::PostFailedToShow() {
    Post([](SelfAdsUnit& unit) {
        Analytics::Analytics::Event(
            {VkSDK::Name(VkSDK::EventType::AD), ADTypeName(unit.ADType()),
             VkSDK::Name(VkSDK::OnAdState::OnAdFailedToShow), "Id_" + std::to_string(unit.Id())},
            {2});
        unit.ReportFailedShow();
    });
}

}  // namespace VkSDK::Ad::SelfAds
