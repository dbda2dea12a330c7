// The missions' component registrations.
#include "missions/level/register_missions.h"

#include "missions/level/bomb.h"
#include "missions/level/character_model.h"
#include "missions/level/equipment.h"
#include "missions/level/game_controller.h"
#include "missions/level/hostage.h"
#include "missions/level/human_ai.h"
#include "missions/level/missile.h"
#include "missions/level/zombie_ai.h"
#include "platform/audio/audio_clip_field.h"
#include "platform/audio/audio_source.h"
#include "platform/content/component_registry.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

namespace {
// A field of the shared enemy base, registered on the soldier.
template <class M>
M HumanAI::*Soldier(M EnemyBrain::*member) {
    // The address of an inherited member has the type of a pointer into EnemyBrain. The cast turns
    // it into a pointer into HumanAI, the class being registered, and M is deduced from the field.
    return static_cast<M HumanAI::*>(member);
}
// The same on the zombie.
template <class M>
M ZombieAI::*Zombie(M EnemyBrain::*member) {
    // A separate helper is needed because the target class is part of the pointer's type.
    return static_cast<M ZombieAI::*>(member);
}
}  // namespace

// Binds component and field names to C++ types and members. The compiler checks the member
// pointers but not the strings, so a changed or misspelt name still builds.
void RegisterMissionsComponents() {
    // The counts and scores are run state and are left out; the spawn distance is the one field
    // exposed.
    ComponentRegistry::Register<GameController>("GameController").Field("minDistance", &GameController::minDistance);

    // The rifle's own fields are passed directly, the inherited ones through Soldier. Clocks such
    // as curShootInterval stay out because AttackStep keeps them.
    ComponentRegistry::Register<HumanAI>("HumanAI")
        .Field("myAudioSource", Soldier(&EnemyBrain::myAudioSource))
        .Field("weapon", &HumanAI::weapon)
        .Field("muzzle", &HumanAI::muzzle)
        .Field("maxHp", Soldier(&EnemyBrain::maxHp))
        .Field("atkInterval", Soldier(&EnemyBrain::atkInterval))
        .Field("shootInterval", &HumanAI::shootInterval)
        .Field("reloadInterval", &HumanAI::reloadInterval)
        .Field("damage", Soldier(&EnemyBrain::damage))
        .Field("atkMoveRate", Soldier(&EnemyBrain::atkMoveRate))
        .Field("deathSound", Soldier(&EnemyBrain::deathSound))
        .Field("fire", &HumanAI::fire)
        .Field("intervalTime", Soldier(&EnemyBrain::intervalTime))
        .Field("hitInterval", Soldier(&EnemyBrain::hitInterval));

    // Takes the same eight base fields as the soldier and adds its speed cap.
    ComponentRegistry::Register<ZombieAI>("ZombieAI")
        .Field("myAudioSource", Zombie(&EnemyBrain::myAudioSource))
        .Field("maxHp", Zombie(&EnemyBrain::maxHp))
        .Field("atkInterval", Zombie(&EnemyBrain::atkInterval))
        .Field("damage", Zombie(&EnemyBrain::damage))
        .Field("atkMoveRate", Zombie(&EnemyBrain::atkMoveRate))
        .Field("deathSound", Zombie(&EnemyBrain::deathSound))
        .Field("intervalTime", Zombie(&EnemyBrain::intervalTime))
        .Field("hitInterval", Zombie(&EnemyBrain::hitInterval))
        .Field("shambleSpeed", &ZombieAI::shambleSpeed);

    ComponentRegistry::Register<Bomb>("Bomb")
        .Field("myAudioSource", &Bomb::myAudioSource)
        .Field("sound", &Bomb::sound)
        .Field("explode", &Bomb::explode)
        .Field("countDown", &Bomb::countDown);

    // The ID comes from CreateHostage and the handles from Start, so the count-down is all that is
    // registered.
    ComponentRegistry::Register<Hostage>("Hostage").Field("countDown", &Hostage::countDown);
    // The string repeats the member's spelling exactly.
    ComponentRegistry::Register<Equipment>("Equipment").Field("timeInex", &Equipment::timeInex);

    // Start searches for a body if myRigibody is left empty, and copies hitPoints into
    // initialHitPoints, which is therefore not registered.
    ComponentRegistry::Register<Missile>("Missile")
        .Field("myRigibody", &Missile::myRigibody)
        .Field("hitPoints", &Missile::hitPoints)
        .Field("explosionDamage", &Missile::explosionDamage)
        .Field("blastForce", &Missile::blastForce)
        .Field("radius", &Missile::radius)
        .Field("blastMask", &Missile::blastMask)
        .Field("objectPoolIndex", &Missile::objectPoolIndex);

    // These members belong to the class itself, so they need no cast.
    ComponentRegistry::Register<CharacterModel>("CharacterModel")
        .Field("model", &CharacterModel::model)
        .Field("controller", &CharacterModel::controller)
        .Field("recolour", &CharacterModel::recolour)
        .Field("ragdoll", &CharacterModel::ragdoll)
        .Field("attach", &CharacterModel::attach)
        .Field("hitLayer", &CharacterModel::hitLayer);
}
