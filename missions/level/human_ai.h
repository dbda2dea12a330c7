// HumanAI: the enemy soldier: an EnemyBrain with a rifle. In the attack it aims, fires tracers in
// the second half of each attack period (cosmetic; the damage comes once per period), reloads now
// and then, and flashes its muzzle. CreateEnemy is the level controller's spawn attempt.
#pragma once

#include <memory>
#include <vector>

#include "missions/level/enemy_brain.h"

class HumanAI : public EnemyBrain {
public:
    Handle<Transform> weapon;
    Handle<Transform> muzzle;
    float shootInterval = 0.1f;
    float reloadInterval = 10;
    std::vector<std::shared_ptr<const AudioClip>> fire;
    float curShootInterval = 0;
    float curReloadInterval = 0;
    bool isReload = false;
    int fireIndex = 0;

    // One spawn attempt at a random point of `pointList`: the new soldier's transform, or null
    // when the point is refused (too near the player or in its view) or no template can be made.
    static Transform* CreateEnemy(int ID, const std::vector<Handle<Transform>>& pointList, Transform* player,
                                  float minDistance);

protected:
    void OnSetUp() override;
    void AttackStep(float dt) override;
    void OnDeath() override;
    bool SameKind(const EnemyBrain* other) const override;

private:
    Routine MuzzleTwinkle();
    Routine BulletFly(Vector3 start, Vector3 end);
};
