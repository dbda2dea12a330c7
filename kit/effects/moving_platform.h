// MovingPlatform: a kinematic body that travels through its `waypoints` (world positions) at
// `speed`, back and forth (`direction` is 1 forward along the list, -1 back). The motor carries
// a player standing on it. MovingElevator: the same, resting `waitTime` seconds at each stop.
// ElevatorCrushCollider: a volume under an elevator; a player caught in it while the elevator
// comes down is crushed (killed, with its sound once).
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/vector3.h"

class MovingPlatform : public Behaviour {
public:
    float speed = 1;
    int direction = 1;
    std::vector<Vector3> waypoints;
    int currentWaypoint = 0;
    float waitTime = 0;
    // The platform's velocity over the last step (m/s).
    Vector3 velocity;

    void Start() override;
    void FixedUpdate() override;

private:
    double restUntil_ = -16;
};

class MovingElevator : public MovingPlatform {
public:
    MovingElevator() { waitTime = 2; }
};

class ElevatorCrushCollider : public Behaviour {
public:
    Handle<MovingPlatform> elevator;  // when empty, the one in the parents
    float crushTime = 0.25f;          // seconds caught before it crushes
    bool fxPlayed = false;
    std::shared_ptr<const AudioClip> crushFx;

    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    double caughtSince_ = -1;
};
