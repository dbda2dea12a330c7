// EventName: the names of the event bus (event_management.h), one typed key per event. Each key
// carries the handler shape the name is raised and handled with (event_key.h); the comment after
// a key says what its arguments hold. Each value is the constant's own name except the three
// bomb radar names ("BOBM") and REFRESH_COIN ("REFRESHCOIN"); code always uses the constants, so
// those values only matter in logs and in names taken from data.
#pragma once

#include <array>
#include <string_view>

#include "foundation/event_key.h"

struct EventName {
    static constexpr EventKey<EventAction> ENEMY_DEATH{"ENEMY_DEATH"};
    static constexpr EventKey<EventAction> GAME_OVER_FAIL{"GAME_OVER_FAIL"};
    static constexpr EventKey<EventAction> GAME_OVER_WIN{"GAME_OVER_WIN"};
    static constexpr EventKey<EventAction1> READING{"READING"};            // progress 0..1
    static constexpr EventKey<EventAction1> STARACCURACY{"STARACCURACY"};  // crosshair spread
    static constexpr EventKey<EventAction5> HIT{"HIT"};                    // player, attacker position
    static constexpr EventKey<EventAction> BOMB_REMOVAL{"BOMB_REMOVAL"};
    static constexpr EventKey<EventAction> HOSTAGE_RESCUE{"HOSTAGE_RESCUE"};
    static constexpr EventKey<EventAction1> COUNT_DOWN{"COUNT_DOWN"};                      // seconds left
    static constexpr EventKey<EventAction2> SURPLUS_TARGET{"SURPLUS_TARGET"};              // "done/total" or clock
    static constexpr EventKey<EventAction2> SHOW_KILL{"SHOW_KILL"};                        // "killed/total"
    static constexpr EventKey<EventAction2> SHOW_AMMO{"SHOW_AMMO"};                        // "clip/reserve"
    static constexpr EventKey<EventAction3> SHOW_HP{"SHOW_HP"};                            // hp, max hp
    static constexpr EventKey<EventAction2> ADD_ENEMY_RADAR{"ADD_ENEMY_RADAR"};            // id
    static constexpr EventKey<EventAction4> MOVE_ENEMY_RADAR{"MOVE_ENEMY_RADAR"};          // id, relative position
    static constexpr EventKey<EventAction2> REMOVE_ENEMY_RADAR{"REMOVE_ENEMY_RADAR"};      // id
    static constexpr EventKey<EventAction2> ADD_BOMB_RADAR{"ADD_BOBM_RADAR"};              // id
    static constexpr EventKey<EventAction4> MOVE_BOMB_RADAR{"MOVE_BOBM_RADAR"};            // id, relative position
    static constexpr EventKey<EventAction2> REMOVE_BOMB_RADAR{"REMOVE_BOBM_RADAR"};        // id
    static constexpr EventKey<EventAction2> ADD_HOSTAGE_RADAR{"ADD_HOSTAGE_RADAR"};        // id
    static constexpr EventKey<EventAction4> MOVE_HOSTAGE_RADAR{"MOVE_HOSTAGE_RADAR"};      // id, relative position
    static constexpr EventKey<EventAction2> REMOVE_HOSTAGE_RADAR{"REMOVE_HOSTAGE_RADAR"};  // id
    static constexpr EventKey<EventAction> HEAD_SHOOT{"HEAD_SHOOT"};
    static constexpr EventKey<EventAction> FIND_ENEMY{"FIND_ENEMY"};
    static constexpr EventKey<EventAction> NOT_FIND_ENEMY{"NOT_FIND_ENEMY"};
    static constexpr EventKey<EventAction> AIM_ON{"AIM_ON"};
    static constexpr EventKey<EventAction> AIM_OFF{"AIM_OFF"};
    static constexpr EventKey<EventAction> HIDE_WEAPON{"HIDE_WEAPON"};
    static constexpr EventKey<EventAction> SHOW_WEAPON{"SHOW_WEAPON"};
    static constexpr EventKey<EventAction> OPEN_REVIVE{"OPEN_REVIVE"};
    static constexpr EventKey<EventAction4> HURT_NUM{"HURT_NUM"};                      // damage text, hit point
    static constexpr EventKey<EventAction2> GET_EQUIPMENT{"GET_EQUIPMENT"};            // "Coin", "Ammo", "FirstAidKit"
    static constexpr EventKey<EventAction1> CHANGE_WEAPON_ICON{"CHANGE_WEAPON_ICON"};  // table row
    static constexpr EventKey<EventAction1> ADD_WEAPON_INUI{"ADD_WEAPON_INUI"};        // table row
    static constexpr EventKey<EventAction1> ADD_WEAPON{"ADD_WEAPON"};                  // weapon ID
    static constexpr EventKey<EventAction> PICKUP_WEAPON{"PICKUP_WEAPON"};
    static constexpr EventKey<EventAction> NOMAGAZINE{"NOMAGAZINE"};
    static constexpr EventKey<EventAction> COROUTINE_OVER{"COROUTINE_OVER"};
    static constexpr EventKey<EventAction2> SETCROUCH{"SETCROUCH"};  // "true" / "false"
    static constexpr EventKey<EventAction> REFRESH_COIN{"REFRESHCOIN"};
    static constexpr EventKey<EventAction1> CHANGE_WEAPON{"CHANGE_WEAPON"};  // table row
    static constexpr EventKey<EventAction> GRENADE_THROW{"GRENADE_THROW"};
    static constexpr EventKey<EventAction> REVIVE{"REVIVE"};
    static constexpr EventKey<EventAction> HEAL{"HEAL"};
    static constexpr EventKey<EventAction4> MOVE{"MOVE"};      // "", stick vector
    static constexpr EventKey<EventAction4> ROTATE{"ROTATE"};  // "", look vector

