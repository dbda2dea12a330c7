// ImgWeaponWindow: the weapon list, the shown row, buying, equipping and the turning preview.
#include "screens/menus/img_weapon_window.h"

#include <algorithm>

#include "foundation/audio_controller.h"
#include "foundation/configure.h"
#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "foundation/res_manager.h"
#include "foundation/ui_controller.h"
#include "platform/content/instantiate.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "screens/dialogs/img_buy_weapon_window.h"
#include "screens/dialogs/img_coin_insufficient_window.h"
#include "screens/dialogs/screen_widgets.h"
#include "sdk/core/sdk_mgr.h"

namespace {

// Builds one list item per weapon-table row and keeps the shown row, the equipped row in Configure
// and a 3D preview in step. Opening the screen, a click on an item, buying and equipping all pass
// through SetcurWeapon, which redraws the details and replaces the model; Refresh redraws the
// marks in the list. The preview hangs under a point that belongs to the menu scene, so
// weaponsPoint looks it up on demand and Update tries again until it exists. Drag sets the turning
// speed, which Update applies and lets fade.
const std::vector<Weapon>& Rows() { return Configure::Weapons(); }
bool IsRow(int r) { return r >= 0 && r < static_cast<int>(Rows().size()); }
// The equipped row as the game uses it (a stored value outside the table reads as row 1).
int EquippedRow() {
    const int stored = Configure::CurWeapon();
    return IsRow(stored) ? stored : Configure::CheckedWeaponRow(stored);
}

// Accepts null, so callers can pass an expired handle's pointer unchecked.
void DestroyNow(SceneObject* o) {
    if (o)
        if (World* w = World::Current()) w->DestroyImmediate(o);
}

void SetFill(const ScreenPanel& screen, const char* name, float amount) {
    if (UiImage* bar = screen.FindWidget<UiImage>(name)) bar->SetFillAmount(amount);
}

}  // namespace

void ImgWeaponWindow::OnCreate() {
    SceneObject* grid = FindObject("WeaponGrid");
    SceneObject* item = FindObject("ImgWeapon");
    const auto& rows = Rows();
    // Refresh later reads child i of the grid as row i, so items must be made in table order.
    // Testing grid and item here leaves the list empty when the layout lacks either.
    for (int k = 0; grid && item && k < static_cast<int>(rows.size()); ++k) {
        SceneObject* o = Instantiate(item, grid->GetTransform());
        if (!o) continue;
        o->GetTransform()->SetLocalScale({1, 1, 1});
        o->SetActive(true);
        const Weapon& w = rows[static_cast<size_t>(k)];
        ScreenWidgets::SetImage(ScreenWidgets::Child(o, "ImgWeaponIcon"), ResManager::WeaponIconOf(w.name));
        ScreenWidgets::SetText(ScreenWidgets::Child(o, "TxtName"), w.name);
        if (Button* b = o->GetComponent<Button>())
            b->onClick.AddListener([this, k] {
                AudioController::PlayClick();
                SetcurWeapon(k);
            }, this);
    }
    // The list is 144 units per row less 3: eighteen rows give 144 x 18 - 3 = 2589.
    if (grid)
        if (auto* r = dynamic_cast<RectTransform*>(grid->GetTransform()))
            r->SetSizeDelta({0, 144.0f * static_cast<float>(rows.size()) - 3});
    if (Button* b = FindWidget<Button>("BtnBuyCoin")) b->onClick.AddListener([this] { CoinBuy(); }, this);
    if (Button* b = FindWidget<Button>("BtnEquipped")) b->onClick.AddListener([this] { Equipped(); }, this);
    BindAction("Drag", [this] { Drag(); });
    const LanguageText& lang = ResManager::GetLanguageManager().CurLanguage();
    // TxtWeaponName gets the general caption here; SetcurWeapon overwrites it with the shown row's
    // name.
    const std::pair<const char*, const std::string*> captions[] = {
        {"TxtType", &lang.weaponType}, {"TxtEquip", &lang.equipWeapon}, {"TxtWeaponName", &lang.weapon},
        {"TxtDamage", &lang.damage},   {"TxtFireRate", &lang.fireRate}, {"TxtClipSize", &lang.clipSize},
        {"TxtReload", &lang.reload},   {"TxtWeapon", &lang.weapon},     {"TxtSignIn", &lang.signInGet}};
    for (const auto& [name, caption] : captions) ScreenWidgets::SetText(*this, name, *caption);
    // Called for its side effect of finding and fitting the point early; a null result is harmless
    // because later calls look again.
    weaponsPoint();
}

