// MovePlayerAndCamera: moves the player for a scripted moment. MovePlayer teleports: it cancels
// the player's actions (movement input, sprint, firing), stamps the camera's movingTime and the
// look's playerMovedTime with the current time (so the camera, the look and the weapon's
// placement take their new targets at once instead of smoothing toward them), places the player,
// the camera rig and the weapon rig at the position at rest, turns the view to the given yaw and
// pitch and clears the look's recoil. The rig is found through the main camera's CameraControl.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

class MovePlayerAndCamera : public Behaviour {
public:
    // Degrees: yaw about the up axis from the world's forward, pitch up from level. Returns false
    // (and moves nothing) when there is no player rig.
    // (It needs no state of its own, so tools and tests may call it without a component.)
    static bool MovePlayer(const Vector3& position, float camYaw, float camPitch);
};
