// Hostage: count-down, failure, rescue and the run to safety.
#include "missions/level/hostage.h"

#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "foundation/tools_vk.h"
#include "missions/level/game_controller.h"
#include "missions/level/target_spawn.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"

// Runs a hostage in two phases, switched by `free`. Start looks up the agent, animator and player
// and picks the escape point. Until Rescue sets `free`, Update counts down and ends the level
// through Death at zero; afterwards it waits for the run animation, steers the agent and removes
// the object on arrival. Rescue works on the handles that Start fills, so Start has to come first.
Transform* Hostage::CreateHostage(int ID, const std::vector<Handle<Transform>>& hostagePointList, Transform* player,
                                  float minDistance) {
    SceneObject* made = TargetSpawn::Make(ResManager::Hostage(), hostagePointList, player, minDistance);
    if (!made) return nullptr;
    // Start sends this ID with the radar event, so it is set straight after the object is made.
    if (Hostage* h = made->GetComponent<Hostage>()) h->ID = ID;
    return made->GetTransform();
}

void Hostage::Start() {
    navMeshAgent = GetComponent<NavMeshAgent>();
    animator = GetComponentInChildren<Animator>();
    SceneObject* playerObj = GetWorld()->Find("FPS Player");
    target = playerObj ? playerObj->GetTransform() : nullptr;
    GameController* gc = GameController::Instance();
    Transform* group = gc ? gc->fearPoint.Get() : nullptr;
    if (group && group->ChildCount() >= 2) {
        const Vector3 at = GetTransform()->Position();
        Transform* a = group->GetChild(0);
        Transform* b = group->GetChild(1);
        // Squared distances are enough to compare: 100 for a against 36 for b picks a, and a tie
        // picks b.
        fearPoint = (a->Position() - at).SqrMagnitude() > (b->Position() - at).SqrMagnitude() ? a : b;
    } else if (group && group->ChildCount() == 1) {
        fearPoint = group->GetChild(0);
    }
    EventManagement::PlayEvent(EventName::ADD_HOSTAGE_RADAR, std::to_string(ID));
}

void Hostage::Update() {
    if (!free) {
        // The reported value can dip just below zero, as 0.01 less a 0.016 s frame gives -0.006.
        // Death may be reached on several frames; GameOver ignores the repeats.
        countDown -= Time::DeltaTime();
        EventManagement::PlayEvent(EventName::COUNT_DOWN, countDown);
        if (countDown <= 0) Death();
        EventManagement::PlayEvent(EventName::MOVE_HOSTAGE_RADAR, std::to_string(ID),
                                   ToolsVk::GetRelativeV2(target.Get(), GetTransform()->Position()));
        return;
    }
    Animator* anim = animator.Get();
    // Either name counts as running; until one matches, the freed hostage gets no destination.
    const bool running = anim && (anim->CurrentClipName(0) == "HostageRun" || anim->CurrentStateName(0) == "HostageRun");
    if (!running) return;
    Transform* escape = fearPoint.Get();
    if (!escape) {
        if (!loggedNoEscape_)
            Log::Warning("Hostage: \"FearPoint\" has no escape point; the freed hostage leaves where it stands");
        loggedNoEscape_ = true;
        GetWorld()->Destroy(Owner());
        return;
    }
    if (NavMeshAgent* agent = navMeshAgent.Get())
        if (agent->Enabled() && agent->IsOnNavMesh()) agent->SetDestination(escape->Position());
    // Squared length below 1 means within one unit: offsets of 0.6 and 0.7 give 0.85, so it
    // leaves.
    if ((escape->Position() - GetTransform()->Position()).SqrMagnitude() < 1) GetWorld()->Destroy(Owner());
}

void Hostage::Rescue(const std::vector<Handle<Transform>>&) {
    if (NavMeshAgent* agent = navMeshAgent.Get()) agent->SetEnabled(true);
    free = true;
    EventManagement::PlayEvent(EventName::REMOVE_HOSTAGE_RADAR, std::to_string(ID));
    for (Collider* c : Owner()->GetComponentsInChildren<Collider>()) c->SetEnabled(false);
    if (Animator* anim = animator.Get()) anim->SetTrigger("Free");
}

// The object stays in the scene with its colliders off.
void Hostage::Death() {
    for (Collider* c : Owner()->GetComponentsInChildren<Collider>()) c->SetEnabled(false);
    if (GameController* gc = GameController::Instance()) gc->GameOver(false);
}
