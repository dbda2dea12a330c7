// InputControl: where the player's intentions reach the kit. The HUD writes the button flags
// through `instance`; the "MOVE" and "ROTATE" handlers registered on the first frame write the
// stick and look axes. Flags that nothing writes stay false and keep their features off.
// One per level, on the player object; `instance` is cleared when this component ends.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

class FPSPlayer;

class InputControl : public Behaviour {
public:
    // The live component of the current level, or null once it has ended.
    static InputControl* instance;

    Handle<FPSPlayer> FPSPlayerComponent;

    bool fireHold = false;
    bool zoomHold = false;
    bool jumpPress = false;
    bool reloadPress = false;
    bool crouchHold = false;
    bool sprintHold = false;

    float moveX = 0;
    float moveY = 0;
    float lookX = 0;
    float lookY = 0;
    float walkTime = 0;
    float deadzone = 0.2f;

    // Read by the kit, written by nothing in this game.
    bool firePress = false, fireModePress = false, jumpHold = false, proneHold = false, zoomPress = false;
    bool leanLeftHold = false, leanRightHold = false, useHold = false, usePress = false, usePressUp = false;
    bool toggleCameraHold = false, toggleCameraDown = false, grenadeHold = false, deadzonePress = false;
    bool meleePress = false, flashlightPress = false, holsterPress = false, dropPress = false;
    bool bulletTimePress = false, moveHold = false, movePress = false, throwHold = false, helpPress = false;
    bool menuPress = false, pausePress = false, selectNextPress = false, selectPrevPress = false;
    bool selectGrenPress = false, selectWeap1Press = false, selectWeap2Press = false, selectWeap3Press = false;
    bool selectWeap4Press = false, selectWeap5Press = false, selectWeap6Press = false, selectWeap7Press = false;
    bool selectWeap8Press = false, selectWeap9Press = false, selectWeap0Press = false;
    float mouseWheel = 0;
    bool leftHold = false, rightHold = false, forwardHold = false, backHold = false;
    float moveXButton = 0, moveYButton = 0;
    Vector2 moveInput, lookInput;
    bool xboxDpadLeftHold = false, xboxDpadRightHold = false, xboxDpadUpHold = false, xboxDpadDownHold = false;
    bool xboxDpadLeftPress = false, xboxDpadRightPress = false, xboxDpadUpPress = false, xboxDpadDownPress = false;
    bool xbdpLstate = false, xbdpRstate = false, xbdpUstate = false, xbdpDstate = false;

    // A signed square curve of the input scaled to a 60 frames per second step.
    float AccelerateInput(float input) const;

    // The "MOVE" and "ROTATE" handlers (public so the HUD's desktop mapping and tests can see
    // what the bus delivers).
    void OnMove(const Vector3& stick);
    void OnRotate(const Vector3& look);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
