// Screen widgets by name: child look-up and checked widget writes.
#include "screens/dialogs/screen_widgets.h"

#include "foundation/audio_controller.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace ScreenWidgets {

// Finds menu widgets by name and writes to them only when they exist, so a layout lacking one
// loses just that write. The panel overloads search the screen, while the object overloads accept
// a SceneObject that may be null, such as a failed Child look-up. OnClickWithSound wraps its
// handler and registers it through OnClick.
SceneObject* Child(SceneObject* parent, std::string_view path) {
    if (!parent) return nullptr;
    Transform* root = parent->GetTransform();
    // A bare name like "Icon" may match at any depth, while "Row/Icon" is followed from the
    // parent, which tells equal names in different rows apart.
    Transform* t = path.find('/') == std::string_view::npos ? root->FindDeep(path) : root->Find(path);
    return t ? t->Owner() : nullptr;
}

void SetText(const ScreenPanel& screen, std::string_view name, const std::string& value) {
    if (Text* t = screen.FindWidget<Text>(name)) t->text = value;
}

void SetText(SceneObject* o, const std::string& value) {
    if (!o) return;
    if (Text* t = o->GetComponent<Text>()) t->text = value;
}

void SetLiteralText(const ScreenPanel& screen, std::string_view name, const std::string& value) {
    if (Text* t = screen.FindWidget<Text>(name)) {
        // Nothing here turns rich text on again, so a later SetText on the same widget shows its
        // tags literally too.
        t->richText = false;
        t->text = value;
    }
}

std::string TextOf(const ScreenPanel& screen, std::string_view name) {
    Text* t = screen.FindWidget<Text>(name);
    return t ? t->text : std::string();
}

void SetActive(const ScreenPanel& screen, std::string_view name, bool on) { SetActive(screen.FindObject(name), on); }

void SetActive(SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

void SetImage(const ScreenPanel& screen, std::string_view name, const std::shared_ptr<const Image>& picture) {
    if (!picture) return;
    if (UiImage* image = screen.FindWidget<UiImage>(name)) image->sprite = Sprite::FromImage(picture);
}

void SetImage(SceneObject* o, const std::shared_ptr<const Image>& picture) {
    if (!o || !picture) return;
    if (UiImage* image = o->GetComponent<UiImage>()) image->sprite = Sprite::FromImage(picture);
}

void OnClick(ScreenPanel& screen, std::string_view name, std::function<void()> handler) {
    // Handlers may capture the screen's this, so the listener is registered with the screen as its
    // owner.
    if (Button* b = screen.FindWidget<Button>(name)) b->onClick.AddListener(std::move(handler), &screen);
}

void OnClickWithSound(ScreenPanel& screen, std::string_view name, std::function<void()> handler) {
    OnClick(screen, name, [handler = std::move(handler)] {
        AudioController::PlayClick();
        // Calling an empty std::function would throw, so a button without a handler only plays the
        // sound.
        if (handler) handler();
    });
}

std::string WithArgument(std::string pattern, const std::string& argument) {
    // The search resumes after the inserted text, so an argument containing "{0}" is not expanded
    // again and the loop ends.
    for (size_t at = pattern.find("{0}"); at != std::string::npos; at = pattern.find("{0}", at + argument.size()))
        pattern.replace(at, 3, argument);
    return pattern;
}

}  // namespace ScreenWidgets
