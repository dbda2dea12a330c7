// ConsentTexts: the authored captions of the consent and terms dialogs in the game's language.
// They come from the data asset "Consent/ConsentTexts" (a JSON object whose "dataArray" holds
// one record per language, in the order of the game's language records: 0 Chinese, 1 English,
// 2 French, 3 Spanish, 4 German, 5 Russian, 6 Korean, 7 Italian) and replace the layouts' own
// English captions when a dialog opens. The game tells which record is its language
// (SetLanguageRecordSource); without a source record 1 is used. A record the asset lacks, or a
// caption missing from a record, leaves the layout's caption as it is (logged once for a broken
// asset). The link names of the terms dialog are not captions: they stay as the dialog names
// them. Main thread.
#pragma once

#include <functional>
#include <string>

class SceneObject;

namespace VkSDK::Ad {

struct ConsentTexts {
    // The consent dialog.
    std::string title;         // TxtTitle
    std::string body;          // TxtBody
    std::string personalised;  // TxtPersonalised
    std::string confirm;       // TxtClose2
    // The terms dialog.
    std::string termsTitle;  // TxtTitle
    std::string termsBody;   // TxtBody
    std::string accept;      // TxtClose

    static constexpr const char* AssetPath = "Consent/ConsentTexts";

    // Which language record is the game's (called each time a dialog opens).
    static void SetLanguageRecordSource(std::function<int()> source);
    // The record of the game's language, or nullptr when the asset has none for it.
    static const ConsentTexts* Current();
    // Writes the consent dialog's or the terms dialog's captions into a dialog just opened.
    static void ApplyToConsentDialog(SceneObject& dialog);
    static void ApplyToTermsDialog(SceneObject& dialog);
    static void ResetProcessState();
};

}  // namespace VkSDK::Ad
