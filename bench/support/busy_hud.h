// BusyHud: the in-level HUD of a busy level, as the HUD and drawn-level benchmarks feed it: eight
// radar blips moving, the ammunition and health read-outs changing every frame, the movement
// stick held and dragged.
#pragma once

#include <string>

#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "platform/math/vector3.h"
#include "screens/hud/img_game_window.h"

struct BusyHud {
    ImgGameWindow* hud = nullptr;
    const std::string ids[8] = {"0", "1", "2", "3", "4", "5", "6", "7"};
    int frame = 0;

    // The HUD movable, the eight blips added, the stick touched.
    explicit BusyHud(ImgGameWindow* window) : hud(window) {
        hud->canMove = true;
        for (const std::string& id : ids) EventManagement::PlayEvent(EventName::ADD_ENEMY_RADAR, id);
        hud->MyTouchMoveStart(ImgGameWindow::kDesktopMoveFinger, {200, 200});
    }
    // The next frame's changes, before the frame is stepped.
    void NextFrame() {
        ++frame;
        for (int i = 0; i < 8; ++i)
            EventManagement::PlayEvent(EventName::MOVE_ENEMY_RADAR, ids[i],
                                       Vector3{static_cast<float>((frame + i * 7) % 50 - 25), 12.0f - i, 0});
        EventManagement::PlayEvent(EventName::SHOW_AMMO, std::to_string(30 - frame % 30) + "/120");
        EventManagement::PlayEvent(EventName::SHOW_HP, static_cast<float>(100 - frame % 100), 100.0f);
        hud->MyTouchMoveDown(ImgGameWindow::kDesktopMoveFinger, {260.0f + frame % 20, 230});
    }
};
