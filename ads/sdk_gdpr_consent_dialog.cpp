// SdkGDPRConsentDialog: opening with its links, the stored switch, the single close, and the
// EEA questions.
#include "ads/sdk_gdpr_consent_dialog.h"

#include <cstdint>
#include <utility>

#include "ads/consent_layer.h"
#include "ads/consent_texts.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/preferences.h"
#include "platform/services/http_client.h"

// Runs the consent dialog from opening to its single close, and separately works out whether the
// user may be in the EEA. Show opens the layout and fills it; a close stores the switch, answers
// the caller and destroys the object. The EEA answer is kept for the process: the first question
// starts one request, callbacks that come meanwhile wait in a list, and a missing client, a failed
// request or a reply without the key counts as true.
std::optional<bool> SdkGDPRConsentDialog::m_isGDPRApplicable;

SdkGDPRConsentDialog* SdkGDPRConsentDialog::Show(const std::vector<std::string>& urls,
                                                 std::function<void(bool)> action) {
    auto* dialog = VkSDK::Ad::ConsentLayer::OpenDialog<SdkGDPRConsentDialog>(
        GDPRConsentDialogCanvasWidth, GDPRConsentDialogCanvasHight, "SdkGDPRConsentDialog");
    // The action is dropped here without being called, so a caller has to check the returned
    // pointer.
    if (!dialog) return nullptr;
    dialog->Open(urls, std::move(action));
    return dialog;
}

void SdkGDPRConsentDialog::Awake() {
    // A second Awake would add the listeners again.
    if (bound_) return;
    bound_ = true;
    Handle<SdkGDPRConsentDialog> self(this);
    for (Button* b : {m_BtnClose.Get(), m_BtnClose2.Get()})
        if (b)
            b->onClick.AddListener(
                [self] {
                    if (SdkGDPRConsentDialog* d = self.Get()) d->Close();
                },
                this);
}

void SdkGDPRConsentDialog::Open(const std::vector<std::string>& urls, std::function<void(bool)> action) {
    // Kept before the early return below, so a dialog without links still answers when it closes.
    action_ = std::move(action);
    VkSDK::Ad::ConsentTexts::ApplyToConsentDialog(*Owner());
    if (VkSDK::Ad::SlidingToggle* toggle = m_SlidingToggle.Get()) {
        toggle->SetValue(IsAdsPersonalization(), false);
        toggle->SnapKnob();
    }
    VkSDK::Ad::PrivacyPolicyLink* tpl = m_PrivacyPolicyTemplate.Get();
    Transform* parent = m_PrivacyPolicies.Get();
    if (!tpl || !parent) {
        Log::Warning("SdkGDPRConsentDialog: the layout lacks its link template or link parent; no links shown");
        return;
    }
    for (const std::string& url : urls) {
        SceneObject* copy = Instantiate(tpl->Owner(), parent);
        copy->SetActive(true);
        copy->GetTransform()->SetLocalScale(Vector3::One());
        if (auto* link = copy->GetComponent<VkSDK::Ad::PrivacyPolicyLink>()) link->Initialize(url, url);
    }
}

// The template can sit under the same parent as its copies, so it is left out by comparing
// pointers.
std::vector<VkSDK::Ad::PrivacyPolicyLink*> SdkGDPRConsentDialog::Links() const {
    std::vector<VkSDK::Ad::PrivacyPolicyLink*> out;
    if (Transform* parent = m_PrivacyPolicies.Get())
        for (Transform* child : parent->Children())
            if (auto* link = child->Owner()->GetComponent<VkSDK::Ad::PrivacyPolicyLink>();
                link && link != m_PrivacyPolicyTemplate.Get())
                out.push_back(link);
    return out;
}

// With nothing stored the default 1 reads as on; a stored value other than 1 reads as off.
bool SdkGDPRConsentDialog::IsAdsPersonalization() const { return Prefs::GetInt(AdsPersonalizationKey, 1) == 1; }

void SdkGDPRConsentDialog::SetIsAdsPersonalization(bool on) { Prefs::SetInt(AdsPersonalizationKey, on ? 1 : 0); }

