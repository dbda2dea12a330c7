// InputField: a single-line text field. A tap focuses it: text input turns on (a phone shows its
// keyboard) and typed UTF-8 text is appended, Backspace removes the last character; Return, a
// tap elsewhere or disabling it ends the edit (text input off, end-edit listeners called with
// the text). Control characters are dropped, malformed UTF-8 becomes U+FFFD and the text never
// exceeds characterLimit code points (0: no limit). Value-changed listeners hear every change,
// SetText included; SetTextWithoutNotify is silent. The text shows in textComponent (literally,
// without rich-text tags) and the placeholder graphic shows while the text is empty.
// Main thread.
#pragma once

#include <string>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

class Text;

class InputField : public Selectable, public PointerClickHandler, public DeselectHandler {
public:
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    int characterLimit = 0;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnDeselect() override;

private:
    void Set(const std::string& text, bool notify);
    std::string Limited(const std::string& text) const;
    void Show();
    std::string text_;
    bool focused_ = false;
};
