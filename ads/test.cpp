// Test: the two dialogs of the test scene.
#include "ads/test.h"

#include "ads/sdk_gdpr_consent_dialog.h"
#include "ads/terms_of_service_dialog.h"
#include "platform/core/log.h"

void Test::Start() {
    SdkGDPRConsentDialog::Show(privacyPolicyUrls,
                               [](bool answer) { Log::Error(std::string("Test: ") + (answer ? "True" : "False")); });
    TermsOfServiceDialog::Show(termsOfServiceUrl, termsPrivacyUrl, nullptr);
}
