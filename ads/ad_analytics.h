// The ad layer's analytics and log text helpers (namespace VkSDK::Ad): the unit parts of a step
// ("AD", the format, the step, "Id_" + id, the placement, raising the first three, the first four
// and all five), the "True"/"False" texts and the full-width comma that several log lines carry
// before "ADType: ". Main thread only.
#pragma once

#include <string>

#include "sdk/analytics/analytics_parts.h"
#include "sdk/core/i_ad.h"

namespace VkSDK::Ad {

// U+FF0C FULLWIDTH COMMA, as UTF-8.
inline constexpr const char* kFullWidthComma = "\xEF\xBC\x8C";

inline const char* BoolText(bool value) { return value ? "True" : "False"; }

// A step of one unit: AD, format, step, "Id_" + id, placement, with prefixes at {2, 3}.
void RaiseUnitStep(const IAd& unit, VkSDK::AdState step);
// A network call-back of one unit: AD, format, call-back name, "Id_" + id, placement, {2, 3}.
void RaiseUnitEvent(const IAd& unit, VkSDK::OnAdState event);

// A refused load: AD, the format's first letter, "FL", "Id_" + id, the error code and the
// shortened message, with prefixes at {2, 3, 4}.
void RaiseLoadFailure(const IAd& unit, const std::string& code, const std::string& message);
// A failed show: AD, format, OnAdFailedToShow, "Id_" + id, the error code, {2, 3}.
void RaiseShowFailure(const IAd& unit, const std::string& code);

// Seconds as the log lines write them: whole numbers without a fraction ("30"), others with
// the digits they need ("1.5").
std::string SecondsText(float seconds);

}  // namespace VkSDK::Ad
