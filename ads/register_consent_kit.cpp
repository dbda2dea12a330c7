// Registration of the consent kit's widgets.
#include "ads/register_consent_kit.h"

#include "platform/content/component_registry.h"
#include "ads/privacy_policy_link.h"
#include "ads/sliding_toggle.h"

namespace VkSDK::Ad {

// Ties the type names and field names that content uses to the two widget types and their public
// members. Each string is the key content is matched by, so a member can be renamed freely only
// while its string stays as it is.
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
}  // namespace VkSDK::Ad

}  // namespace VkSDK::Ad
