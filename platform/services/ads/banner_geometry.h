// AdSize and AdPosition: how big a banner view is (in density-independent units, as phones size
// them) and where on the screen it sits. Plain values.
#pragma once

#include <string_view>

namespace AdNetwork {

struct AdSize {
    int width = 320;
    int height = 50;

    static constexpr AdSize Banner() { return {320, 50}; }
    static constexpr AdSize LargeBanner() { return {320, 100}; }
    static constexpr AdSize MediumRectangle() { return {300, 250}; }
    static constexpr AdSize Leaderboard() { return {728, 90}; }
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

constexpr std::string_view AdPositionName(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
        case AdPosition::Center:
            return "Center";
    }
    return "Bottom";
}

}  // namespace AdNetwork
