// NavMeshSurface: marks an object as static level geometry for the navigation baker, as a box
// of `size` around `center` in the object's local space (metres). Its upward faces become
// floor where an agent fits; its sides and undersides block. A box with size y = 0 is a flat
// floor quad. Read once when a scene loads (inactive objects and disabled markers are left
// out); moving it later does not re-bake.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

class NavMeshSurface : public Behaviour {
public:
    Vector3 center = Vector3::Zero();
    Vector3 size = Vector3::One();
};
