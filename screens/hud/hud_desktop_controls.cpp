// HudDesktopControls: keys and mouse into the HUD's handlers.
#include "screens/hud/hud_desktop_controls.h"

#include <cmath>

#include "platform/core/application.h"
#include "platform/core/time.h"
#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/rect_transform.h"
#include "screens/hud/img_game_window.h"

namespace {

// Turns keyboard and mouse state into calls on the HUD's touch and button handlers each frame.
// Update decides whether the mouse may be captured, then runs Move, Look and Buttons; the last two
// depend on that decision. The four flags record which holds this class has begun, so that the
// matching end can be sent later, and Release ends those still held when the component is
// disabled.
bool Showing(const ImgGameWindow& hud, const char* name) {
    SceneObject* o = hud.FindObject(name);
    return o && o->ActiveSelf();
}
// The HUD's own pop-ups, which want the pointer: the weapon list and the refill offer of an
// empty grenade or medkit button.
bool HudPopUpOpen(const ImgGameWindow& hud) {
    return Showing(hud, "BtnHideChangeWeapon") || Showing(hud, "ImgBuyEquipment");
}

// A finger that is not the mouse standing in as finger 0: a touch screen is in use, and the
// pointer axes follow that finger, not the mouse.
bool TouchScreenFingerDown() {
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        // Finger 0 counts as the mouse while the left button is held or was just released; any
        // other touch is a real finger.
        if (t.fingerId != 0 || !(Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) return true;
    }
    return false;
}

// The anchored position is in canvas units, so it is divided by the units per pixel: at 0.5, the
// fallback (210, 190) becomes (420, 380) pixels.
Vector2 StickRestPixels(const ImgGameWindow& hud) {
    SceneObject* o = hud.FindObject("ImgMovePoint");
    auto* r = o ? dynamic_cast<RectTransform*>(o->GetTransform()) : nullptr;
    const Vector2 p = r ? r->AnchoredPosition() : Vector2{210, 190};
    return p * (1.0f / Canvas::PixelsToUnits());
}

}  // namespace

void HudDesktopControls::Update() {
    ImgGameWindow* hud = Owner()->GetComponent<ImgGameWindow>();
    if (!hud || !hud->IsShown()) return;
    // Looking around wants the level running with nothing over it.
    const bool capture = hud->canMove && !hud->isOver && !PanelManager::ModalPopUpShown() && !HudPopUpOpen(*hud) &&
                         Time::TimeScale() > 0;
    Move(*hud);
    Look(*hud, capture);
    Buttons(*hud, capture);
}

void HudDesktopControls::OnDisable() { Release(Owner()->GetComponent<ImgGameWindow>()); }

// The pointer is given back before the null check, so this happens even when the HUD is gone.
void HudDesktopControls::Release(ImgGameWindow* hud) {
    if (Cursor::LockState() == CursorLockMode::Locked) {
        Cursor::SetLockState(CursorLockMode::None);
        Cursor::SetVisible(true);
    }
    if (!hud) return;
    if (looking_) hud->MyTouchRotateUp(ImgGameWindow::kDesktopLookFinger);
    if (moving_) hud->MyTouchMoveUp(ImgGameWindow::kDesktopMoveFinger, {});
    if (firing_) hud->FireEnd();
    if (aiming_) hud->AimHold(false);
    looking_ = moving_ = firing_ = aiming_ = false;
}

void HudDesktopControls::Move(ImgGameWindow& hud) {
    const float x = Input::GetAxis("Horizontal");
    const float y = Input::GetAxis("Vertical");
    const bool wanted = (x != 0 || y != 0) && hud.canMove && !hud.isOver;
    constexpr int finger = ImgGameWindow::kDesktopMoveFinger;
    if (!wanted) {
        if (moving_) hud.MyTouchMoveUp(finger, {});
        moving_ = false;
        return;
    }
    const Vector2 rest = StickRestPixels(hud);
    if (!moving_ || hud.moveFingerIndex != finger) {
        if (moving_) return;  // a touch took the stick over: it keeps it until the keys are let go
        hud.MyTouchMoveStart(finger, rest);
        // If the HUD did not take the finger, moving_ stays false and the start is tried again
        // next frame while the keys are down.
        moving_ = hud.moveFingerIndex == finger;
        if (!moving_) return;
    }
    // Not zero, since wanted needs x or y to be non-zero. Dividing by it gives each direction the
    // same reach: x = y = 1 gives an offset of about (70.7, 70.7), still 100 pixels long.
    const float len = std::sqrt(x * x + y * y);
    hud.MyTouchMoveDown(finger, rest + Vector2{x / len, y / len} * kStickReachPixels);
}

