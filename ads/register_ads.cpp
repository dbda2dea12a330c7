// Registration of the ad layer's components.
#include "ads/register_ads.h"

#include "ads/ad_mgr.h"
#include "ads/consent_texts.h"
#include "ads/register_consent_kit.h"
#include "ads/sdk_gdpr_consent_dialog.h"
#include "ads/terms_of_service_dialog.h"
#include "ads/test.h"
#include "platform/content/component_registry.h"
#include "platform/core/process_state.h"

// Announces the ad layer to the platform: resets for its process-wide state, then its component
// types with the fields that content can fill. Each registration ties a type name to a class, and
// each Field ties a name to a member. It has to run before content that uses these names is
// loaded.
void RegisterAdsComponents() {
    ProcessState::AddReset(&SdkGDPRConsentDialog::ResetProcessState);
    ProcessState::AddReset(&TermsOfServiceDialog::ResetProcessState);
    // This reset also drops the language source, so it has to be set again afterwards; until then
    // record 1 is used.
    ProcessState::AddReset(&VkSDK::Ad::ConsentTexts::ResetProcessState);
    VkSDK::Ad::RegisterConsentKitComponents();
    ComponentRegistry::Register<VkSDK::Ad::AdMgr>("AdMgr");
    // The strings are the names content refers to. Renaming a C++ member is harmless while its
    // string stays the same.
    ComponentRegistry::Register<Test>("Test")
        .Field("privacyPolicyUrls", &Test::privacyPolicyUrls)
        .Field("termsOfServiceUrl", &Test::termsOfServiceUrl)
        .Field("termsPrivacyUrl", &Test::termsPrivacyUrl);
    ComponentRegistry::Register<SdkGDPRConsentDialog>("SdkGDPRConsentDialog")
        .Field("m_PrivacyPolicies", &SdkGDPRConsentDialog::m_PrivacyPolicies)
        .Field("m_PrivacyPolicyTemplate", &SdkGDPRConsentDialog::m_PrivacyPolicyTemplate)
        .Field("m_SlidingToggle", &SdkGDPRConsentDialog::m_SlidingToggle)
        .Field("m_BtnClose", &SdkGDPRConsentDialog::m_BtnClose)
        .Field("m_BtnClose2", &SdkGDPRConsentDialog::m_BtnClose2);
    ComponentRegistry::Register<TermsOfServiceDialog>("TermsOfServiceDialog")
        .Field("m_TermsOfService", &TermsOfServiceDialog::m_TermsOfService)
        .Field("m_PrivacyPolicy", &TermsOfServiceDialog::m_PrivacyPolicy)
        .Field("m_BtnClose", &TermsOfServiceDialog::m_BtnClose)
        .Field("m_UrlTermsOfServiceName", &TermsOfServiceDialog::m_UrlTermsOfServiceName)
        .Field("m_UrlPrivacyPolicyName", &TermsOfServiceDialog::m_UrlPrivacyPolicyName);
}
