// CamAndWeapAnims: the four vectors that the camera object's bob clips drive. Clips animate
// transforms, so each vector is read from a child of that name ("CamPosAnim", "CamAngleAnim",
// "WeapPosAnim", "WeapAngleAnim": local position, or local angles wrapped to -180..180).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

class CamAndWeapAnims : public Behaviour {
public:
    Vector3 camPosAnim, camAngleAnim, weapPosAnim, weapAngleAnim;
    void Update() override;
};
