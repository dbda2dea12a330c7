// PrivacyPolicyLink: a widget of the consent kit: a link that shows a name and opens its address
// in the system browser when tapped (through Application::OpenURL, so only web addresses open).
// Layouts give it its label and button; Initialize sets what it shows and opens. Main thread.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace VkSDK::Ad {

class PrivacyPolicyLink : public Behaviour {
public:
    Handle<Text> label;     // shows the name; the object's own Text when not set
    Handle<Button> button;  // opens the address; the object's own Button when not set

    void Initialize(std::string name, std::string url);
    const std::string& LinkName() const { return name_; }
    const std::string& LinkUrl() const { return url_; }
    // What a tap does: opens the address; false when nothing opened it.
    bool Open() const;

    void Awake() override;

private:
    Text* Label() const;
    std::string name_;
    std::string url_;
    bool bound_ = false;
};

}  // namespace VkSDK::Ad
