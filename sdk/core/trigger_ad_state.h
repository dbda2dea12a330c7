// TriggerAdState: what the caller last asked of an ad manager (show or hide); a unit that
// finishes loading is shown only while its manager is at Show (namespace VkSDK::Ad).
#pragma once

namespace VkSDK::Ad {

enum class TriggerAdState { None = 0, Show = 1, Hide = 2 };

}  // namespace VkSDK::Ad
