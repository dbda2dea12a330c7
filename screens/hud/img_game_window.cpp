// ImgGameWindow: creation, opening and closing, and everything the HUD shows.
#include "screens/hud/img_game_window.h"

#include <algorithm>
#include <cmath>

#include "foundation/audio_controller.h"
#include "foundation/configure.h"
#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "foundation/res_manager.h"
#include "foundation/tools_vk.h"
#include "platform/content/instantiate.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/core/application.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_gestures.h"
#include "platform/ui/ui_image.h"
#include "screens/level_flow/img_revive_window.h"
#include "screens/level_flow/number_format.h"

namespace {

// Gives null for a null object and for one whose transform is not a RectTransform, so callers can
// pass a lookup straight in and test the result once.
RectTransform* RectOf(SceneObject* o) { return o ? dynamic_cast<RectTransform*>(o->GetTransform()) : nullptr; }

// The rotation about the viewer's axis that turns "up" toward (x, y); a zero vector keeps `keep`.
void PointUp(Transform* t, const Vector3& v) {
    // The squared length is compared, so a vector no longer than 0.00001 counts as zero and the
    // rotation stays as it was.
    if (!t || v.x * v.x + v.y * v.y <= 1e-10f) return;
    // Up (0, 1) gives 0 degrees, right (1, 0) gives -90 and left (-1, 0) gives 90; the factor
    // turns radians into degrees.
    const float degrees = std::atan2(-v.x, v.y) * 57.29578f;
    t->SetLocalRotation(Quaternion::Euler(0, 0, degrees));
}

// Does nothing for a null object or when there is no current world, so the result of a handle's
// Get() can be passed in unchecked.
void DestroyObject(SceneObject* o) {
    if (o)
        if (World* w = World::Current()) w->Destroy(o);
}

}  // namespace

// --- lifecycle ------------------------------------------------------------------------------------

void ImgGameWindow::OnCreate() {
    // Events and touches are subscribed at creation and dropped by OnClose. OnOpen does not renew
    // them, so new subscriptions belong on this path.
    SubscribeEvents();
    SubscribeTouches();
    BindAction("FireStart", [this] { FireStart(); });
    BindAction("FireEnd", [this] { FireEnd(); });
    // Maps button names to member functions; two names lead to the same weapon list. A button that
    // the layout lacks is skipped.
    const std::pair<const char*, void (ImgGameWindow::*)()> clicks[] = {
        {"BtnPause", &ImgGameWindow::Pause},
        {"BtnWeapon", &ImgGameWindow::OpenChangeWeapon},
        {"BtnChangeWaepon", &ImgGameWindow::OpenChangeWeapon},
        {"BtnHideChangeWeapon", &ImgGameWindow::HideChangeWeapon},
        {"BtnTestWeapon", &ImgGameWindow::TestWeapon},
        {"BtnGrenade", &ImgGameWindow::Grenade},
        {"BtnHeal", &ImgGameWindow::Heal},
        {"BtnCancel", &ImgGameWindow::CancelBuyEquipment},
        {"BtnConfirm", &ImgGameWindow::BuyEquipment},
        {"BtnJump", &ImgGameWindow::Jump},
        {"BtnReload", &ImgGameWindow::Reload},
        {"BtnSquatDown", &ImgGameWindow::Crouch},
    };
    // The init-capture copies the member pointer, because the table is a local that is gone by the
    // time a click arrives.
    for (const auto& [name, handler] : clicks)
        if (Button* b = FindWidget<Button>(name)) b->onClick.AddListener([this, h = handler] { (this->*h)(); }, this);
    const LanguageText& lang = ResManager::GetLanguageManager().CurLanguage();
    // Captions are copied into the texts at creation and OnOpen does not write them again, so they
    // keep the language that was current then.
    const std::pair<const char*, const std::string*> captions[] = {
        {"TxtDefuseTime", &lang.defuseTime}, {"TxtNoMagazine", &lang.noMoreMagazine}, {"TxtFilled", &lang.filled},
        {"TxtWeapon", &lang.weapon},         {"TxtStore", &lang.store},               {"TxtBuyEquipment", &lang.getNow},
        {"TxtCancel", &lang.cancel},
    };
    for (const auto& [name, caption] : captions)
        if (Text* t = FindWidget<Text>(name)) t->text = *caption;
    // Remembers the layout's own colour, because CountDown paints this text red and needs the
    // original to go back to.
    if (Text* t = FindWidget<Text>("TxtCountDown")) countDownColor = t->color;
}

