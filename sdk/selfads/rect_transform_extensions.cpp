// RectTransformExtensions: the anchor table of the presets.
#include "sdk/selfads/rect_transform_extensions.h"

namespace VkSDK::SelfAds {

// Places a rectangle in two steps: the offsets become its anchored position, then the preset is
// turned into a minimum and a maximum anchor, written together at the end. Anchors are fractions
// of the parent, with 0 at the left or bottom and 1 at the right or top. The position is written
// before the preset is looked at, so it changes even for a preset that leaves the anchors alone.
void RectTransformExtensions::SetAnchor(RectTransform& source, AnchorPresets allign, int offsetX, int offsetY) {
    source.SetAnchoredPosition(Vector2(float(offsetX), float(offsetY)));
    struct Anchors {
        Vector2 min, max;
    };
    Anchors a;
    switch (allign) {
        case AnchorPresets::TopLeft:
            // Equal minimum and maximum pin the rectangle to one point, here the parent's upper
            // left corner.
            a = {{0, 1}, {0, 1}};
            break;
        case AnchorPresets::TopCenter:
            a = {{0.5f, 1}, {0.5f, 1}};
            break;
        case AnchorPresets::TopRight:
            a = {{1, 1}, {1, 1}};
            break;
        case AnchorPresets::MiddleLeft:
            a = {{0, 0.5f}, {0, 0.5f}};
            break;
        case AnchorPresets::MiddleCenter:
            a = {{0.5f, 0.5f}, {0.5f, 0.5f}};
            break;
        case AnchorPresets::MiddleRight:
            a = {{1, 0.5f}, {1, 0.5f}};
            break;
        case AnchorPresets::BottomLeft:
            a = {{0, 0}, {0, 0}};
            break;
        case AnchorPresets::BottomCenter:
            a = {{0.5f, 0}, {0.5f, 0}};
            break;
        case AnchorPresets::BottomRight:
            a = {{1, 0}, {1, 0}};
            break;
        case AnchorPresets::VertStretchLeft:
            // Different values on one axis stretch along it: x stays at 0 while y runs from 0 to
            // 1, the full left edge.
            a = {{0, 0}, {0, 1}};
            break;
        case AnchorPresets::VertStretchRight:
            a = {{1, 0}, {1, 1}};
            break;
        case AnchorPresets::VertStretchCenter:
            a = {{0.5f, 0}, {0.5f, 1}};
            break;
        case AnchorPresets::HorStretchTop:
            a = {{0, 1}, {1, 1}};
            break;
        case AnchorPresets::HorStretchMiddle:
            a = {{0, 0.5f}, {1, 0.5f}};
            break;
        case AnchorPresets::HorStretchBottom:
            a = {{0, 0}, {1, 0}};
            break;
        case AnchorPresets::StretchAll:
            a = {{0, 0}, {1, 1}};
            break;
        default:
            return;  // BottomStretch: the anchors stay
    }
    source.SetAnchorMin(a.min);
    source.SetAnchorMax(a.max);
}

}  // namespace VkSDK::SelfAds
