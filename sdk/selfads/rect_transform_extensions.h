// RectTransformExtensions: places a layout rectangle by one of the common anchor presets
// (namespace VkSDK::SelfAds): the anchored position becomes the offsets, the anchors follow
// the preset, the pivot is left alone.
#pragma once

#include "platform/content/enum_names.h"
#include "platform/ui/rect_transform.h"

namespace VkSDK::SelfAds {

enum class AnchorPresets {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
    BottomStretch = 9,
    VertStretchLeft = 10,
    VertStretchRight = 11,
    VertStretchCenter = 12,
    HorStretchTop = 13,
    HorStretchMiddle = 14,
    HorStretchBottom = 15,
    StretchAll = 16,
};

class RectTransformExtensions {
public:
    // BottomStretch (and any value outside the list) keeps the anchors as they were.
    static void SetAnchor(RectTransform& source, AnchorPresets allign, int offsetX = 0, int offsetY = 0);
};

}  // namespace VkSDK::SelfAds
