// ImgDataWindow: the name, the counters and the weapon collection.
#include "screens/menus/img_data_window.h"

#include "foundation/configure.h"
#include "foundation/res_manager.h"
#include "foundation/ui_controller.h"
#include "platform/content/instantiate.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/input_field.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/utf8.h"
#include "screens/dialogs/screen_widgets.h"
#include "screens/menus/img_top_window.h"
#include "screens/menus/talent_score.h"

using namespace ScreenWidgets;

namespace {

// Compares direct children only, without descending further, and returns the first match, or null
// when none has the name. The parent itself must not be null.
SceneObject* ChildNamed(SceneObject* parent, std::string_view name) {
    for (Transform* c : parent->GetTransform()->Children())
        if (c->Owner()->Name() == name) return c->Owner();
    return nullptr;
}

// A missing widget or picture leaves the sprite as it was, so an entry then keeps the template's
// picture.
void ShowPicture(UiImage* image, const ResManager::ImagePtr& picture) {
    if (image && picture) image->sprite = Sprite::FromImage(picture);
}

}  // namespace

int ImgDataWindow::AddTalent(int lv, int addIndex) { return TalentScore::AddTalent(lv, addIndex); }

int ImgDataWindow::Utf16Length(const std::string& text) {
    int units = 0;
    // UTF-16 writes a character from 0x10000 up as two units. Three Latin letters followed by one
    // emoji therefore give 3 + 2 = 5.
    for (char32_t c : Utf8::Decode(text)) units += c >= 0x10000 ? 2 : 1;
    return units;
}

void ImgDataWindow::OnCreate() {
    const LanguageText& lang = ResManager::GetLanguageManager().CurLanguage();
    SetText(*this, "TxtName", lang.name);
    SetText(*this, "TxtTransition", lang.record);
    SetText(*this, "TxtRank", lang.ranking);
    SetText(*this, "TxtWeapon", lang.weapon);
    SetLiteralText(*this, "TxtShowName", Configure::PlayerName());
    // The template stays hidden; BuildCollection copies it and switches each copy on.
    if (SceneObject* tpl = FindObject("ImgMyWeapon")) tpl->SetActive(false);
    // The name field ends its edit on Return or a tap elsewhere. It cuts nothing: a name too long
    // is refused whole, never shortened (and never split inside a character).
    if (InputField* field = FindWidget<InputField>("InputName")) {
        field->characterLimit = 0;
        // The text passed to the listener is ignored, because ChangeName reads TxtMyName itself.
        field->onEndEdit.AddListener([this](const std::string&) { ChangeName(); }, this);
    }
}

void ImgDataWindow::OnOpen() {
    if (UIController* root = UIController::Instance()) {
        root->SetNativeAdSNum(root->NativeAdSNum() - 1);
        root->PutFullScreen(this);
    }
    BuildCollection();
    // The counters are read again at each opening, since the panel is kept while hidden and its
    // old texts would otherwise remain.
    SetText(*this, "TxtKill", std::to_string(Configure::KillNum()));
    SetText(*this, "TxtHeadShoot", std::to_string(Configure::HeadshootNum()));
    SetText(*this, "TxtScore", std::to_string(TalentScore::CombatScore()));
}

void ImgDataWindow::BuildCollection() {
    World* world = World::Current();
    // The previous entries are destroyed at once, before new ones are made, so the grid does not
    // hold both sets. A handle whose object has already gone is passed over.
    for (auto& entry : weapons)
        if (SceneObject* o = entry.Get(); o && world) world->DestroyImmediate(o);
    weapons.clear();
    SceneObject* tpl = FindObject("ImgMyWeapon");
    SceneObject* grid = FindObject("WeaponGrid");
    if (!tpl || !grid) return;
    const auto& rows = Configure::Weapons();
    // Two passes over the table put owned weapons first and keep the table's order within each
    // group. With rows A locked, B owned and C owned, the grid shows B, C, A.
    for (const bool owned : {true, false}) {
        for (const Weapon& row : rows) {
            if (row.UnLock() != owned) continue;
            SceneObject* entry = Instantiate(tpl, grid->GetTransform());
            if (!entry) continue;
            entry->GetTransform()->SetLocalScale({1, 1, 1});
            entry->SetActive(true);
            if (SceneObject* icon = ChildNamed(entry, "ImgIcon"))
                if (UiImage* image = icon->GetComponent<UiImage>()) {
                    ShowPicture(image, ResManager::WeaponIconOf(row.name));
                    // A weapon not yet owned has its icon tinted half grey, and its background
                    // below is image 1 instead of 0.
                    image->color = owned ? Color::White() : Color{0.5f, 0.5f, 0.5f, 1};
                }
            if (SceneObject* name = ChildNamed(entry, "TxtName"))
                if (Text* t = name->GetComponent<Text>()) t->text = row.name;
            ShowPicture(entry->GetComponent<UiImage>(), ResManager::ImageAt(ResManager::DateBg(), owned ? 0 : 1));
            weapons.emplace_back(entry);
        }
    }
}

void ImgDataWindow::ChangeName() {
    const std::string t = TextOf(*this, "TxtMyName");
    const int units = Utf16Length(t);
    // An empty name and one of 9 units or more both stop here, before anything is shown or stored;
    // 8 units still pass.
    if (units == 0 || units > kMaxNameUnits) return;
    SetLiteralText(*this, "TxtShowName", t);
    Configure::SetPlayerName(t);
    // The top bar is updated only if it exists. It shows the name read back from the profile, so
    // the name has to be stored first.
    if (ImgTopWindow* bar = PanelManager::Find<ImgTopWindow>())
        SetLiteralText(*bar, "TxtPlayerName", Configure::PlayerName());
}