void ImgGameWindow::OnOpen() {
    Owner()->SetActive(true);
    // Must be cleared before the routines started below. With isOver still true, the item flight
    // would end on its first pass and the talent panel would skip its fade.
    isOver = false;
    gameOverAsked_ = false;
    countDownAnimating_ = false;
    if (SceneObject* mask = FindObject("ImgRadarMask")) {
        for (Transform* child : mask->GetTransform()->Children()) {
            const std::string& n = child->Owner()->Name();
            // These are spared because AddToRadar finds them by name and clones them for new ids.
            if (n == "EnemyPoint" || n == "BombPoint" || n == "HostagePoint") continue;  // the templates
            if (World* w = World::Current()) w->DestroyImmediate(child->Owner());
        }
    }
    // The ids go together with the blips, so a move or removal for an id of an earlier level finds
    // no entry and is ignored.
    enemyRadarDic.clear();
    bombRadarDic.clear();
    hostageRadarDic.clear();
    const bool hostage = Configure::CurGameMode() == GameMode::HostageMode;
    for (const char* n : {"ImgBomb", "ImgSurplusBomb"})
        if (SceneObject* o = FindObject(n)) o->SetActive(false);
    for (const char* n : {"ImgHostage", "ImgSurplusHostage"})
        if (SceneObject* o = FindObject(n)) o->SetActive(hostage);
    if (SceneObject* o = FindObject("ImgCountDown")) o->SetActive(!hostage);
    // Arrows still on screen when the last level ended are removed here; their routines then find
    // a null handle and finish.
    for (auto& arrow : injuredList) DestroyObject(arrow.Get());
    injuredList.clear();
    // Chapter and level count from 0, so chapter 0 and level 4 read "1-5". CountDown writes to the
    // same text, so its first event replaces this label.
    if (!hostage)
        if (Text* t = FindWidget<Text>("TxtCountDown"))
            t->text = std::to_string(Configure::CurChapter() + 1) + "-" + std::to_string(Configure::CurLevel() + 1);
    StartTalentPanel();
    if (giftID == 0) StartMedkitFlyIn();
    else if (giftID == 1) StartGrenadeFlyIn();
    // giftID is static and outlives this HUD; without the reset the next opening would play the
    // same flight again.
    giftID = -1;
    RebuildWeaponList();
}

void ImgGameWindow::OnClose() {
    for (int id : touchIds_) TouchGestures::Remove(id);
    touchIds_.clear();
    // Every handler of this HUD but the crouch colour, which the next level's HUD replaces.
    for (const auto& info : EventName::All()) {
        if (info.name == EventName::SETCROUCH.Name()) continue;
        EventManagement::RemoveEvent(info.name, this);
    }
}

