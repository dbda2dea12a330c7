// ImgGameWindow: the touch controls, the buttons, the weapon switch list, the refill offer and the
// end of a level.
#include <algorithm>
#include <cmath>

#include "foundation/audio_controller.h"
#include "foundation/configure.h"
#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "foundation/res_manager.h"
#include "kit/motor/input_control.h"
#include "kit/player/fps_player.h"
#include "kit/weapons/weapon_behavior.h"
#include "platform/content/instantiate.h"
#include "platform/core/application.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_gestures.h"
#include "platform/ui/ui_image.h"
#include "screens/hud/hud_desktop_controls.h"
#include "screens/hud/img_game_window.h"
#include "screens/level_flow/img_load_ads_window.h"
#include "screens/level_flow/img_pause_window.h"
#include "screens/level_flow/img_settlement_window.h"
#include "screens/level_flow/img_test_weapon_window.h"

namespace {

// Yields null both for a missing object and for one whose transform is not a RectTransform, so
// callers need just one null test.
RectTransform* RectOf(SceneObject* o) { return o ? dynamic_cast<RectTransform*>(o->GetTransform()) : nullptr; }

// A vector of length 0.00001 or less becomes zero instead of being divided by its length, so a
// finger that has not moved gives no direction and no NaN.
Vector3 Normalised(const Vector3& v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return len > 0.00001f ? Vector3{v.x / len, v.y / len, v.z / len} : Vector3{0, 0, 0};
}

// Zero and negative counts show "+", the state in which a press opens the refill offer; 3 shows
// "3".
std::string CountText(int n) { return n < 1 ? "+" : std::to_string(n); }

// The mouse stands in as finger 0 on the desktop; while it looks around (cursor locked) its
// clicks are the fire button, not touches.
bool IsLockedMouseFinger(int finger) {
    // The button-up test covers the frame of release, when GetMouseButton is already false but the
    // gesture still belongs to the fire button.
    return finger == 0 && Cursor::LockState() == CursorLockMode::Locked &&
           (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0));
}

}  // namespace

// Only the start handler decides what a finger does, storing it as the move or the look finger.
// Held and end events then go to both halves, and each drops a finger that is not its own. A touch
// refused at the start is therefore ignored for the rest of its life unless its number was already
// stored.
void ImgGameWindow::SubscribeTouches() {
    touchIds_.push_back(TouchGestures::OnTouchStart(
        [this](const TouchGesture& g) {
            if (IsLockedMouseFinger(g.fingerId) || PanelManager::ModalPopUpShown()) return;
            // The left 40 percent of the screen moves and the rest looks. With a width of 1000 the
            // split is 400: x 399 moves, 401 looks, and exactly 400 does neither.
            const float split = 0.4f * static_cast<float>(Application::Device().screenWidth);
            if (g.position.x < split) MyTouchMoveStart(g.fingerId, g.position);
            else if (g.position.x > split) MyTouchRotateStart(g.fingerId, g.position);
        },
        this));
    touchIds_.push_back(TouchGestures::OnTouchHeld(
        [this](const TouchGesture& g) {
            MyTouchMoveDown(g.fingerId, g.position);
            MyTouchRotateDown(g.fingerId, g.deltaPosition);
        },
        this));
    touchIds_.push_back(TouchGestures::OnTouchEnd(
        [this](const TouchGesture& g) {
            MyTouchMoveUp(g.fingerId, g.position);
            MyTouchRotateUp(g.fingerId);
        },
        this));
    if (!Owner()->GetComponent<HudDesktopControls>()) Owner()->AddComponent<HudDesktopControls>();
}

// --- move stick ------------------------------------------------------------------------------------

void ImgGameWindow::MyTouchMoveStart(int finger, const Vector2& pixels) {
    if (isOver || !canMove) return;
    // A later touch on the left takes the stick over: from here on the earlier finger no longer
    // matches, so its held and end events do nothing.
    moveFingerIndex = finger;
    const Vector2 p = Canvas::ScreenToCanvas(pixels);
    // The base and the knob both jump to the touch, so the stick starts centred under the finger
    // wherever it lands.
    for (const char* n : {"ImgMoveIcon", "ImgMoveRocker"})
        if (RectTransform* r = RectOf(FindObject(n))) r->SetAnchoredPosition(p);
    // Kept in screen pixels, not canvas units, because MyTouchMoveDown measures the finger's
    // travel in pixels.
    moveStartPos = {pixels.x, pixels.y, 0};
}

