// TermsOfServiceDialog: the terms-of-service dialog (no namespace, as the game names it): a
// terms link, a privacy link and a close button that records the acceptance, saves at once and
// runs the close action of the latest Show, once. Opens on the consent layer, which survives
// scene loads. Only the SDK's test screens open it. Main thread.
#pragma once

#include <functional>
#include <string>

#include "platform/core/behaviour.h"
#include "ads/privacy_policy_link.h"
#include "platform/ui/button.h"

class TermsOfServiceDialog : public Behaviour {
public:
    static constexpr const char* GDPRDialogCanvasWidth = "Consent/GDPRDialogCanvasWidth";
    static constexpr const char* GDPRDialogCanvasHight = "Consent/GDPRDialogCanvasHight";
    static constexpr const char* IsTermsOfServiceAcceptedStr = "IsTermsOfServiceAccepted";

    std::string m_UrlTermsOfServiceName = "Terms of Service";
    std::string m_UrlPrivacyPolicyName = "Privacy Policy";
    Handle<VkSDK::Ad::PrivacyPolicyLink> m_TermsOfService;
    Handle<VkSDK::Ad::PrivacyPolicyLink> m_PrivacyPolicy;
    Handle<Button> m_BtnClose;

    // Opens a dialog; `closeAction` replaces the action of any earlier Show.
    static TermsOfServiceDialog* Show(const std::string& url1, const std::string& url2,
                                      std::function<void()> closeAction);
    static bool IsTermsOfServiceAccepted();
    // Stores the flag and saves the preferences at once.
    static void SetIsTermsOfServiceAccepted(bool accepted);
    static void ResetProcessState();

    void SetPrivacyPolicyLink(const std::string& url1, const std::string& url2);
    // What the close button does.
    void Close();

    void Awake() override;

private:
    static std::function<void()>& m_CloseAction();
    bool closed_ = false;
    bool bound_ = false;
};
