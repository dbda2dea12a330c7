// Snow: keeps its object (a weather effect, such as a box of falling flakes around the viewer)
// at the main camera's position and rotation, late in each frame once the camera has moved.
// Without a main camera the object stays where it is.
#pragma once

#include "platform/core/behaviour.h"

class Snow : public Behaviour {
public:
    void LateUpdate() override;
};