void ImgGameWindow::MyTouchMoveDown(int finger, const Vector2& pixels) {
    if (finger != moveFingerIndex || moveFingerIndex < 0 || !canMove) return;
    // 100 pixels of travel give full deflection; anything longer is cut to length 1 and keeps its
    // direction. A drag of (30, 40) gives (0.3, 0.4) and sends (0.45, 0.6); (120, 160) gives (1.2,
    // 1.6), is cut to (0.6, 0.8) and sends (0.9, 1.2).
    moveV3 = {(pixels.x - moveStartPos.x) * 0.01f, (pixels.y - moveStartPos.y) * 0.01f, 0};
    if (moveV3.x * moveV3.x + moveV3.y * moveV3.y > 1) moveV3 = Normalised(moveV3);
    EventManagement::PlayEvent(EventName::MOVE, "", moveV3 * 1.5f);
    RectTransform* base = RectOf(FindObject("ImgMoveIcon"));
    RectTransform* knob = RectOf(FindObject("ImgMoveRocker"));
    // The MOVE event has gone out by now, so a layout without the stick images still moves the
    // player.
    if (!base || !knob) return;
    const Vector2 p = Canvas::ScreenToCanvas(pixels);
    const Vector2 b = base->AnchoredPosition();
    moveDir = {p.x - b.x, p.y - b.y, 0};
    // The knob stays within 80 canvas units of the base (6400 is 80 squared). Past that it sits on
    // the rim, in the direction of the pixel drag.
    if (moveDir.x * moveDir.x + moveDir.y * moveDir.y >= 6400) moveDir = Normalised(moveV3) * 80.0f;
    knob->SetAnchoredPosition({b.x + moveDir.x, b.y + moveDir.y});
}

// Unlike the start and held steps this does not test canMove, so a finger lifted while the weapon
// list is open still sends the zero move and frees the stick.
void ImgGameWindow::MyTouchMoveUp(int finger, const Vector2& /*pixels*/) {
    if (finger != moveFingerIndex || moveFingerIndex < 0) return;
    EventManagement::PlayEvent(EventName::MOVE, "", Vector3{0, 0, 0});
    if (RectTransform* rest = RectOf(FindObject("ImgMovePoint")))
        for (const char* n : {"ImgMoveIcon", "ImgMoveRocker"})
            if (RectTransform* r = RectOf(FindObject(n))) r->SetAnchoredPosition(rest->AnchoredPosition());
    // -1 means no finger holds the stick; the held and end steps refuse it outright, so it can
    // never match a gesture.
    moveFingerIndex = -1;
}

// --- look area ------------------------------------------------------------------------------------

void ImgGameWindow::MyTouchRotateStart(int finger, const Vector2& /*pixels*/) {
    if (isOver || !canMove) return;
    rotateFingerIndex = finger;
}

void ImgGameWindow::MyTouchRotateDown(int finger, const Vector2& delta) {
    if (finger != rotateFingerIndex || rotateFingerIndex < 0 || !canMove) return;
    // The fixed 0.02 keeps the view turning at sensitivity 0. At sensitivity 0.5 the factor is
    // 0.07, so a drag of 10 pixels in one event sends 0.7.
    const float k = 0.02f + 0.1f * Configure::Sensitivity();
    EventManagement::PlayEvent(EventName::ROTATE, "", Vector3{delta.x * k, delta.y * k, 0});
}

// Lifting the look finger also ends fire, so a shot begun by a finger that then slid across the
// look area is released here. Like the move release it ignores canMove.
void ImgGameWindow::MyTouchRotateUp(int finger) {
    if (finger != rotateFingerIndex || rotateFingerIndex < 0) return;
    EventManagement::PlayEvent(EventName::ROTATE, "", Vector3{0, 0, 0});
    rotateFingerIndex = -1;
    FireEnd();
}

// --- fire and the pulses ----------------------------------------------------------------------------

