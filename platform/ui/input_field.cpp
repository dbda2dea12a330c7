// InputField: focus, typing, limits and the end of an edit.
#include "platform/ui/input_field.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/utf8.h"

// Keeps text_ filtered through Limited, whether it comes from Set, typing in Update or OnEnable,
// and mirrors it to the widgets through Show. A click activates the field, which starts text input
// and selects its owner. Return, losing the selection or being disabled goes through
// DeactivateInputField, which reports the end once per edit.
std::string InputField::Limited(const std::string& text) const {
    std::u32string cps = Utf8::Decode(text);
    std::u32string kept;
    kept.reserve(cps.size());
    for (char32_t c : cps) {
        // Skipped before the limit is checked, so control characters such as tabs and newlines use
        // up none of it.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) continue;
        if (characterLimit > 0 && kept.size() >= static_cast<size_t>(characterLimit)) break;
        kept.push_back(c);
    }
    return Utf8::Encode(kept);
}

void InputField::Set(const std::string& text, bool notify) {
    std::string next = Limited(text);
    // Typing past the limit ends here: with a limit of 3, "abc" plus "d" is cut back to "abc" and
    // no listener is called.
    if (next == text_) {
        Show();
        return;
    }
    text_ = std::move(next);
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Show() {
    if (Text* t = textComponent.Get()) {
        t->richText = false;
        t->text = text_;
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    text_ = Limited(text_);
    Show();
}

void InputField::OnDisable() {
    if (focused_) DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    Input::StartTextInput();
    if (UiSystem* ui = GetWorld() ? GetWorld()->GetService<UiSystem>() : nullptr) ui->Events().SetSelected(Owner());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared first, so that a deselection leading back here through OnDeselect returns at once
    // and onEndEdit isn't invoked twice.
    focused_ = false;
    Input::StopTextInput();
    if (UiSystem* ui = GetWorld() ? GetWorld()->GetService<UiSystem>() : nullptr)
        if (ui->Events().Selected() == Owner()) ui->Events().SetSelected(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& /*data*/) { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Update() {
    if (!focused_) return;
    std::string next = text_;
    if (Input::GetKeyRepeated(KeyCode::Backspace)) Utf8::PopBack(next);
    const std::string typed = Input::TextInput();
    if (!typed.empty()) next += typed;
    if (next != text_) Set(next, true);
    // Checked after the typed text is applied, so end-edit listeners also get characters that
    // arrived in the same frame.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) DeactivateInputField();
}
