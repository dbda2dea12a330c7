// PlayerContact: finding the player behind a touching collider.
#include "kit/player/player_contact.h"

#include "kit/motor/fps_rigid_body_walker.h"
#include "kit/player/fps_player.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace {
// Climbs from the collider's own transform through its parents to the first object tagged "Player"
// and takes the component from that object alone. A null collider, one without an owner, a chain
// without the tag or an object without the component gives null.
SceneObject* TaggedPlayer(const Collider* other) {
    if (!other || !other->Owner()) return nullptr;
    for (Transform* t = other->GetTransform(); t; t = t->Parent())
        if (t->Owner()->CompareTag("Player")) return t->Owner();
    return nullptr;
}
}  // namespace

FPSPlayer* PlayerContact::Player(const Collider* other) {
    SceneObject* player = TaggedPlayer(other);
    return player ? player->GetComponent<FPSPlayer>() : nullptr;
}

FPSRigidBodyWalker* PlayerContact::Motor(const Collider* other) {
    SceneObject* player = TaggedPlayer(other);
    return player ? player->GetComponent<FPSRigidBodyWalker>() : nullptr;
}
