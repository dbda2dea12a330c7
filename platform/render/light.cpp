// Light: the point-light fall-off shared with the GL shaders.
#include "platform/render/light.h"

float Light::Attenuation(float distance) const {
    if (type == LightType::Directional) return 1;
    if (!(range > 0)) return 0;
    const float x = Mathf::Clamp01(1 - (distance / range) * (distance / range));
    return x * x;
}
