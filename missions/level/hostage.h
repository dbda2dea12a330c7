// Hostage: the hostage mode's target. It crouches and counts down from 50 s, reporting its
// count-down and radar position; when the count-down runs out it fails the level. Freed by the
// level controller (Rescue), it plays its freeing animation, runs to the farther of the two
// escape points under "FearPoint" and disappears there. CreateHostage is the controller's spawn
// attempt.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class Animator;
class NavMeshAgent;
class Transform;

class Hostage : public Behaviour {
public:
    int ID = 0;
    Handle<Transform> target;
    Handle<Transform> fearPoint;
    Handle<NavMeshAgent> navMeshAgent;
    Handle<Animator> animator;
    bool free = false;
    float countDown = 50;

    static Transform* CreateHostage(int ID, const std::vector<Handle<Transform>>& hostagePointList,
                                    Transform* player, float minDistance);
    // The point list is not used.
    void Rescue(const std::vector<Handle<Transform>>& hostagePointList);
    void Death();

    void Start() override;
    void Update() override;

private:
    bool loggedNoEscape_ = false;
};
