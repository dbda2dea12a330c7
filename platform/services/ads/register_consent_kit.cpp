// Registration of the consent kit's widgets.
#include "platform/services/ads/register_consent_kit.h"

#include "platform/content/component_registry.h"
#include "platform/services/ads/privacy_policy_link.h"
#include "platform/services/ads/sliding_toggle.h"

namespace SimAds {

// Each string is paired with a member pointer, so a C++ member can be renamed by editing its
// pointer alone. Changing a string changes the name the registry knows, and content using the old
// name must change with it.
void RegisterConsentKitComponents() {
    ComponentRegistry::Register<PrivacyPolicyLink>("PrivacyPolicyLink")
        .Field("label", &PrivacyPolicyLink::label)
        .Field("button", &PrivacyPolicyLink::button);
    ComponentRegistry::Register<SlidingToggle>("SlidingToggle")
        .Field("knob", &SlidingToggle::knob)
        .Field("track", &SlidingToggle::track)
        .Field("onColor", &SlidingToggle::onColor)
        .Field("offColor", &SlidingToggle::offColor)
        .Field("travel", &SlidingToggle::travel)
        .Field("slideSeconds", &SlidingToggle::slideSeconds);
}

}  // namespace SimAds