Transform* ImgWeaponWindow::weaponsPoint() {
    // While the handle is alive the fitting below is skipped. Running it twice on one point would
    // multiply its position and scale by f again.
    if (SceneObject* point = weaponPoint_.Get()) return point->GetTransform();
    World* world = World::Current();
    SceneObject* point = world ? world->Find(kWeaponPointPath) : nullptr;
    if (!point) return nullptr;
    weaponPoint_ = Handle<SceneObject>(point);
    // Fitted once per menu-scene instance: a point made by a new load of the scene is new here.
    const float f = (static_cast<float>(Screen::Width()) * 720.0f / static_cast<float>(std::max(Screen::Height(), 1))) /
                    1280.0f;
    // f is the width the screen would have at a height of 720, divided by 1280: 1920 x 1080 gives
    // 1, 2400 x 1080 gives 1600 / 1280 = 1.25 and 1024 x 768 gives 0.75.
    Transform* t = point->GetTransform();
    const Vector3 p = t->LocalPosition();
    // Depth stays as it is; only the offsets across the screen follow its shape.
    t->SetLocalPosition({p.x * f, p.y * f, p.z});
    t->SetLocalScale(t->LocalScale() * f);
    // OnShow may have run before this point existed, so its visibility is set from the screen's
    // present state.
    point->SetActive(IsShown());
    return t;
}

void ImgWeaponWindow::OnOpen() {
    if (UIController* root = UIController::Instance()) {
        root->SetNativeAdSNum(root->NativeAdSNum() - 1);
        root->PutFullScreen(this);
    }
    // Each opening returns to the equipped row, whatever row was viewed last.
    SetcurWeapon(EquippedRow());
    Refresh();
}

void ImgWeaponWindow::OnShow() { ShowPreview(true); }
void ImgWeaponWindow::OnHide() { ShowPreview(false); }

void ImgWeaponWindow::ShowPreview(bool shown) {
    if (Transform* point = weaponsPoint()) point->Owner()->SetActive(shown);
}

void ImgWeaponWindow::SetcurWeapon(int r) {
    if (!IsRow(r)) return;
    const Weapon& w = Rows()[static_cast<size_t>(r)];
    // A bar is full at damage 300, fire rate 8, clip size 150 or reload 3. Damage 75 fills a
    // quarter, and fire rate 4 fills 4 x 0.125 = 0.5.
    SetFill(*this, "ImgDamageValue", static_cast<float>(w.damage) / 300.0f);
    SetFill(*this, "ImgFireRateValue", static_cast<float>(w.fireRate) * 0.125f);
    SetFill(*this, "ImgClipSizeValue", static_cast<float>(w.clipSize) / 150.0f);
    SetFill(*this, "ImgReloadValue", w.reload / 3.0f);
    ScreenWidgets::SetText(*this, "TxtWeaponName", w.name);
    ScreenWidgets::SetActive(*this, "ImgSniper", w.weaponType == WeaponType::SniperRifle);
    ScreenWidgets::SetActive(*this, "ImgRifle", w.weaponType == WeaponType::AutomaticRifle);
    ScreenWidgets::SetActive(*this, "ImgPistol", w.weaponType == WeaponType::Pistol);
    ScreenWidgets::SetActive(*this, "ImgSubmachine", w.weaponType == WeaponType::SubmachineGun);
    // The old model goes before the new one is made, so two never share the point. The cleared
    // handle stays empty if no model is found below.
    DestroyNow(myWeapon.Get());
    myWeapon = {};
    if (Transform* point = weaponsPoint()) {
        // Undoes the turning done so far, so every row starts from the same angle.
        point->SetRotation(Quaternion::Euler(0, 30, 0));
        Transform* slot = point->Find(w.name);
        const auto& models = ResManager::WeaponModeDic();
        const auto model = models.find(w.name);
        // A preview needs a child of the point named after the weapon and a non-null model under
        // the same name; without either, only a warning is logged and the rest of the row still
        // shows.
        if (slot && model != models.end() && model->second) {
            if (SceneObject* o = Instantiate(*model->second, slot)) {
                Transform* t = o->GetTransform();
                // The slot alone decides where and how large the model stands.
                t->SetLocalPosition(Vector3::Zero());
                t->SetLocalRotation(Quaternion::Identity());
                t->SetLocalScale(Vector3::One());
                myWeapon = Handle<SceneObject>(o);
            }
        } else {
            Log::Warning("ImgWeaponWindow: no preview of " + w.name);
        }
    }
    // Starts a slow turn of -1 x 50 = -50 degrees per second, which fades in Update.
    DragX = -1;
    const bool owned = w.UnLock();
    // A locked row priced at 0 gets no buy button, as it can't be bought with coins.
    ScreenWidgets::SetActive(*this, "BtnBuyCoin", !owned && w.coin > 0);
    ScreenWidgets::SetActive(*this, "TxtSignIn", (r == 0 || r == 1) && !owned && w.weaponID != 8);
    ScreenWidgets::SetActive(*this, "BtnEquipped", r != EquippedRow() && owned);
    ScreenWidgets::SetText(*this, "TxtPriceCoin", std::to_string(w.coin));
    _curWeapon = r;
}

