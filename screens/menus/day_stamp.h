// DayStamp: the local date as the sign-in and the main menu store and compare it: year, month and
// day zero-padded to YYYYMMDD ("20240305" for 5 March 2024), so that no two days share a stamp.
#pragma once

#include <string>

struct LocalDateTime;

namespace DayStamp {

std::string Of(const LocalDateTime& date);
// Today's stamp from the device's local date.
std::string Today();

}  // namespace DayStamp
