// PrivacyPolicyLink: label, address and the tap.
#include "ads/privacy_policy_link.h"

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace VkSDK::Ad {

// Shows a link's name and opens its address when its button is tapped. Awake connects the button
// and Initialize sets name and address; either may come first, because a tap reads the address at
// that moment.
Text* PrivacyPolicyLink::Label() const {
    if (Text* t = label.Get()) return t;
    return GetComponentInChildren<Text>(true);
}  // namespace VkSDK::Ad

void PrivacyPolicyLink::Awake() {
    if (bound_) return;
    Button* b = button.Get() ? button.Get() : GetComponent<Button>();
    if (!b) {
        Log::Warning("PrivacyPolicyLink on " + Owner()->Name() + " has no button; it cannot be tapped");
        return;
    }
    // Set after a button was found, so an Awake that failed can be repeated, while a second
    // successful one cannot add a second listener.
    bound_ = true;
    Handle<PrivacyPolicyLink> self(this);
    b->onClick.AddListener(
        [self] {
            if (PrivacyPolicyLink* l = self.Get()) l->Open();
        },
        this);
}  // namespace VkSDK::Ad

void PrivacyPolicyLink::Initialize(std::string name, std::string url) {
    name_ = std::move(name);
    url_ = std::move(url);
    if (Text* t = Label()) t->text = name_;
}  // namespace VkSDK::Ad

bool PrivacyPolicyLink::Open() const {
    // Also the case for a tap before Initialize.
    if (url_.empty()) {
        Log::Warning("PrivacyPolicyLink: no address to open");
        return false;
    }
    return Application::OpenURL(url_);
}  // namespace VkSDK::Ad

}  // namespace VkSDK::Ad
