// AdValue and Reward: what a paid event reports (revenue in millionths of the currency unit)
// and what a rewarded ad grants when the player watched it to the end. Plain values.
#pragma once

#include <cstdint>
#include <string>

namespace AdNetwork {

struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode = "USD";
};

struct Reward {
    std::string type = "coins";
    double amount = 1;
};

}  // namespace AdNetwork
