// Snow: the weather effect that travels with the camera.
#include "missions/scene_effects/snow.h"

#include "platform/core/transform.h"
#include "platform/render/camera.h"

void Snow::LateUpdate() {
    Camera* main = Camera::Main();
    if (!main) return;
    const Transform* eye = main->GetTransform();
    GetTransform()->SetPositionAndRotation(eye->Position(), eye->Rotation());
}
