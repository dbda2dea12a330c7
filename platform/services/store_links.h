// Store links: the store app's package and the two addresses of a game's store page, the
// market:// one that the store app opens and the public web page (used in share texts and
// wherever no store app exists). Callers validate the package id first (package_id.h).
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kStoreAppPackage = "com.android.vending";
inline constexpr std::string_view kMarketDetailsPrefix = "market://details?id=";
inline constexpr std::string_view kStoreWebDetailsPrefix = "https://store.sortie-games.example/apps/details?id=";

inline std::string MarketDetailsUri(std::string_view packageId) {
    return std::string(kMarketDetailsPrefix) + std::string(packageId);
}
inline std::string StoreWebDetailsUrl(std::string_view packageId) {
    return std::string(kStoreWebDetailsPrefix) + std::string(packageId);
}
