// EventName: the names of the event bus (event_management.h), one constant per event. Each value
// is the constant's own name except the three bomb radar names ("BOBM") and REFRESH_COIN
// ("REFRESHCOIN"); code always uses the constants, so those values only matter in logs.
// The comment after each name gives the handler shape it is raised with.
#pragma once

#include <array>

struct EventName {
    static constexpr const char* ENEMY_DEATH = "ENEMY_DEATH";                    // 0
    static constexpr const char* GAME_OVER_FAIL = "GAME_OVER_FAIL";              // 0
    static constexpr const char* GAME_OVER_WIN = "GAME_OVER_WIN";                // 0
    static constexpr const char* READING = "READING";                            // 1 progress 0..1
    static constexpr const char* STARACCURACY = "STARACCURACY";                  // 1 crosshair spread
    static constexpr const char* HIT = "HIT";                                    // 5 player, attacker position
    static constexpr const char* BOMB_REMOVAL = "BOMB_REMOVAL";                  // 0
    static constexpr const char* HOSTAGE_RESCUE = "HOSTAGE_RESCUE";              // 0
    static constexpr const char* COUNT_DOWN = "COUNT_DOWN";                      // 1 seconds left
    static constexpr const char* SURPLUS_TARGET = "SURPLUS_TARGET";              // 2 "done/total" or clock
    static constexpr const char* SHOW_KILL = "SHOW_KILL";                        // 2 "killed/total"
    static constexpr const char* SHOW_AMMO = "SHOW_AMMO";                        // 2 "clip/reserve"
    static constexpr const char* SHOW_HP = "SHOW_HP";                            // 3 hp, max hp
    static constexpr const char* ADD_ENEMY_RADAR = "ADD_ENEMY_RADAR";            // 2 id
    static constexpr const char* MOVE_ENEMY_RADAR = "MOVE_ENEMY_RADAR";          // 4 id, relative position
    static constexpr const char* REMOVE_ENEMY_RADAR = "REMOVE_ENEMY_RADAR";      // 2 id
    static constexpr const char* ADD_BOMB_RADAR = "ADD_BOBM_RADAR";              // 2 id
    static constexpr const char* MOVE_BOMB_RADAR = "MOVE_BOBM_RADAR";            // 4 id, relative position
    static constexpr const char* REMOVE_BOMB_RADAR = "REMOVE_BOBM_RADAR";        // 2 id
    static constexpr const char* ADD_HOSTAGE_RADAR = "ADD_HOSTAGE_RADAR";        // 2 id
    static constexpr const char* MOVE_HOSTAGE_RADAR = "MOVE_HOSTAGE_RADAR";      // 4 id, relative position
    static constexpr const char* REMOVE_HOSTAGE_RADAR = "REMOVE_HOSTAGE_RADAR";  // 2 id
    static constexpr const char* HEAD_SHOOT = "HEAD_SHOOT";                      // 0
    static constexpr const char* FIND_ENEMY = "FIND_ENEMY";                      // 0
    static constexpr const char* NOT_FIND_ENEMY = "NOT_FIND_ENEMY";              // 0
    static constexpr const char* AIM_ON = "AIM_ON";                              // 0
    static constexpr const char* AIM_OFF = "AIM_OFF";                            // 0
    static constexpr const char* HIDE_WEAPON = "HIDE_WEAPON";                    // 0
    static constexpr const char* SHOW_WEAPON = "SHOW_WEAPON";                    // 0
    static constexpr const char* OPEN_REVIVE = "OPEN_REVIVE";                    // 0
    static constexpr const char* HURT_NUM = "HURT_NUM";                          // 4 damage text, hit point
    static constexpr const char* GET_EQUIPMENT = "GET_EQUIPMENT";                // 2 "Coin", "Ammo", "FirstAidKit"
    static constexpr const char* CHANGE_WEAPON_ICON = "CHANGE_WEAPON_ICON";      // 1 table row
    static constexpr const char* ADD_WEAPON_INUI = "ADD_WEAPON_INUI";            // 1 table row
    static constexpr const char* ADD_WEAPON = "ADD_WEAPON";                      // 1 weapon ID
    static constexpr const char* PICKUP_WEAPON = "PICKUP_WEAPON";                // 0
    static constexpr const char* NOMAGAZINE = "NOMAGAZINE";                      // 0
    static constexpr const char* COROUTINE_OVER = "COROUTINE_OVER";              // 0
    static constexpr const char* SETCROUCH = "SETCROUCH";                        // 2 "true" / "false"
    static constexpr const char* REFRESH_COIN = "REFRESHCOIN";                   // 0
    static constexpr const char* CHANGE_WEAPON = "CHANGE_WEAPON";                // 1 table row
    static constexpr const char* GRENADE_THROW = "GRENADE_THROW";                // 0
    static constexpr const char* REVIVE = "REVIVE";                              // 0
    static constexpr const char* HEAL = "HEAL";                                  // 0
    static constexpr const char* MOVE = "MOVE";                                  // 4 "", stick vector
    static constexpr const char* ROTATE = "ROTATE";                              // 4 "", look vector

    // Every name in declaration order.
    static constexpr std::array<const char*, 46> All() {
        return {ENEMY_DEATH,
                GAME_OVER_FAIL,
                GAME_OVER_WIN,
                READING,
                STARACCURACY,
                HIT,
                BOMB_REMOVAL,
                HOSTAGE_RESCUE,
                COUNT_DOWN,
                SURPLUS_TARGET,
                SHOW_KILL,
                SHOW_AMMO,
                SHOW_HP,
                ADD_ENEMY_RADAR,
                MOVE_ENEMY_RADAR,
                REMOVE_ENEMY_RADAR,
                ADD_BOMB_RADAR,
                MOVE_BOMB_RADAR,
                REMOVE_BOMB_RADAR,
                ADD_HOSTAGE_RADAR,
                MOVE_HOSTAGE_RADAR,
                REMOVE_HOSTAGE_RADAR,
                HEAD_SHOOT,
                FIND_ENEMY,
                NOT_FIND_ENEMY,
                AIM_ON,
                AIM_OFF,
                HIDE_WEAPON,
                SHOW_WEAPON,
                OPEN_REVIVE,
                HURT_NUM,
                GET_EQUIPMENT,
                CHANGE_WEAPON_ICON,
                ADD_WEAPON_INUI,
                ADD_WEAPON,
                PICKUP_WEAPON,
                NOMAGAZINE,
                COROUTINE_OVER,
                SETCROUCH,
                REFRESH_COIN,
                CHANGE_WEAPON,
                GRENADE_THROW,
                REVIVE,
                HEAL,
                MOVE,
                ROTATE};
    }
};
