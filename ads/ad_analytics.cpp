// The ad layer's analytics helpers.
#include "ads/ad_analytics.h"

#include <cstdio>

#include "ads/ad_base.h"
#include "sdk/analytics/analytics.h"

namespace VkSDK::Ad {
namespace {

// The step and call-back events share this body and differ only in where the name comes from. The
// placement is read from the unit here, so a caller must set it before raising.
void RaiseUnitParts(const IAd& unit, const char* step) {
    VkSDK::Analytics::Analytics::Event({VkSDK::Name(VkSDK::EventType::AD), ADTypeName(unit.ADType()), step,
                                        "Id_" + std::to_string(unit.Id()), unit.AdPos()},
                                       {2, 3});
}

}  // namespace

void RaiseUnitStep(const IAd& unit, VkSDK::AdState step) { RaiseUnitParts(unit, VkSDK::Name(step)); }

void RaiseUnitEvent(const IAd& unit, VkSDK::OnAdState event) { RaiseUnitParts(unit, VkSDK::Name(event)); }

void RaiseLoadFailure(const IAd& unit, const std::string& code, const std::string& message) {
    // A one-character string: the second element is the terminating zero at which
    // std::string(letter) stops.
    const char letter[2] = {ADTypeName(unit.ADType())[0], 0};
    VkSDK::Analytics::Analytics::Event({VkSDK::Name(VkSDK::EventType::AD), std::string(letter), "FL",
                                        "Id_" + std::to_string(unit.Id()), code, AdBase::EventString(message)},
                                       {2, 3, 4});
}

void RaiseShowFailure(const IAd& unit, const std::string& code) {
    VkSDK::Analytics::Analytics::Event(
        {VkSDK::Name(VkSDK::EventType::AD), ADTypeName(unit.ADType()), VkSDK::Name(VkSDK::OnAdState::OnAdFailedToShow),
         "Id_" + std::to_string(unit.Id()), code},
        {2, 3});
}

std::string SecondsText(float seconds) {
    char text[32];
    // "%g" keeps up to six significant digits and drops trailing zeros, so very large values turn
    // to exponent form: 1000000 gives "1e+06". The buffer has room for the longest such text.
    std::snprintf(text, sizeof text, "%g", double(seconds));
    return text;
}

}  // namespace VkSDK::Ad
