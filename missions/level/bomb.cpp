// Bomb: count-down, beeps, explosion and defusal.
#include "missions/level/bomb.h"

#include "foundation/audio_controller.h"
#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "foundation/tools_vk.h"
#include "kit/effects/weapon_effects.h"
#include "missions/level/game_controller.h"
#include "missions/level/player_effects.h"
#include "missions/level/target_spawn.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

// Spawns a bomb and runs its clock, with events carrying its state to listeners. Start announces
// the bomb under its ID, so the ID is written right after the spawn; Update then drives the beeps,
// the count-down and the reported position until isExplode stops it. Explode is reached from
// Update at zero and leaves the object in place, while Remove withdraws the radar entry and
// destroys it.
Transform* Bomb::CreateBomb(int ID, const std::vector<Handle<Transform>>& bombPointList, Transform* player,
                            float minDistance) {
    SceneObject* made = TargetSpawn::Make(ResManager::Bomb(), bombPointList, player, minDistance);
    if (!made) return nullptr;
    if (Bomb* b = made->GetComponent<Bomb>()) b->ID = ID;
    return made->GetTransform();
}

void Bomb::Start() {
    if (!myAudioSource) myAudioSource = GetComponent<AudioSource>();
    SceneObject* playerObj = GetWorld()->Find("FPS Player");
    target = playerObj ? playerObj->GetTransform() : nullptr;
    EventManagement::PlayEvent(EventName::ADD_BOMB_RADAR, std::to_string(ID));
    if (myAudioSource) AudioController::AddSoundSource(this, myAudioSource);
    WeaponEffectsComponent = PlayerEffects();
}

void Bomb::Update() {
    if (isExplode) return;
    const float dt = Time::DeltaTime();
    // The gap is one second down to 10 s left, then a tenth of the time left: 0.5 s at 5 s, 0.1 s
    // at 1 s. Both branches meet at 1 s, so the rhythm doesn't jump.
    soundInterval = countDown > 10 ? 1.0f : countDown * 0.1f;
    index += dt;
    if (index >= soundInterval) {
        if (AudioSource* s = myAudioSource.Get())
            if (sound) s->PlayOneShot(sound);
        index = 0;
    }
    countDown -= dt;
    EventManagement::PlayEvent(EventName::COUNT_DOWN, countDown);
    // Comes after COUNT_DOWN is posted, so listeners also get the final value, which can be
    // slightly below zero.
    if (countDown <= 0) Explode();
    EventManagement::PlayEvent(EventName::MOVE_BOMB_RADAR, std::to_string(ID),
                               ToolsVk::GetRelativeV2(target.Get(), GetTransform()->Position()));
}

void Bomb::Explode() {
    if (WeaponEffects* fx = WeaponEffectsComponent.Get()) fx->ExplosionEffect(GetTransform()->Position());
    isExplode = true;
    if (AudioSource* s = myAudioSource.Get())
        if (explode) s->PlayOneShot(explode);
    // Hiding the parts instead of destroying the object keeps the audio source alive to finish the
    // explosion sound.
    for (MeshRenderer* r : Owner()->GetComponentsInChildren<MeshRenderer>()) r->SetEnabled(false);
    for (Collider* c : Owner()->GetComponentsInChildren<Collider>()) c->SetEnabled(false);
    if (GameController* gc = GameController::Instance()) gc->GameOver(false);
}

void Bomb::Remove() {
    EventManagement::PlayEvent(EventName::REMOVE_BOMB_RADAR, std::to_string(ID));
    GetWorld()->Destroy(Owner());
}