void ImgGameWindow::SubscribeEvents() {
    using E = EventManagement;
    using N = EventName;
    // The handlers capture a bare this and are registered with this as owner, the key by which
    // OnClose removes them. A subscription under another owner would be left behind there.
    E::AddEvent(N::READING, this, [this](float f) { Reading(f); });
    E::AddEvent(N::COUNT_DOWN, this, [this](float f) { CountDown(f); });
    E::AddEvent(N::SURPLUS_TARGET, this, [this](const std::string& s) { SurplusTarget(s); });
    E::AddEvent(N::STARACCURACY, this, [this](float f) { ChangeStar(f); });
    E::AddEvent(N::HIT, this, [this](Transform* t, const Vector3& v) { Hit(t, v); });
    E::AddEvent(N::SHOW_KILL, this, [this](const std::string& s) { ShowKill(s); });
    E::AddEvent(N::SHOW_AMMO, this, [this](const std::string& s) { ShowAmmo(s); });
    E::AddEvent(N::CHANGE_WEAPON_ICON, this, [this](float f) { ChangeWeaponIcon(f); });
    E::AddEvent(N::SHOW_HP, this, [this](float hp, float max) { ShowHp(hp, max); });
    E::AddEvent(N::GAME_OVER_WIN, this, [this] { GameOver(true); });
    E::AddEvent(N::GAME_OVER_FAIL, this, [this] { GameOver(false); });
    E::AddEvent(N::ADD_ENEMY_RADAR, this, [this](const std::string& s) { AddEnemyToRadar(s); });
    E::AddEvent(N::ADD_BOMB_RADAR, this, [this](const std::string& s) { AddBombToRadar(s); });
    E::AddEvent(N::ADD_HOSTAGE_RADAR, this, [this](const std::string& s) { AddHostageToRadar(s); });
    E::AddEvent(N::MOVE_ENEMY_RADAR, this, [this](const std::string& s, const Vector3& v) { MoveEnemyToRadar(s, v); });
    E::AddEvent(N::MOVE_BOMB_RADAR, this, [this](const std::string& s, const Vector3& v) { MoveBombToRadar(s, v); });
    E::AddEvent(N::MOVE_HOSTAGE_RADAR, this,
                [this](const std::string& s, const Vector3& v) { MoveHostageToRadar(s, v); });
    E::AddEvent(N::REMOVE_ENEMY_RADAR, this, [this](const std::string& s) { RemoveEnemyToRadar(s); });
    E::AddEvent(N::REMOVE_BOMB_RADAR, this, [this](const std::string& s) { RemoveBombToRadar(s); });
    E::AddEvent(N::REMOVE_HOSTAGE_RADAR, this, [this](const std::string& s) { RemoveHostageToRadar(s); });
    E::AddEvent(N::HEAD_SHOOT, this, [this] { HeadShoot(); });
    E::AddEvent(N::FIND_ENEMY, this, [this] { ChangeStarColor(kRed); });
    E::AddEvent(N::NOT_FIND_ENEMY, this, [this] { ChangeStarColor(kGreen); });
    E::AddEvent(N::AIM_ON, this, [this] { OpenAim(true); });
    E::AddEvent(N::AIM_OFF, this, [this] { OpenAim(false); });
    E::AddEvent(N::OPEN_REVIVE, this, [this] { Revive(); });
    E::AddEvent(N::HURT_NUM, this, [this](const std::string& s, const Vector3& v) { HurtNum(s, v); });
    E::AddEvent(N::GET_EQUIPMENT, this, [this](const std::string& s) { GetEquipment(s); });
    E::AddEvent(N::ADD_WEAPON_INUI, this, [this](float f) { AddUnLockWeapon(f); });
    E::AddEvent(N::NOMAGAZINE, this, [this] { NoMagazine(); });
    E::AddEvent(N::COROUTINE_OVER, this, [this] { CoroutineOver(); });
    // Kept after this HUD closes (null owner): the handler checks that the button still exists.
    Handle<ImgGameWindow> self(this);
    // Removal by owner cannot reach this one, so it holds a Handle instead of a bare this and does
    // nothing once the HUD is gone.
    E::AddEvent(N::SETCROUCH, nullptr, [self](const std::string& s) {
        if (ImgGameWindow* hud = self.Get()) hud->SetCrouch(s);
    });
}

// --- per frame --------------------------------------------------------------------------------------

void ImgGameWindow::Update() {
    const float dt = Time::DeltaTime();
    // Has no floor: the value runs on below zero until something sets it again.
    fireRate -= dt;
    // The spread shrinks by 100 units a second. With a curWeaponRecoil of 42 and a spread of 30,
    // the crosshair starts 72 units wide and is back at 42 after 0.3 seconds.
    if (starSpread > 0) starSpread -= 100 * dt;
    if (RectTransform* star = RectOf(FindObject("ImgStar"))) {
        const float size = curWeaponRecoil + starSpread;
        star->SetSizeDelta({size, size});
    }
    // Hit sets the flash to full alpha; at 3 per second it is gone after a third of a second. The
    // floor keeps a long frame from pushing alpha below zero.
    if (UiImage* hit = FindWidget<UiImage>("ImgHit"); hit && hit->color.a > 0)
        hit->color.a = std::max(0.0f, hit->color.a - 3 * dt);
    if (countDownAnimating_)
        if (SceneObject* o = FindObject("TxtCountDown")) {
            // The absolute sine swings the scale between 1 and 1.15, one beat about every 0.52
            // seconds (pi / 6).
            const float s = 1.0f + 0.15f * std::fabs(std::sin(static_cast<float>(Time::TimeSinceStart()) * 6.0f));
            o->GetTransform()->SetLocalScale({s, s, 1});
        }
}

// --- status ----------------------------------------------------------------------------------------

