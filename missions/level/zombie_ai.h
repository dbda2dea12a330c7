// ZombieAI: the close-combat twin of the soldier: the same states, sight, patrols, side-steps,
// strength, hits, death, ragdoll and loot of EnemyBrain, but no gun (no tracers, flash, shot
// sounds or reloads). While the player is in sight it swings in the second half of each attack
// period and deals its damage once per period. It shambles: its agent never goes faster than
// shambleSpeed. Nothing in the game spawns it; CreateEnemy is its spawn attempt for whoever wants
// zombies, and content may place it.
#pragma once

#include <vector>

#include "missions/level/enemy_brain.h"

class ObjectTemplate;

class ZombieAI : public EnemyBrain {
public:
    // Metres per second the agent may not exceed (the soldier walks at 2).
    float shambleSpeed = 0.9f;

    // The zombie templates CreateEnemy draws from.
    static constexpr const char* kTemplate = "Enemy/Zombie";

    // One spawn attempt at a random point of `pointList`, like the soldier's: the new zombie's
    // transform, or null when the point is refused, there is no zombie template, or what the
    // template makes carries no ZombieAI (that object is removed again).
    static Transform* CreateEnemy(int ID, const std::vector<Handle<Transform>>& pointList, Transform* player,
                                  float minDistance);
    // The same attempt with a given template (null: nothing is made).
    static Transform* CreateEnemyFrom(const ObjectTemplate* tpl, int ID, const std::vector<Handle<Transform>>& pointList,
                                      Transform* player, float minDistance);

    void Update() override;

protected:
    void AttackStep(float dt) override;
    bool SameKind(const EnemyBrain* other) const override;

private:
    void Shamble();
};