WeaponBehavior* ImgGameWindow::CurrentWeaponComponent() const {
    InputControl* input = InputControl::instance;
    FPSPlayer* player = input ? input->FPSPlayerComponent.Get() : nullptr;
    return player ? player->WeaponBehaviorComponent() : nullptr;
}

namespace {
// Any row outside the table, including the -1 used for "no weapon", counts as not a sniper rifle.
bool IsSniperRow(int row) {
    const auto& weapons = Configure::Weapons();
    return row >= 0 && row < static_cast<int>(weapons.size()) &&
           weapons[static_cast<size_t>(row)].weaponType == WeaponType::SniperRifle;
}
}  // namespace

// Most weapons fire for as long as the button is held. A sniper row instead zooms on the press and
// shoots on the release, in FireEnd; row 17 fires on the press whatever its type.
void ImgGameWindow::FireStart() {
    if (isOver) return;
    InputControl* input = InputControl::instance;
    if (!input) return;
    WeaponBehavior* weapon = CurrentWeaponComponent();
    const int row = weapon ? weapon->weaponID : -1;
    if (row == 17 || !IsSniperRow(row)) input->fireHold = true;
    else if (fireRate <= 0) input->zoomHold = true;
}

void ImgGameWindow::FireEnd() {
    InputControl* input = InputControl::instance;
    if (!input) return;
    WeaponBehavior* weapon = CurrentWeaponComponent();
    const int row = weapon ? weapon->weaponID : -1;
    // A true result rules out row -1, so weapon is not null in this branch. If the press was
    // refused and nothing else set zoomHold, the release falls to the other branch and no shot is
    // made.
    if (IsSniperRow(row) && input->zoomHold) {
        fireRate = weapon->fireRate;
        input->fireHold = true;
        // fireHold has to stay set until the next frame so that code polling it can see the shot;
        // the routine then drops the zoom and the trigger together.
        StartRoutine(IEFireOnce(), "IEFireOnce");
    } else {
        input->fireHold = false;
    }
}

Routine ImgGameWindow::IEFireOnce() {
    co_await NextFrame();
    if (InputControl* input = InputControl::instance) {
        input->zoomHold = false;
        input->fireHold = false;
    }
}

void ImgGameWindow::AimHold(bool held) {
    // Once the level is over even a press writes false, so the zoom can be released but not begun.
    if (InputControl* input = InputControl::instance) input->zoomHold = held && !isOver;
}

// Clears whichever flag the member pointer names, which lets jump, reload and crouch share one
// routine. The flag is set before the routine starts and so lasts until the next frame.
Routine ImgGameWindow::IEPulse(Handle<InputControl> input, bool InputControl::*flag) {
    co_await NextFrame();
    // The input component may have ended with its level during the frame.
    if (InputControl* control = input.Get()) control->*flag = false;
}

void ImgGameWindow::Jump() {
    if (InputControl* input = InputControl::instance) {
        input->jumpPress = true;
        StartRoutine(IEPulse(Handle<InputControl>(input), &InputControl::jumpPress));
    }
}

void ImgGameWindow::Reload() {
    if (InputControl* input = InputControl::instance) {
        input->reloadPress = true;
        StartRoutine(IEPulse(Handle<InputControl>(input), &InputControl::reloadPress));
    }
}

void ImgGameWindow::Crouch() {
    if (InputControl* input = InputControl::instance) {
        // Although the field is a hold flag, the button only pulses it: it is true until the next
        // frame, like the two presses above.
        input->crouchHold = true;
        StartRoutine(IEPulse(Handle<InputControl>(input), &InputControl::crouchHold));
    }
}

// --- grenades, medkits and their refill ----------------------------------------------------------------

bool ImgGameWindow::ControlsRefused() const {
    if (isOver) return true;
    InputControl* input = InputControl::instance;
    FPSPlayer* player = input ? input->FPSPlayerComponent.Get() : nullptr;
    return player && player->hitPoints <= 0;
}