void ImgGameWindow::Reading(float f) {
    // A value of 0 or less hides the whole bar, so sending 0 is enough to end a reading.
    if (SceneObject* o = FindObject("ImgReading")) o->SetActive(f > 0);
    if (UiImage* v = FindWidget<UiImage>("ImgReadingValue")) v->SetFillAmount(f);
}

void ImgGameWindow::CountDown(float seconds) {
    const float f = std::max(seconds, 0.0f);
    Text* t = FindWidget<Text>("TxtCountDown");
    if (!t) return;
    // Exactly 10 seconds already counts as the final stretch. The flag set here is what Update
    // checks before it scales the text.
    if (f > 10) {
        t->color = countDownColor;
        countDownAnimating_ = false;
        // Update leaves the scale alone once the flag is off, so without this the text would stay
        // frozen in mid-pulse when time is added.
        t->GetTransform()->SetLocalScale({1, 1, 1});
    } else {
        t->color = Color{1, 0, 0, 1};
        countDownAnimating_ = true;
    }
    std::string s = FormatN2(f);
    // Just the separator changes and nothing is split into minutes: "9.50" becomes "9:50", where
    // the digits after the colon are still a decimal fraction of a second.
    std::replace(s.begin(), s.end(), '.', ':');
    t->text = s;
}

void ImgGameWindow::SurplusTarget(const std::string& text) {
    if (Text* t = FindWidget<Text>("TxtSurplusTarget")) t->text = text;
}

// Replaces the current spread instead of adding to it, so quick shots do not pile up here; Update
// then shrinks it frame by frame.
void ImgGameWindow::ChangeStar(float spread) { starSpread = spread; }

void ImgGameWindow::ShowKill(const std::string& text) {
    if (Text* t = FindWidget<Text>("TxtKillCount")) t->text = text;
}

void ImgGameWindow::ShowAmmo(const std::string& text) {
    if (Text* t = FindWidget<Text>("TxtAmmo")) t->text = text;
}

void ImgGameWindow::ChangeWeaponIcon(float rowValue) {
    const int row = static_cast<int>(rowValue);
    const auto& weapons = Configure::Weapons();
    // A row outside the weapon table is ignored, which leaves the previous icon and recoil in
    // place.
    if (row < 0 || row >= static_cast<int>(weapons.size())) return;
    // This is the crosshair's resting size, to which Update adds the spread: a recoil of 10 gives
    // 42 units. It is set before the icon lookup, so a missing picture does not affect it.
    curWeaponRecoil = weapons[static_cast<size_t>(row)].recoil * 4.2f;
    if (UiImage* icon = FindWidget<UiImage>("ImgWeaponIcon"))
        if (auto image = ResManager::WeaponIconOf(weapons[static_cast<size_t>(row)].name))
            icon->sprite = Sprite::FromImage(image);
}

void ImgGameWindow::ShowHp(float hp, float max) {
    const float shown = std::max(hp, 0.0f);
    // The number drops the fraction while the bar keeps it: 45.7 of 100 shows "45" with the bar at
    // 0.457. Negative health shows as 0.
    if (Text* t = FindWidget<Text>("TxtHp")) t->text = std::to_string(static_cast<int>(shown));
    // A maximum of 0 or less has no share to show: the bar is empty.
    if (UiImage* bar = FindWidget<UiImage>("ImgHpValue")) bar->SetFillAmount(max > 0 ? shown / max : 0.0f);
}

// Colours both the hip crosshair's child images and the aiming one, hidden or not, so the colour
// is already right when OpenAim swaps them.
void ImgGameWindow::ChangeStarColor(const Color& colour) {
    if (SceneObject* star = FindObject("ImgStar"))
        for (Transform* child : star->GetTransform()->Children())
            if (auto* g = child->Owner()->GetComponent<UiImage>()) g->color = colour;
    if (UiImage* aim = FindWidget<UiImage>("ImgAimStar")) aim->color = colour;
}

void ImgGameWindow::OpenAim(bool on) {
    if (SceneObject* o = FindObject("ImgAim")) o->SetActive(on);
    if (SceneObject* o = FindObject("ImgStar")) o->SetActive(!on);
}

void ImgGameWindow::Revive() { PanelManager::Open<ImgReviveWindow>(PanelLayer::PopUp); }

void ImgGameWindow::CoroutineOver() {
    // The display routines below poll this flag and wind up at their next check, cutting short
    // their waits and fades and hiding what they show.
    isOver = true;
    FireEnd();
}

