// Bullet: the visible flying bullet of an instant-hit shot, made from the "Ballistic" template:
// it flies 50 metres per second from just behind the muzzle toward the shot's end point and is
// removed when it passes it (at once when start and end are the same point, and never later
// than a second past its expected flight).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

class Bullet : public Behaviour {
public:
    static constexpr float Speed = 50.0f;
    Vector3 end;
    double removeAt = 0;

    // The bullet's object, or null when there is no template or nothing to draw.
    static SceneObject* CreateBullet(const Vector3& start, const Vector3& end);
    void Update() override;
};