namespace {
// Exactly one of the two images is switched on. BuyEquipment later reads that choice back to know
// which item to refill.
void OpenOffer(ScreenPanel* hud, bool grenade) {
    if (SceneObject* o = hud->FindObject("ImgBuyEquipment")) o->SetActive(true);
    if (SceneObject* o = hud->FindObject("ImgGrenade")) o->SetActive(grenade);
    if (SceneObject* o = hud->FindObject("ImgMekit")) o->SetActive(!grenade);
}
}  // namespace

void ImgGameWindow::Grenade() {
    if (ControlsRefused()) return;
    if (Configure::GrenadeNum() <= 0) {
        OpenOffer(this, true);
        return;
    }
    // The count is not lowered in this method, whereas Heal lowers its own. The label is written
    // after the event so that a change made while the event is handled shows at once.
    EventManagement::PlayEvent(EventName::GRENADE_THROW);
    if (Text* t = FindWidget<Text>("TxtGrenadeNum"))
        t->text = Configure::GrenadeNum() <= 0 ? "+" : std::to_string(Configure::GrenadeNum());
}

// Follows Grenade: refuse, then offer a refill at zero, then act. Here the stock is lowered by
// one, so using the last medkit turns the label from "1" to "+".
void ImgGameWindow::Heal() {
    if (ControlsRefused()) return;
    if (Configure::MedkitNum() <= 0) {
        OpenOffer(this, false);
        return;
    }
    EventManagement::PlayEvent(EventName::HEAL);
    Configure::SetMedkitNum(Configure::MedkitNum() - 1);
    if (Text* t = FindWidget<Text>("TxtHealNum"))
        t->text = Configure::MedkitNum() <= 0 ? "+" : std::to_string(Configure::MedkitNum());
}

void ImgGameWindow::CancelBuyEquipment() {
    if (SceneObject* o = FindObject("ImgBuyEquipment")) o->SetActive(false);
}

void ImgGameWindow::BuyEquipment() {
    SceneObject* grenadeImage = FindObject("ImgGrenade");
    // The item is fixed at the click and captured by value, so hiding or changing the offer before
    // the reward arrives cannot alter what is granted.
    const bool grenade = grenadeImage && grenadeImage->ActiveInHierarchy();
    auto* gate = PanelManager::Open<ImgLoadADSWindow>(PanelLayer::PopUp);
    if (!gate) return;
    // The reward may come long after this call, so the callback holds a handle that can be tested
    // instead of a bare pointer to the HUD.
    Handle<ImgGameWindow> self(this);
    gate->LoadRewardADS(grenade ? "GamingGetGrenade" : "GamingGetMedkit", [self, grenade] {
        // The refill is the player's even when the HUD has gone meanwhile; only the fly-in needs it.
        if (grenade) Configure::SetGrenadeNum(Configure::GrenadeNum() + 5);
        else Configure::SetMedkitNum(Configure::MedkitNum() + 5);
        ImgGameWindow* hud = self.Get();
        if (!hud || !hud->IsShown()) return;
        if (grenade) hud->StartGrenadeFlyIn();
        else hud->StartMedkitFlyIn();
        hud->CancelBuyEquipment();
    });
}

void ImgGameWindow::ShowItemCounts() {
    if (Text* t = FindWidget<Text>("TxtGrenadeNum")) t->text = CountText(Configure::GrenadeNum());
    if (Text* t = FindWidget<Text>("TxtHealNum")) t->text = CountText(Configure::MedkitNum());
}

// --- the other buttons -------------------------------------------------------------------------------

void ImgGameWindow::OpenChangeWeapon() {
    if (SceneObject* o = FindObject("BtnHideChangeWeapon")) o->SetActive(true);
    // Stops game time and the touch controls while the list is open. HideChangeWeapon and
    // ChooseWeapon are the two ways out, and each must restore both.
    Time::SetTimeScale(0);
    canMove = false;
}

void ImgGameWindow::HideChangeWeapon() {
    canMove = true;
    if (SceneObject* o = FindObject("BtnHideChangeWeapon")) o->SetActive(false);
    Time::SetTimeScale(1);
}

void ImgGameWindow::TestWeapon() {
    if (auto* offer = PanelManager::Open<ImgTestWeaponWindow>(PanelLayer::PopUp)) offer->windowName = "GameWindow";
}

