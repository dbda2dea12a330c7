// WorldRecenter: keeps coordinates small on large maps. Late in each frame, when the player is
// farther than `threshold` from the origin, every root object of the loaded scenes, and every
// live particle, is shifted by the player's offset so that the player stands at the origin again.
// There is no terrain in this game, so `refreshTerrain` has nothing to refresh.
#pragma once

#include "platform/core/behaviour.h"

class WorldRecenter : public Behaviour {
public:
    float threshold = 700;
    bool refreshTerrain = false;
    double worldRecenterTime = -16;

    void LateUpdate() override;
};
