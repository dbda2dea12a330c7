// MissileLink: what the launcher sets on a rocket it takes from pool entry 18: the index that
// tells the rocket who fired it (0: the player). The level's rocket component derives from it.
#pragma once

#include "platform/core/behaviour.h"

class MissileLink : public Behaviour {
public:
    int index = -1;
    virtual void SetIndex(int i) { index = i; }
};