void HudDesktopControls::Look(ImgGameWindow& hud, bool capture) {
    constexpr int finger = ImgGameWindow::kDesktopLookFinger;
    // This changes only Look's own copy: the pointer is freed at once, and Buttons still sees the
    // same key press and pauses.
    if (capture && Input::GetKeyDown(KeyCode::Escape)) capture = false;
    if (!capture) {
        if (looking_) {
            hud.MyTouchRotateUp(finger);
            looking_ = false;
        }
        if (Cursor::LockState() == CursorLockMode::Locked) {
            Cursor::SetLockState(CursorLockMode::None);
            Cursor::SetVisible(true);
        }
        return;
    }
    if (Cursor::LockState() != CursorLockMode::Locked) {
        Cursor::SetLockState(CursorLockMode::Locked);
        Cursor::SetVisible(false);
    }
    if (!looking_) {
        const Vector2 centre{Application::Device().screenWidth * 0.5f, Application::Device().screenHeight * 0.5f};
        hud.MyTouchRotateStart(finger, centre);
        looking_ = hud.rotateFingerIndex == finger;
        // The starting frame sends no movement, so pointer motion from before the capture does not
        // turn the view.
        return;
    }
    if (hud.rotateFingerIndex != finger || TouchScreenFingerDown()) return;  // a touch looks around now
    // Dividing takes the axis scale out again. The look handler is passed this frame's movement,
    // whereas the stick handler is passed a position.
    const Vector2 delta{Input::GetAxis("Mouse X") / Input::PointerAxisScale,
                        Input::GetAxis("Mouse Y") / Input::PointerAxisScale};
    hud.MyTouchRotateDown(finger, delta);
}

void HudDesktopControls::Buttons(ImgGameWindow& hud, bool capture) {
    if ((Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::P)) && !PanelManager::ModalPopUpShown() &&
        !hud.isOver) {
        hud.Pause();
        // Dropping capture here makes the code below end a running fire or aim in the same frame
        // and skip the other keys.
        capture = false;
    }
    if (capture && Input::GetMouseButtonDown(0)) {
        hud.FireStart();
        firing_ = true;
    }
    // Losing capture ends the fire even with the button still down; firing again then needs a
    // fresh press.
    if (firing_ && (!capture || !Input::GetMouseButton(0))) {
        hud.FireEnd();
        firing_ = false;
    }
    const bool aim = capture && Input::GetMouseButton(1);
    if (aim != aiming_) hud.AimHold(aim);
    aiming_ = aim;
    if (!capture) return;
    if (Input::GetKeyDown(KeyCode::Space)) hud.Jump();
    if (Input::GetKeyDown(KeyCode::R)) hud.Reload();
    if (Input::GetKeyDown(KeyCode::C) || Input::GetKeyDown(KeyCode::LeftControl) ||
        Input::GetKeyDown(KeyCode::RightControl))
        hud.Crouch();
    if (Input::GetKeyDown(KeyCode::G)) hud.Grenade();
    if (Input::GetKeyDown(KeyCode::H)) hud.Heal();
    static constexpr KeyCode digits[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                         KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6,
                                         KeyCode::Alpha7, KeyCode::Alpha8, KeyCode::Alpha9};
    for (int i = 0; i < 9; ++i)
        if (Input::GetKeyDown(digits[i])) hud.ChooseListedWeapon(i);
    const float wheel = Input::MouseScrollDelta().y;
    const int n = hud.ListedWeaponCount();
    // A negative wheel value steps forward, a positive one back, both wrapping. In C++ a negative
    // remainder stays negative, hence the added n: with n = 4 at place 0, a step back gives -1,
    // then (-1 + 4) % 4 = 3.
    if (wheel != 0 && n > 0) hud.ChooseListedWeapon(((hud.ListedPlace() + (wheel < 0 ? 1 : -1)) % n + n) % n);
}