void ImgWeaponWindow::Refresh() {
    SceneObject* grid = FindObject("WeaponGrid");
    if (!grid) return;
    const int equipped = EquippedRow();
    Transform* t = grid->GetTransform();
    // Bounded by both the children and the table, so a surplus child never indexes past the last
    // row.
    for (int i = 0; i < t->ChildCount() && IsRow(i); ++i) {
        SceneObject* item = t->GetChild(i)->Owner();
        ScreenWidgets::SetActive(ScreenWidgets::Child(item, "ImgUnLock"), !Rows()[static_cast<size_t>(i)].UnLock());
        ScreenWidgets::SetActive(ScreenWidgets::Child(item, "ImgUse"), i == equipped);
    }
}

void ImgWeaponWindow::CoinBuy() {
    AudioController::PlayClick();
    if (!IsRow(_curWeapon)) return;
    const Weapon& w = Rows()[static_cast<size_t>(_curWeapon)];
    // The exact price is enough: 500 coins buy a weapon costing 500 and leave 0.
    if (Configure::Coin() < w.coin) {
        PanelManager::Open<ImgCoinInsufficientWindow>(PanelLayer::PopUp);
        return;
    }
    Configure::SetCoin(Configure::Coin() - w.coin);
    EventManagement::PlayEvent(EventName::REFRESH_COIN);
    w.SetUnLock(1);
    // Must follow SetUnLock, because the lock state read here decides whether the buy or the equip
    // button shows.
    SetcurWeapon(_curWeapon);
    Refresh();
    if (auto* dialog = PanelManager::Open<ImgBuyWeaponWindow>(PanelLayer::PopUp)) dialog->ChangeWeapon(_curWeapon);
    VkSDK::SDKMgr::Event("CoinBuyWeapon_" + w.name);
}

void ImgWeaponWindow::Equipped() {
    AudioController::PlayClick();
    // Compares the raw stored value rather than EquippedRow. A value outside the table never
    // equals a valid row, so equipping replaces it.
    if (!IsRow(_curWeapon) || Configure::CurWeapon() == _curWeapon) return;
    Configure::SetCurWeapon(_curWeapon);
    SetcurWeapon(_curWeapon);
    Refresh();
}

// Replaces the speed instead of adding to it: an axis value of 0.5 gives -1, which is -50 degrees
// per second.
void ImgWeaponWindow::Drag() { DragX = Input::GetAxis("Mouse X") * -2; }

void ImgWeaponWindow::Update() {
    // Opened while the menu scene was still on its way (from a level's results): its weapon
    // point is found, and the shown row's model made, as soon as the scene is there.
    if (!weaponPoint_ && IsShown() && weaponsPoint()) SetcurWeapon(_curWeapon);
    const float dt = Time::DeltaTime();
    if (Transform* point = weaponPoint_.Get() ? weaponPoint_->GetTransform() : nullptr)
        point->Rotate(Vector3::Up(), DragX * 50 * dt);
    // Takes the fraction dt off the speed each frame: at dt 0.02 a speed of -1 becomes -0.98. The
    // clamp stops a frame longer than a second from pushing it past zero.
    DragX += (0 - DragX) * std::clamp(dt, 0.0f, 1.0f);
}

std::string ImgWeaponWindow::GetRomanNum(int n) {
    static const char* const kNumerals[] = {"Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ", "Ⅶ", "Ⅷ", "Ⅸ", "Ⅹ", "Ⅺ", "Ⅻ", "XⅢ", "XIV", "XV"};
    return n >= 1 && n <= 15 ? kNumerals[n - 1] : "";
}