void SdkGDPRConsentDialog::Close() {
    if (closed_) return;  // a second tap before the dialog is gone answers nothing
    closed_ = true;
    VkSDK::Ad::SlidingToggle* toggle = m_SlidingToggle.Get();
    // Without a toggle in the layout the stored choice stands and is handed on unchanged.
    bool value = toggle ? toggle->Value() : IsAdsPersonalization();
    SetIsAdsPersonalization(value);
    // The choice is stored before the action runs, so an action that reads the preference sees the
    // new value.
    if (std::function<void(bool)> action = std::exchange(action_, nullptr)) action(value);
    Destroy(Owner());
}

void SdkGDPRConsentDialog::IsGDPRApplicable2(const std::function<void(bool)>& downFinishAction) {
    if (downFinishAction) downFinishAction(true);
}

// In {"is_request_in_eea_or_unknown": false} the key is found at 2 and is 30 long, so the search
// goes on at 32, skips the space and compares from 33: the answer is false. A space before the
// colon misses the key and gives true, as does a reply cut off before the whole word.
bool SdkGDPRConsentDialog::GDPRApplicableFromReply(const std::string& reply) {
    static const std::string key = "is_request_in_eea_or_unknown\":";
    size_t at = reply.find(key);
    if (at == std::string::npos) return true;
    size_t rest = reply.find_first_not_of(" \t\r\n", at + key.size());
    if (rest == std::string::npos) return true;
    return reply.compare(rest, 5, "false") != 0;
}

namespace {
// The query in flight and who waits for its answer. The generation makes an answer that comes
// after a process reset (tests) count for nothing.
struct GdprQuery {
    bool asked = false;
    uint64_t generation = 0;
    std::vector<std::function<void(bool)>> waiting;
};
GdprQuery& Query() {
    static GdprQuery query;
    return query;
}
}  // namespace

void SdkGDPRConsentDialog::QueryGDPRApplicable() {
    GdprQuery& query = Query();
    // asked stays set after the answer, so only ResetProcessState allows another request.
    if (m_isGDPRApplicable || query.asked) return;
    query.asked = true;
    World* world = World::Current();
    HttpClient* http = world ? world->GetService<HttpClient>() : nullptr;
    if (!http) {
        Log::Warning("AD: EU_QUERY_URL failed: there is no HTTP client");
        AnswerGDPRApplicable(true);
        return;
    }
    http->Get(EU_QUERY_URL, [generation = query.generation](const HttpResponse& response) {
        if (generation != Query().generation) return;
        if (!response.ok) {
            Log::Warning("AD: EU_QUERY_URL failed: " + response.error);
            AnswerGDPRApplicable(true);
            return;
        }
        std::string text(response.body.begin(), response.body.end());
        Log::Info("AD: Download EU_QUERY_URL: " + text);
        AnswerGDPRApplicable(GDPRApplicableFromReply(text));
    });
}

void SdkGDPRConsentDialog::AnswerGDPRApplicable(bool applicable) {
    m_isGDPRApplicable = applicable;
    // The list is taken out first, so a callback that asks again cannot disturb the loop; with the
    // answer already stored, it is served at once.
    auto waiting = std::exchange(Query().waiting, {});
    for (auto& answer : waiting)
        if (answer) answer(applicable);
}

void SdkGDPRConsentDialog::IsGDPRApplicable(std::function<void(bool)> answer) {
    if (m_isGDPRApplicable) {
        if (answer) answer(*m_isGDPRApplicable);
        return;
    }
    // Queued before the query starts, because without an HTTP client the query answers inside the
    // call and empties the list; a callback added afterwards would wait for good.
    Query().waiting.push_back(std::move(answer));
    QueryGDPRApplicable();
}

bool SdkGDPRConsentDialog::IsGDPRApplicable() {
    if (m_isGDPRApplicable) return *m_isGDPRApplicable;
    QueryGDPRApplicable();
    // Read again because the query may have answered within the call.
    return m_isGDPRApplicable.value_or(true);
}

void SdkGDPRConsentDialog::ResetProcessState() {
    m_isGDPRApplicable.reset();
    GdprQuery& query = Query();
    query.asked = false;
    query.waiting.clear();
    // A request sent at generation 0 finds 1 here when its reply arrives and is ignored, so it
    // cannot answer for a query started since.
    ++query.generation;
}
