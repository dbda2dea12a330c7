// MovePlayerAndCamera: moves the player for a scripted moment. MovePlayer teleports: it cancels
// the player's actions (movement input, sprint, firing), stamps the camera's movingTime and the
// look's playerMovedTime with the current time (so the camera, the look and the weapon's
// placement take their new targets at once instead of smoothing toward them), places the player,
// the camera rig and the weapon rig at the position at rest, turns the view to the given yaw and
// pitch and clears the look's recoil. The rig is found through the main camera's CameraControl.
// For a scripted moment it also lets go of the main camera (the rig's camera control and look
// stop driving it, so the moment can place it) and hides the player's model and the interface.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

class MovePlayerAndCamera : public Behaviour {
public:
    // Degrees: yaw about the up axis from the world's forward, pitch up from level. Returns false
    // (and moves nothing) when there is no player rig.
    // (It needs no state of its own, so tools and tests may call it without a component.)
    static bool MovePlayer(const Vector3& position, float camYaw, float camPitch);
    // Released, the main camera keeps still under the rig until it is taken back. Returns false
    // when there is no player rig.
    static bool ReleaseMainCamera(bool release);
    // Shows or hides the player's first-person model (the weapon rig with the arms and weapons).
    static bool SetPlayerModelVisible(bool visible);
    // Shows or hides every root canvas of the interface.
    static void SetInterfaceVisible(bool visible);
};
