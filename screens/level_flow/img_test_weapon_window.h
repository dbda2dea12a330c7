// ImgTestWeaponWindow: the trial weapon offer. It offers one weapon the player does not own for
// the current level in exchange for a rewarded advertisement, with the game paused while it is
// shown. Accepting raises "ADD_WEAPON_INUI" (the HUD's switch list) and "ADD_WEAPON" (the weapon
// set); nothing is stored in the profile. Opened by the loading screen (which calls ChangeWeapon
// to pick the weapon, its close button appearing after 3 real seconds) and again from the HUD's
// trial button (close button at once, same weapon). Main thread.
#pragma once

#include <string>

#include "platform/core/handle.h"
#include "platform/ui/screen_panel.h"

class SceneObject;

struct ImgTestWeaponWindowData {};

class ImgTestWeaponWindow : public ScreenPanel {
public:
    int testWeaponID = 0;
    std::string windowName;  // "LoadWindow" or "GameWindow", written by the opener
    float mytime = 0;
    Handle<SceneObject> soundGobj;

    void ChangeWeapon();
    void ShowWeapon(int index);
    void Confirm();
    void CloseOffer();

    void OnCreate() override;
    void OnOpen() override;
    void OnHide() override;
    void Update() override;
};