void ImgGameWindow::SetCrouch(const std::string& crouching) {
    // Just the exact text "true" gives the yellow tint; other text, including an empty one, gives
    // white.
    if (UiImage* b = FindWidget<UiImage>("BtnSquatDown"))
        b->color = crouching == "true" ? Color{1, 235 / 255.0f, 4 / 255.0f, 1} : Color::White();
}

// --- radar -----------------------------------------------------------------------------------------

void ImgGameWindow::AddToRadar(std::map<std::string, Handle<SceneObject>>& dic, const char* templateName,
                               const std::string& id) {
    SceneObject* mask = FindObject("ImgRadarMask");
    SceneObject* tpl = FindObject(templateName);
    // Checked before the old blip is destroyed, so a missing mask or template leaves the radar as
    // it was.
    if (!mask || !tpl) return;
    // A second add for one id replaces its blip instead of leaving the first behind.
    if (auto it = dic.find(id); it != dic.end()) DestroyObject(it->second.Get());
    SceneObject* blip = Instantiate(tpl, mask->GetTransform());
    if (!blip) return;
    blip->GetTransform()->SetLocalScale({1, 1, 1});
    // The clone is switched on explicitly, so the template itself can stay hidden. No position is
    // set here; the first move event for the id places the blip.
    blip->SetActive(true);
    dic[id] = Handle<SceneObject>(blip);
}

void ImgGameWindow::MoveOnRadar(std::map<std::string, Handle<SceneObject>>& dic, const std::string& id,
                                const Vector3& v) {
    auto it = dic.find(id);
    // Moves for an id that was never added, or was already removed, are ignored, so senders need
    // not keep strict order with the radar.
    if (it == dic.end()) return;
    RectTransform* r = RectOf(it->second.Get());
    if (!r) return;
    // One unit of v is two canvas units, and blips are held within a radius of 60. An offset of
    // (3, 4) lands at (6, 8); (30, 40) becomes (60, 80), length 100, and is pulled back along its
    // direction to (36, 48).
    Vector2 p{2 * v.x, 2 * v.y};
    const float len = std::sqrt(p.x * p.x + p.y * p.y);
    if (len >= 60) p = len > 0.00001f ? Vector2{p.x / len * 60, p.y / len * 60} : Vector2{0, 0};
    r->SetAnchoredPosition(p);
}

void ImgGameWindow::RemoveFromRadar(std::map<std::string, Handle<SceneObject>>& dic, const std::string& id) {
    auto it = dic.find(id);
    if (it == dic.end()) return;
    DestroyObject(it->second.Get());
    // The entry goes with its blip, which keeps later moves for this id from finding it.
    dic.erase(it);
}

// --- hits --------------------------------------------------------------------------------------------

void ImgGameWindow::Hit(Transform* player, const Vector3& attacker) {
    // The flash comes before the template checks, so a hit still shows when no arrow can be made.
    if (UiImage* flash = FindWidget<UiImage>("ImgHit")) flash->color = Color::White();
    SceneObject* parent = FindObject("Injured");
    SceneObject* tpl = FindObject("ImgInjured");
    if (!parent || !tpl) return;
    SceneObject* arrow = Instantiate(tpl, parent->GetTransform());
    if (!arrow) return;
    if (RectTransform* r = RectOf(arrow)) r->SetAnchoredPosition({0, 0});
    arrow->GetTransform()->SetLocalScale({1, 1, 1});
    arrow->SetActive(true);
    injuredList.push_back(Handle<SceneObject>(arrow));
    // The routine runs over many frames, so it gets handles: the arrow or the player may be
    // destroyed between two of its steps. The attacker's position is a copy taken at the moment of
    // the hit.
    StartRoutine(IEInjured(Handle<SceneObject>(arrow), Handle<Transform>(player), attacker));
}

