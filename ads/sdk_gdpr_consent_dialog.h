// SdkGDPRConsentDialog: the consent dialog (no namespace, as the game names it). It lists
// privacy-policy links and lets the user switch personalised advertisements on or off; either
// close button stores the switch under "IsAdsPersonalization", hands it to the caller and
// closes the dialog, once. It opens on the consent layer, which survives scene loads. The class
// also answers the ad layer's question whether the user may be in the EEA. Main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "ads/privacy_policy_link.h"
#include "ads/sliding_toggle.h"
#include "platform/ui/button.h"

class SdkGDPRConsentDialog : public Behaviour {
public:
    static constexpr const char* GDPRConsentDialogCanvasWidth = "Consent/GDPRConsentDialogCanvasWidth";
    static constexpr const char* GDPRConsentDialogCanvasHight = "Consent/GDPRConsentDialogCanvasHight";
    static constexpr const char* AdsPersonalizationKey = "IsAdsPersonalization";
    // The ad network's vendor-configuration query.
    static constexpr const char* EU_QUERY_URL = "https://sim-ads.example/getconfig/pubvendors";

    Handle<Transform> m_PrivacyPolicies;                           // parent of the created links
    Handle<VkSDK::Ad::PrivacyPolicyLink> m_PrivacyPolicyTemplate;  // template of one link
    Handle<VkSDK::Ad::SlidingToggle> m_SlidingToggle;
    Handle<Button> m_BtnClose;
    Handle<Button> m_BtnClose2;

    // Opens a dialog with one link per address, in order; `action` gets the switch's position.
    // Returns the dialog, or nullptr when its layout is missing (logged).
    static SdkGDPRConsentDialog* Show(const std::vector<std::string>& urls, std::function<void(bool)> action);
    // The ad layer's EEA question: answers true at once (there is no query).
    static void IsGDPRApplicable2(const std::function<void(bool)>& downFinishAction);
    // The EEA question by the network's query, answered once for the process; a failed query
    // answers true (logged). The query never blocks the main thread:
    // - QueryGDPRApplicable starts it ahead of the first use (once);
    // - IsGDPRApplicable(answer) hands its answer to `answer` on the main thread, at once when
    //   it has come, else when it comes (starting the query when needed);
    // - IsGDPRApplicable() reads the answer; asked before the query has answered it starts the
    //   query and says true for now.
    static void QueryGDPRApplicable();
    static void IsGDPRApplicable(std::function<void(bool)> answer);
    static bool IsGDPRApplicable();
    // The answer a query reply gives: false only when the key is followed by "false".
    static bool GDPRApplicableFromReply(const std::string& reply);
    static void ResetProcessState();

    bool IsAdsPersonalization() const;
    void SetIsAdsPersonalization(bool on);

    // What both close buttons do.
    void Close();
    std::vector<VkSDK::Ad::PrivacyPolicyLink*> Links() const;

    void Awake() override;

private:
    void Open(const std::vector<std::string>& urls, std::function<void(bool)> action);
    std::function<void(bool)> action_;
    bool closed_ = false;
    bool bound_ = false;
    static void AnswerGDPRApplicable(bool applicable);
    static std::optional<bool> m_isGDPRApplicable;
};