void ImgGameWindow::Pause() {
    AudioController::PlayClick();
    PanelManager::Open<ImgPauseWindow>(PanelLayer::PopUp);
}

// --- the weapon switch list -------------------------------------------------------------------------

namespace {
// The item templates sit beside their grids; looked up by path, so that the grids' copies, which
// carry the same names, are never taken for them.
constexpr const char* kUnLockTemplate = "BtnHideChangeWeapon/GridUnLockView/BtnUnLockWeapon";
constexpr const char* kLockTemplate = "BtnHideChangeWeapon/GridLockView/BtnLockWeapon";

// The first item takes `first` and each further one adds `pitch`: with 100 and 120, three items
// need 340. No items would give -20, which is raised to 0.
float GridHeight(float first, float pitch, int n) { return std::max(0.0f, first + pitch * static_cast<float>(n - 1)); }

// Fills a copy of the template placed under the grid. Only direct children are searched for the
// icon and the name; with withName false the template's own text stays.
SceneObject* MakeItem(SceneObject* tpl, SceneObject* grid, const std::string& weaponName, bool withName) {
    SceneObject* item = Instantiate(tpl, grid->GetTransform());
    if (!item) return nullptr;
    // Resets the scale in case parenting the copy to the grid changed it.
    item->GetTransform()->SetLocalScale({1, 1, 1});
    item->SetActive(true);
    for (Transform* child : item->GetTransform()->Children()) {
        SceneObject* c = child->Owner();
        if (c->Name() == "ImgIcon")
            if (auto* img = c->GetComponent<UiImage>())
                if (auto image = ResManager::WeaponIconOf(weaponName)) img->sprite = Sprite::FromImage(image);
        if (withName && c->Name() == "TxtName")
            if (auto* t = c->GetComponent<Text>()) t->text = weaponName;
    }
    return item;
}
}  // namespace

// Every pick ends here, by button or by list place. The index is the one sent with the change
// event: a table row for an owned weapon, a place after all rows for the trial weapon. Only the
// former may be stored as the current weapon, hence writeCurWeapon.
void ImgGameWindow::ChooseWeapon(int index, bool writeCurWeapon) {
    EventManagement::PlayEvent(EventName::CHANGE_WEAPON, static_cast<float>(index));
    if (SceneObject* o = FindObject("BtnHideChangeWeapon")) o->SetActive(false);
    Time::SetTimeScale(1);
    // The weapon component as it stands at the click: the set may still be switching.
    if (WeaponBehavior* w = CurrentWeaponComponent()) fireRate = w->fireRate;
    canMove = true;
    if (writeCurWeapon) Configure::SetCurWeapon(index);
}

// Rebuilds both grids from the weapon table, together with the list that ChooseListedWeapon steps
// through. Trial entries from AddUnLockWeapon are lost, so a trial weapon has to be added after
// this.
void ImgGameWindow::RebuildWeaponList() {
    SceneObject* gridUnLock = FindObject("GridUnLock");
    SceneObject* gridLock = FindObject("GridLock");
    SceneObject* unLockTpl = FindObject(kUnLockTemplate);
    SceneObject* lockTpl = FindObject(kLockTemplate);
    for (SceneObject* grid : {gridUnLock, gridLock})
        if (grid)
            for (Transform* child : std::vector<Transform*>(grid->GetTransform()->Children()))
                if (World* w = World::Current()) w->DestroyImmediate(child->Owner());
    unLockWeapons.clear();
    lockWeapons.clear();
    listedWeapons_.clear();
    listedPlace_ = 0;
    if (gridUnLock && gridLock && unLockTpl && lockTpl) {
        const auto& weapons = Configure::Weapons();
        for (size_t i = 0; i < weapons.size(); ++i) {
            const bool owned = weapons[i].UnLock();
            // The not-owned grid lists exactly the rows not owned, in table order.
            SceneObject* item = MakeItem(owned ? unLockTpl : lockTpl, owned ? gridUnLock : gridLock, weapons[i].name, true);
            if (!item) continue;
            // Takes items of both grids, owned or not, so its size equals the number of table rows
            // when every item could be made. AddUnLockWeapon relies on that size for the trial
            // weapon's index.
            unLockWeapons.push_back(Handle<SceneObject>(item));
            if (!owned) continue;
            const int row = static_cast<int>(i);
            // Stores a place in listedWeapons_, not a row. With rows 0, 2 and 5 owned and 5
            // current, the list is {0, 2, 5} and the place is 2; it stays 0 if the current weapon
            // is not listed.
            if (row == Configure::CurWeapon()) listedPlace_ = static_cast<int>(listedWeapons_.size());
            listedWeapons_.push_back(row);
            if (Button* b = item->GetComponent<Button>())
                b->onClick.AddListener([this, row] { ChooseWeapon(row, true); }, this);
        }
        for (SceneObject* grid : {gridUnLock, gridLock})
            if (RectTransform* r = RectOf(grid))
                r->SetSizeDelta({0, GridHeight(sizeYMin, sizeY, grid->GetTransform()->ChildCount())});
    }
    ShowItemCounts();
    if (SceneObject* o = FindObject("BtnHideChangeWeapon")) o->SetActive(false);
    if (UiImage* b = FindWidget<UiImage>("BtnSquatDown")) b->color = Color::White();
}

