// FormatN2: a number with two decimals and thousands grouped by commas, as the screens show
// times and factors ("1,234.50"), independent of the device's locale.
#pragma once

#include <string>

std::string FormatN2(double value);
