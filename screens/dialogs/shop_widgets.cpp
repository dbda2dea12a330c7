// ShopWidgets: child look-up and checked widget writes.
#include "screens/dialogs/shop_widgets.h"

#include "foundation/audio_controller.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/screen_panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace ShopWidgets {

// Gives the economy screens look-ups and writes that tolerate missing objects: the result of Child
// can go straight into SetText, SetPicture or SetActive, which ignore null. The panel overloads
// find an object by name and forward to the object ones. OnClick adds the click sound to each
// handler it registers.
SceneObject* Child(SceneObject* parent, std::string_view path) {
    if (!parent) return nullptr;
    Transform* root = parent->GetTransform();
    // "Price" is searched at any depth, while "Item/Price" is followed only along that path from
    // the parent.
    Transform* t = path.find('/') == std::string_view::npos ? root->FindDeep(path) : root->Find(path);
    return t ? t->Owner() : nullptr;
}

void SetText(SceneObject* o, const std::string& text) {
    if (!o) return;
    if (Text* t = o->GetComponent<Text>()) t->text = text;
}

void SetText(const ScreenPanel& screen, std::string_view name, const std::string& text) {
    SetText(screen.FindObject(name), text);
}

void SetPicture(SceneObject* o, const std::shared_ptr<const Image>& picture) {
    // An empty picture leaves the sprite already shown in place.
    if (!o || !picture) return;
    if (UiImage* image = o->GetComponent<UiImage>()) image->sprite = Sprite::FromImage(picture);
}

void SetActive(SceneObject* o, bool active) {
    if (o) o->SetActive(active);
}

void SetActive(const ScreenPanel& screen, std::string_view name, bool active) {
    SetActive(screen.FindObject(name), active);
}

void OnClick(ScreenPanel& screen, std::string_view name, std::function<void()> action) {
    if (Button* b = screen.FindWidget<Button>(name))
        b->onClick.AddListener([action = std::move(action)] {
            AudioController::PlayClick();
            // The check lets a button with an empty action play its sound without throwing.
            if (action) action();
        }, &screen);
}

std::string WithArgument(std::string pattern, const std::string& argument) {
    // For "x{0}" and "12" the mark is at 1 and the search resumes at 3, past the inserted digits,
    // so the argument itself is never searched.
    for (size_t at = pattern.find("{0}"); at != std::string::npos; at = pattern.find("{0}", at + argument.size()))
        pattern.replace(at, 3, argument);
    return pattern;
}

}  // namespace ShopWidgets
