// The consent kit's widgets as content names them ("PrivacyPolicyLink", "SlidingToggle").
// Idempotent; called from RegisterAdsComponents.
#pragma once

namespace SimAds {
void RegisterConsentKitComponents();
}
