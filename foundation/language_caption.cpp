// LanguageCaption: caption look-up on creation.
#include "foundation/language_caption.h"

#include "foundation/res_manager.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"

// Copies the named caption of the current record into the Text on the same object, once; both
// failures return before the assignment.
void LanguageCaption::Awake() {
    Text* label = GetComponent<Text>();
    if (!label) {
        Log::Warning("LanguageCaption on '" + Name() + "': no Text widget to write");
        return;
    }
    const LanguageText& record = ResManager::GetLanguageManager().CurLanguage();
    // The sign is tested before the cast, which would turn -1 into a huge size_t.
    const std::string* caption =
        index >= 0 ? LanguageText::Caption(record, member, static_cast<size_t>(index)) : nullptr;
    if (!caption) {
        Log::Warning("LanguageCaption on '" + Name() + "': no caption '" + member + "'[" + std::to_string(index) + "]");
        return;
    }
    label->text = *caption;
}