Routine ImgGameWindow::IEInjured(Handle<SceneObject> arrow, Handle<Transform> player, Vector3 attacker) {
    float timer = 1;
    for (;;) {
        SceneObject* a = arrow.Get();
        if (!a) co_return;
        auto graphics = a->GetComponentsInChildren<Graphic>(true);
        // Alpha is read from the last graphic and later written to the whole set, so they fade as
        // one. An arrow without graphics counts as faded and is removed at once.
        float alpha = graphics.empty() ? 0 : graphics.back()->color.a;
        // The arrow holds for a second, then loses 1 alpha a second, so one that starts opaque
        // lives about two seconds.
        if (timer > 0) timer -= Time::DeltaTime();
        else {
            alpha -= Time::DeltaTime();
            for (Graphic* g : graphics) g->color.a = std::max(alpha, 0.0f);
        }
        if (alpha <= 0 || isOver) {
            // The handle leaves the list before its object is destroyed, so injuredList does not
            // gather dead entries during a level.
            std::erase(injuredList, arrow);
            DestroyObject(a);
            co_return;
        }
        // Recomputed each frame so the arrow follows the player's turning. It keeps pointing at
        // where the attacker stood, and holds its last direction if the player is gone.
        if (Transform* p = player.Get()) PointUp(a->GetTransform(), ToolsVk::GetRelativeV2(p, attacker));
        co_await NextFrame();
    }
}

void ImgGameWindow::HeadShoot() {
    if (AudioController* audio = AudioController::Instance()) AudioController::PlayOneShot(audio->headshoot);
    // The timer of an earlier headshot would otherwise hide the new badge before its two seconds
    // are up.
    StopRoutine("IEHeadShoot");
    if (SceneObject* o = FindObject("ImgHeadShoot")) {
        // Switched off first so that the badge is activated afresh even if it is still showing
        // from the last headshot.
        o->SetActive(false);
        o->SetActive(true);
    }
    ieHeadShoot = StartRoutine(IEHeadShoot(), "IEHeadShoot");
}

Routine ImgGameWindow::IEHeadShoot() {
    // Counts frame times instead of using one long wait, so that isOver can end the two seconds
    // early.
    for (float waited = 0; waited < 2 && !isOver; waited += Time::DeltaTime()) co_await NextFrame();
    if (SceneObject* o = FindObject("ImgHeadShoot")) o->SetActive(false);
    ieHeadShoot = {};
}

void ImgGameWindow::HurtNum(const std::string& text, const Vector3& position) {
    SceneObject* tpl = FindObject("TxtHurtNum");
    if (tpl) {
        SceneObject* number = Instantiate(tpl, GetTransform());
        if (number) {
            number->SetActive(true);
            number->GetTransform()->SetLocalScale({1, 1, 1});
            // An 'X' marks a number to show in red and must come first, because the first
            // character is what gets cut: "X120" shows as "120".
            if (Text* t = number->GetComponent<Text>(); t && text.find('X') != std::string::npos) {
                t->color = Color{1, 0, 0, 1};
                t->text = text.substr(1);
            } else if (t) {
                t->text = text;
            }
            // Odd draws drift to the left and even ones to the right, so numbers from quick hits
            // spread apart.
            const float side = Random::Range(0, 100) % 2 == 1 ? -1.0f : 1.0f;
            StartRoutine(IEHurtNum(Handle<SceneObject>(number), position, side));
        }
    }
    // Outside the template check, so the hit marker plays even without a number. Stopping the
    // earlier run keeps two routines from fading the same group at once.
    StopRoutine("IEHitEnemy");
    ieHitEnemy = StartRoutine(IEHitEnemy(), "IEHitEnemy");
}

Routine ImgGameWindow::IEHurtNum(Handle<SceneObject> number, Vector3 world, float side) {
    for (bool first = true;; first = false) {
        SceneObject* n = number.Get();
        if (!n) co_return;
        Text* t = n->GetComponent<Text>();
        // The first pass just places the number at the hit point. After that it drifts 1 world
        // unit a second up and 1 sideways while losing 2 alpha a second, so an opaque one lasts
        // half a second.
        if (!first) {
            const float dt = Time::DeltaTime();
            world = world + (Vector3::Up() + GetTransform()->Right() * side) * dt;
            if (t) t->color.a -= 2 * dt;
        }
        // A number without a Text has nothing to fade and would never end, so it is destroyed on
        // the first pass.
        if (!t || t->color.a <= 0 || isOver) {
            DestroyObject(n);
            co_return;
        }
        // The camera projects to pixels; the HUD's canvas is 720 units high.
        if (Camera* cam = Camera::Main(); cam && Application::Device().screenHeight > 0)
            if (RectTransform* r = RectOf(n)) {
                // The offset is taken from the screen's centre and scaled to canvas units. On a
                // 1920 x 1080 screen the factor is 720 / 1080, so pixel (1440, 810) is (480, 270)
                // from the centre and lands at (320, 180).
                const Vector3 s = cam->WorldToScreenPoint(world);
                const float k = Canvas::PixelsToUnits();
                const float halfW = Application::Device().screenWidth * 0.5f;
                const float halfH = Application::Device().screenHeight * 0.5f;
                r->SetAnchoredPosition({(s.x - halfW) * k, (s.y - halfH) * k});
            }
        co_await NextFrame();
    }
}

