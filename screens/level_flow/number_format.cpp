// FormatN2: fixed two decimals, rounded half away from zero, with comma groups.
#include "screens/level_flow/number_format.h"

#include <cmath>
#include <cstdint>

std::string FormatN2(double value) {
    if (!std::isfinite(value)) return "0.00";
    const bool negative = value < 0;
    const double cents = std::round(std::fabs(value) * 100.0);
    if (cents > 9.0e15) return negative ? "-0.00" : "0.00";  // beyond what the screens show
    const auto all = static_cast<uint64_t>(cents);
    std::string whole = std::to_string(all / 100);
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<size_t>(i), ",");
    const uint64_t frac = all % 100;
    std::string out = (negative && all != 0 ? "-" : "") + whole + "." + (frac < 10 ? "0" : "") + std::to_string(frac);
    return out;
}