void ImgGameWindow::AddUnLockWeapon(float rowValue) {
    // The event argument is a float, so the row is cast back and then checked against the table
    // before use.
    const int row = static_cast<int>(rowValue);
    const auto& weapons = Configure::Weapons();
    SceneObject* grid = FindObject("GridUnLock");
    SceneObject* tpl = FindObject(kUnLockTemplate);
    if (row < 0 || row >= static_cast<int>(weapons.size()) || !grid || !tpl) return;
    SceneObject* item = MakeItem(tpl, grid, weapons[static_cast<size_t>(row)].name, false);
    if (!item) return;
    // The weapon set appends the trial weapon after every weapon it already holds.
    const int index = static_cast<int>(unLockWeapons.size());
    // Trial entries are stored as -1 - index to tell them from table rows, which are 0 or more:
    // index 12 becomes -13, and ChooseListedWeapon turns it back with -1 - (-13) = 12. The extra 1
    // keeps index 0 negative too.
    listedWeapons_.push_back(-1 - index);
    if (Button* b = item->GetComponent<Button>()) b->onClick.AddListener([this, index] { ChooseWeapon(index, false); }, this);
    if (RectTransform* r = RectOf(grid))
        r->SetSizeDelta({0, GridHeight(sizeYMin, sizeY, grid->GetTransform()->ChildCount())});
}

// Lets a caller pick by position in the list. A place outside it returns false and changes
// nothing, so callers may try a place without knowing the length.
bool ImgGameWindow::ChooseListedWeapon(int place) {
    if (place < 0 || place >= static_cast<int>(listedWeapons_.size())) return false;
    const int entry = listedWeapons_[static_cast<size_t>(place)];
    if (entry >= 0) ChooseWeapon(entry, true);
    else ChooseWeapon(-1 - entry, false);
    listedPlace_ = place;
    return true;
}

// --- the end of a level ----------------------------------------------------------------------------

void ImgGameWindow::GameOver(bool isWin) {
    if (gameOverAsked_) return;  // the level ends once, whichever event comes first
    gameOverAsked_ = true;
    auto* gate = PanelManager::Open<ImgLoadADSWindow>(PanelLayer::PopUp);
    Handle<ImgGameWindow> self(this);
    // Holds a handle, not `this`, since it may run after an advertisement. The results open even
    // if the HUD has gone by then.
    auto next = [self, isWin] {
        if (ImgGameWindow* hud = self.Get())
            if (CanvasGroup* notice = hud->cg.Get()) notice->Owner()->SetActive(false);
        if (auto* results = PanelManager::Open<ImgSettlementWindow>(PanelLayer::Common)) results->ShowResult(isWin);
        // The handle is read again because opening the results could have ended the HUD. Closing
        // comes last, so the results are already up when the HUD disappears.
        if (ImgGameWindow* hud = self.Get()) hud->Close();
    };
    // Without a gate the continuation runs directly, so a failed pop-up cannot leave the player
    // stuck in a finished level.
    if (gate) gate->LoadInterstitialADS("GameOver", next);
    else next();
}