Routine ImgGameWindow::IEHitEnemy() {
    SceneObject* o = FindObject("ImgHitEnemy");
    CanvasGroup* group = o ? o->GetComponent<CanvasGroup>() : nullptr;
    if (!group) co_return;
    float scale = 3.5f;
    group->alpha = 1;
    for (;;) {
        o->GetTransform()->SetLocalScale({scale, scale, 1});
        co_await NextFrame();
        const float dt = Time::DeltaTime();
        // Alpha runs out after about 0.27 seconds, by which time the marker has shrunk from 3.5 to
        // about 1.5. The floor matters on a long frame, where the scale would turn negative and
        // mirror the marker.
        scale = std::max(scale - 7.5f * dt, 0.0f);
        group->alpha -= 3.75f * dt;
        if (group->alpha <= 0 || isOver) break;
    }
    group->alpha = 0;
    ieHitEnemy = {};
}

// --- notices ---------------------------------------------------------------------------------------

void ImgGameWindow::GetEquipment(const std::string& kind) {
    StopRoutine("IEGetEquipment");
    // The routine stopped above would have hidden its notice at the end of the fade, so that has
    // to be done here.
    if (CanvasGroup* old = cg.Get(); old && old->Owner()->ActiveSelf()) old->Owner()->SetActive(false);
    // Kinds other than "Coin" and "Ammo" fall through to the heal notice.
    const char* name = kind == "Coin" ? "GetCoin" : kind == "Ammo" ? "GetAmmo" : "GetHeal";
    SceneObject* notice = FindObject(name);
    CanvasGroup* group = notice ? notice->GetComponent<CanvasGroup>() : nullptr;
    if (!group) return;
    cg = Handle<CanvasGroup>(group);
    notice->SetActive(true);
    notice->GetTransform()->SetParent(GetTransform(), false);
    notice->GetTransform()->SetLocalScale({1, 1, 1});
    if (RectTransform* r = RectOf(notice))
        if (RectTransform* start = RectOf(FindObject("GetPoint"))) r->SetAnchoredPosition(start->AnchoredPosition());
    group->alpha = 1;
    ieGetEquipment = StartRoutine(IEGetEquipment(cg), "IEGetEquipment");
}

Routine ImgGameWindow::IEGetEquipment(Handle<CanvasGroup> notice) {
    // The notice stands still for a second, then rises 20 units a second while losing 1 alpha a
    // second: from full alpha it ends two seconds in, about 20 units higher.
    co_await WaitSeconds(1);
    for (;;) {
        CanvasGroup* group = notice.Get();
        if (!group) co_return;
        const float dt = Time::DeltaTime();
        if (RectTransform* r = RectOf(group->Owner()))
            r->SetAnchoredPosition(r->AnchoredPosition() + Vector2{0, 20 * dt});
        group->alpha -= dt;
        if (group->alpha <= 0 || isOver) {
            group->Owner()->SetActive(false);
            ieGetEquipment = {};
            co_return;
        }
        co_await NextFrame();
    }
}

void ImgGameWindow::NoMagazine() {
    // A repeated event starts over at full white; the old routine must stop first or it would go
    // on fading the same text.
    StopRoutine("IENoMagazine");
    if (Text* t = FindWidget<Text>("TxtNoMagazine")) t->color = Color::White();
    ieNoMagazine = StartRoutine(IENoMagazine(), "IENoMagazine");
}

Routine ImgGameWindow::IENoMagazine() {
    Text* t = FindWidget<Text>("TxtNoMagazine");
    if (!t) co_return;
    // One second at full strength, then about one second of fading. If isOver cuts in, both loops
    // end and the text is cleared below.
    for (float waited = 0; waited < 1 && !isOver; waited += Time::DeltaTime()) co_await NextFrame();
    while (!isOver && t->color.a > 0) {
        t->color.a -= Time::DeltaTime();
        co_await NextFrame();
    }
    t->color.a = 0;
    ieNoMagazine = {};
}

