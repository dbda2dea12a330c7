// TermsOfServiceDialog: opening, links, the accepted flag and the single close action.
#include "ads/terms_of_service_dialog.h"

#include "ads/consent_layer.h"
#include "ads/consent_texts.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/preferences.h"

// Holds one close action for the whole process, outside the dialogs, so the latest Show decides
// what the next Close runs. Show stores the action, opens a dialog and fills in its texts and
// links. Awake ties the button to Close, which records the acceptance, runs the action and
// destroys the dialog's owner.
std::function<void()>& TermsOfServiceDialog::m_CloseAction() {
    static std::function<void()> action;
    return action;
}

TermsOfServiceDialog* TermsOfServiceDialog::Show(const std::string& url1, const std::string& url2,
                                                 std::function<void()> closeAction) {
    m_CloseAction() = std::move(closeAction);
    auto* dialog = VkSDK::Ad::ConsentLayer::OpenDialog<TermsOfServiceDialog>(
        GDPRDialogCanvasWidth, GDPRDialogCanvasHight, "TermsOfServiceDialog");
    if (!dialog) return nullptr;
    VkSDK::Ad::ConsentTexts::ApplyToTermsDialog(*dialog->Owner());
    dialog->SetPrivacyPolicyLink(url1, url2);
    return dialog;
}

void TermsOfServiceDialog::Awake() {
    // A second Awake would otherwise add a second click listener.
    if (bound_) return;
    bound_ = true;
    // The listener looks the dialog up through this handle at click time and does nothing when it
    // is gone.
    Handle<TermsOfServiceDialog> self(this);
    if (Button* b = m_BtnClose.Get())
        b->onClick.AddListener(
            [self] {
                if (TermsOfServiceDialog* d = self.Get()) d->Close();
            },
            this);
}

void TermsOfServiceDialog::SetPrivacyPolicyLink(const std::string& url1, const std::string& url2) {
    if (auto* terms = m_TermsOfService.Get()) terms->Initialize(m_UrlTermsOfServiceName, url1);
    if (auto* privacy = m_PrivacyPolicy.Get()) privacy->Initialize(m_UrlPrivacyPolicyName, url2);
}

bool TermsOfServiceDialog::IsTermsOfServiceAccepted() { return Prefs::GetInt(IsTermsOfServiceAcceptedStr, 0) == 1; }

void TermsOfServiceDialog::SetIsTermsOfServiceAccepted(bool accepted) {
    Prefs::SetInt(IsTermsOfServiceAcceptedStr, accepted ? 1 : 0);
    Prefs::Save();
}

void TermsOfServiceDialog::Close() {
    // A repeated Close must not take the action of a newer Show.
    if (closed_) return;
    closed_ = true;
    // Stored first, so the action already sees the terms as accepted.
    SetIsTermsOfServiceAccepted(true);
    // Taken out before it runs: two dialogs open at once share one action, which runs once.
    if (std::function<void()> action = std::exchange(m_CloseAction(), nullptr)) action();
    Destroy(Owner());
}

// Drops the pending action without running it.
void TermsOfServiceDialog::ResetProcessState() { m_CloseAction() = nullptr; }
