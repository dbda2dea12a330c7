// The consent kit's widgets as content names them ("PrivacyPolicyLink", "SlidingToggle").
// Idempotent; called from RegisterAdsComponents.
#pragma once

namespace VkSDK::Ad {
void RegisterConsentKitComponents();
}  // namespace VkSDK::Ad