    struct Info {
        const char* name;
        int shape;
        template <class Fn>
        constexpr Info(EventKey<Fn> key) : name(key.Name()), shape(EventKey<Fn>::Shape) {}
    };

    // Every name with its shape, in declaration order.
    static constexpr std::array<Info, 46> All() {
        return {Info(ENEMY_DEATH),
                Info(GAME_OVER_FAIL),
                Info(GAME_OVER_WIN),
                Info(READING),
                Info(STARACCURACY),
                Info(HIT),
                Info(BOMB_REMOVAL),
                Info(HOSTAGE_RESCUE),
                Info(COUNT_DOWN),
                Info(SURPLUS_TARGET),
                Info(SHOW_KILL),
                Info(SHOW_AMMO),
                Info(SHOW_HP),
                Info(ADD_ENEMY_RADAR),
                Info(MOVE_ENEMY_RADAR),
                Info(REMOVE_ENEMY_RADAR),
                Info(ADD_BOMB_RADAR),
                Info(MOVE_BOMB_RADAR),
                Info(REMOVE_BOMB_RADAR),
                Info(ADD_HOSTAGE_RADAR),
                Info(MOVE_HOSTAGE_RADAR),
                Info(REMOVE_HOSTAGE_RADAR),
                Info(HEAD_SHOOT),
                Info(FIND_ENEMY),
                Info(NOT_FIND_ENEMY),
                Info(AIM_ON),
                Info(AIM_OFF),
                Info(HIDE_WEAPON),
                Info(SHOW_WEAPON),
                Info(OPEN_REVIVE),
                Info(HURT_NUM),
                Info(GET_EQUIPMENT),
                Info(CHANGE_WEAPON_ICON),
                Info(ADD_WEAPON_INUI),
                Info(ADD_WEAPON),
                Info(PICKUP_WEAPON),
                Info(NOMAGAZINE),
                Info(COROUTINE_OVER),
                Info(SETCROUCH),
                Info(REFRESH_COIN),
                Info(CHANGE_WEAPON),
                Info(GRENADE_THROW),
                Info(REVIVE),
                Info(HEAL),
                Info(MOVE),
                Info(ROTATE)};
    }

    // The shape a name is declared with, or -1 for a name that is not one of these.
    static constexpr int ShapeOf(std::string_view name) {
        for (const Info& info : All())
            if (name == info.name) return info.shape;
        return -1;
    }
};
