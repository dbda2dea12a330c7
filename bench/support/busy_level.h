// The busiest level, as the level and whole-frame benchmarks play it: the hostage mode's last
// level of chapter 2 (eight soldiers alive at once) with the player firing an automatic rifle,
// kept going for as long as a benchmark runs: nobody dies, the hostage never runs out of time and
// the magazine never empties.
#pragma once

#include "foundation/configure.h"
#include "kit/motor/input_control.h"
#include "kit/player/fps_player.h"
#include "kit/weapons/player_weapons.h"
#include "kit/weapons/weapon_behavior.h"
#include "missions/level/game_controller.h"
#include "missions/level/hostage.h"
#include "missions/level/human_ai.h"
#include "platform/core/scene_object.h"

// Hostage mode, chapter 2, level 50.
inline void SelectBusiestLevel() {
    Configure::SetCurGameMode(GameMode::HostageMode);
    Configure::SetCurChapter(1);
    Configure::SetCurLevel(49);
}

struct BusyLevel {
    GameController* gc = nullptr;
    InputControl* input = nullptr;
    FPSPlayer* player = nullptr;
    WeaponBehavior* rifle = nullptr;

    // Finds the level's controller, the player and its weapon once the level has started; false
    // when one is missing. The player, invulnerable, stands in the open north of the cover, where
    // the soldiers find it.
    bool Start() {
        gc = GameController::Instance();
        input = InputControl::instance;
        player = input ? input->GetComponent<FPSPlayer>() : nullptr;
        rifle = player && player->PlayerWeaponsComponent ? player->PlayerWeaponsComponent->CurrentWeaponBehavior()
                                                         : nullptr;
        if (!gc || !player || !rifle) return false;
        player->invulnerable = true;
        player->GetTransform()->SetPosition(Vector3{0, 1, 4});
        return true;
    }
    // Before each frame: the soldiers back to full health, the hostage's count-down held, the
    // trigger down on a full magazine.
    void KeepGoing() const {
        for (const Handle<Transform>& h : gc->enemyList)
            if (Transform* t = h.Get())
                if (HumanAI* ai = t->Owner()->GetComponent<HumanAI>()) ai->curHp = ai->maxHp;
        if (Transform* h = gc->hostage.Get())
            if (Hostage* hostage = h->Owner()->GetComponent<Hostage>()) hostage->countDown = 50;
        input->fireHold = true;
        rifle->bulletsLeft = rifle->bulletsPerClip;
    }
    // How many soldiers are attacking now.
    int Attacking() const {
        int attacking = 0;
        for (const Handle<Transform>& h : gc->enemyList)
            if (Transform* t = h.Get())
                if (HumanAI* ai = t->Owner()->GetComponent<HumanAI>()) attacking += ai->myState() == AIState::Atk;
        return attacking;
    }
};