void ImgGameWindow::StartTalentPanel() {
    // The order must match rows below, since both arrays are read with the same index.
    const int levels[] = {Configure::Damage(),    Configure::FireRate(),    Configure::Robust(),
                          Configure::ClipSize(),  Configure::GoldUpGrade(), Configure::Reload()};
    int sum = 0;
    for (int l : levels) sum += l;
    SceneObject* panel = FindObject("ImgTalent");
    if (!panel) return;
    // With no talent bought there is nothing to list, so the panel stays hidden and no routine is
    // started.
    if (sum < 1) {
        panel->SetActive(false);
        return;
    }
    struct Row {
        const char *image, *level, *bonus;
        float first, next;
    };
    const Row rows[] = {{"ImgDamege", "TxtDamegeLv", "TxtDamegeAddition", 1.1f, 1.05f},
                        {"ImgFireRate", "TxtFireRateLv", "TxtFireRateAddition", 1.01f, 1.01f},
                        {"ImgRobust", "TxtRobustLv", "TxtRobustAddition", 1.2f, 1.1f},
                        {"ImgClipSize", "TxtClipSizeLv", "TxtClipSizeAddition", 1.1f, 1.05f},
                        {"ImgGoldUpGrade", "TxtGoldUpGradeLv", "TxtGoldUpGradeAddition", 1.1f, 1.05f},
                        {"ImgReload", "TxtReloadLv", "TxtReloadAddition", 1.01f, 1.01f}};
    for (int i = 0; i < 6; ++i) {
        const Row& r = rows[i];
        const int l = levels[i];
        if (SceneObject* o = FindObject(r.image)) o->SetActive(l > 0);
        if (Text* t = FindWidget<Text>(r.level)) t->text = "Lv" + std::to_string(l);
        // A base of 100 makes the result read as a percentage: 110 less the base shows as "+10%".
        // The cast drops fractions of a percent.
        if (Text* t = FindWidget<Text>(r.bonus))
            t->text = "+" + std::to_string(static_cast<int>(ToolsVk::TalentAddition(100, r.first, r.next, l) - 100)) + "%";
    }
    panel->SetActive(true);
    // IETalent leaves the group faded out, so alpha is restored for this opening.
    if (auto* group = panel->GetComponent<CanvasGroup>()) group->alpha = 1;
    StartRoutine(IETalent(), "IETalent");
}

Routine ImgGameWindow::IETalent() {
    // The panel stays for three seconds and then fades over one; if isOver is set by then, it is
    // hidden without the fade.
    co_await WaitSeconds(3);
    SceneObject* panel = FindObject("ImgTalent");
    CanvasGroup* group = panel ? panel->GetComponent<CanvasGroup>() : nullptr;
    if (!group) co_return;
    while (group->alpha > 0 && !isOver) {
        group->alpha -= Time::DeltaTime();
        co_await NextFrame();
    }
    panel->SetActive(false);
}

Routine ImgGameWindow::IEGetItem(bool grenade) {
    SceneObject* label = FindObject("TxtX5");
    SceneObject* from = FindObject("PaymentCoin");
    SceneObject* to = FindObject(grenade ? "BtnGrenade" : "BtnHeal");
    if (!label || !from || !to) co_return;
    label->SetActive(true);
    if (SceneObject* o = FindObject("ImgGrenadeX5")) o->SetActive(grenade);
    if (SceneObject* o = FindObject("ImgMekitX5")) o->SetActive(!grenade);
    float t = 0;
    for (;;) {
        // Both ends are read anew on each pass, so the flight still meets its button if the layout
        // shifts. World positions are used because the two objects may have different parents.
        const Vector3 a = from->GetTransform()->Position();
        const Vector3 b = to->GetTransform()->Position();
        const float k = std::clamp(t, 0.0f, 1.0f);
        label->GetTransform()->SetPosition(a + (b - a) * k);
        // Tested after the label is placed, so with k clamped to 1 a full flight ends exactly on
        // the button.
        if (t >= 1 || isOver) break;
        co_await NextFrame();
        t += Time::DeltaTime();
    }
    label->SetActive(false);
    // The counts are refreshed when the label arrives, and also when isOver cuts the flight short.
    ShowItemCounts();
}
