// ConsentTexts: reading the captions' asset and writing a record into a dialog.
#include "ads/consent_texts.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/resources.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"

namespace VkSDK::Ad {

namespace {
// Reads the caption asset into a process-wide list and copies one record's captions into the text
// widgets of a dialog. An Apply call asks the source for a record index, lets Records() parse the
// asset if nothing is cached, and writes the captions that have text. The source and the parsed
// list share one static State, so a new source takes effect at the next Apply call without another
// read. An unreadable asset becomes an empty list, which makes Current() return null and leaves
// the dialog untouched.
constexpr int kEnglishRecord = 1;

struct State {
    std::function<int()> source;
    // Without a value the asset has not been tried; an empty vector means it was tried and gave no
    // records.
    std::optional<std::vector<ConsentTexts>> records;  // read once
};
State& Shared() {
    static State state;
    return state;
}

const std::vector<ConsentTexts>& Records() {
    State& s = Shared();
    if (s.records) return *s.records;
    // Filled before the load so that the early returns below cache an empty list: a broken asset
    // is neither parsed nor logged again until the reset.
    s.records.emplace();
    auto asset = Resources::Load<TextAsset>(ConsentTexts::AssetPath);
    if (!asset) {
        Log::Warning(std::string("ConsentTexts: no ") + ConsentTexts::AssetPath + "; the dialogs keep their captions");
        return *s.records;
    }
    // With exceptions off, malformed text gives a discarded value. The checks below run in this
    // order because indexing a non-object with a key would throw.
    auto root = nlohmann::json::parse(asset->text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("dataArray") || !root["dataArray"].is_array()) {
        Log::Warning(std::string("ConsentTexts: ") + ConsentTexts::AssetPath +
                     " is not an object with a \"dataArray\" list; the dialogs keep their captions");
        return *s.records;
    }
    const std::pair<const char*, std::string ConsentTexts::*> members[] = {
        {"title", &ConsentTexts::title},
        {"body", &ConsentTexts::body},
        {"personalised", &ConsentTexts::personalised},
        {"confirm", &ConsentTexts::confirm},
        {"termsTitle", &ConsentTexts::termsTitle},
        {"termsBody", &ConsentTexts::termsBody},
        {"accept", &ConsentTexts::accept},
    };
    const auto& list = root["dataArray"];
    for (size_t i = 0; i < list.size(); ++i) {
        ConsentTexts record;
        for (const auto& [name, member] : members) {
            // An element that is not an object still yields a record with empty captions, so later
            // indexes do not shift: in [{...}, 5, {...}] the last stays record 2.
            if (!list[i].is_object() || !list[i].contains(name)) continue;
            if (list[i][name].is_string()) record.*member = list[i][name].get<std::string>();
            else
                Log::Warning(std::string("ConsentTexts: dataArray[") + std::to_string(i) + "]." + name +
                             " is not a text; the layout's caption stays");
        }
        s.records->push_back(std::move(record));
    }
    return *s.records;
}

void SetCaption(SceneObject& dialog, const char* widget, const std::string& caption) {
    if (caption.empty()) return;
    Transform* found = dialog.GetTransform()->FindDeep(widget);
    if (Text* text = found ? found->Owner()->GetComponent<Text>() : nullptr) text->text = caption;
}
}  // namespace

void ConsentTexts::SetLanguageRecordSource(std::function<int()> source) { Shared().source = std::move(source); }

const ConsentTexts* ConsentTexts::Current() {
    const int record = Shared().source ? Shared().source() : kEnglishRecord;
    const auto& records = Records();
    if (record < 0 || record >= static_cast<int>(records.size())) return nullptr;
    // Points into the cached list, so it must not be kept across ResetProcessState.
    return &records[static_cast<size_t>(record)];
}

void ConsentTexts::ApplyToConsentDialog(SceneObject& dialog) {
    const ConsentTexts* texts = Current();
    if (!texts) return;
    SetCaption(dialog, "TxtTitle", texts->title);
    SetCaption(dialog, "TxtBody", texts->body);
    SetCaption(dialog, "TxtPersonalised", texts->personalised);
    SetCaption(dialog, "TxtClose2", texts->confirm);
}

void ConsentTexts::ApplyToTermsDialog(SceneObject& dialog) {
    const ConsentTexts* texts = Current();
    if (!texts) return;
    SetCaption(dialog, "TxtTitle", texts->termsTitle);
    SetCaption(dialog, "TxtBody", texts->termsBody);
    SetCaption(dialog, "TxtClose", texts->accept);
}

void ConsentTexts::ResetProcessState() {
    Shared().records.reset();
    Shared().source = nullptr;
}

}  // namespace VkSDK::Ad
