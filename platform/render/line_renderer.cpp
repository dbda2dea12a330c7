// LineRenderer: points and fading.
#include "platform/render/line_renderer.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

// The fade is worked out on demand, with no per-frame update: Show stamps the current time and
// Alpha compares it with the clock. Enabling and the setters restamp it, whereas writing to
// positions directly does not restart the fade.
void LineRenderer::OnEnable() {
    RenderComponent::OnEnable();
    Show();
}

void LineRenderer::Show() { shownAt_ = Time::TimeSinceStart(); }

void LineRenderer::SetPositions(std::vector<Vector3> points) {
    positions = std::move(points);
    Show();
}

void LineRenderer::SetPosition(int index, const Vector3& point) {
    if (index < 0 || index >= PositionCount()) {
        Log::Warning("LineRenderer on '" + Name() + "': point " + std::to_string(index) + " out of range (" +
                     std::to_string(PositionCount()) + " points)");
        return;
    }
    positions[static_cast<size_t>(index)] = point;
    Show();
}

void LineRenderer::SetPositionCount(int count) {
    positions.resize(static_cast<size_t>(std::max(0, count)));
    Show();
}

Vector3 LineRenderer::WorldPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return Vector3::Zero();
    const Vector3 p = positions[static_cast<size_t>(index)];
    const Transform* t = GetTransform();
    return useWorldSpace || !t ? p : t->TransformPoint(p);
}

float LineRenderer::Alpha() const {
    // Written negated so that a NaN fadeTime, like zero or a negative one, means no fade and never
    // reaches the division.
    if (!(fadeTime > 0)) return 1;
    const double age = Time::TimeSinceStart() - shownAt_;
    // With fadeTime 2, an age of 0.5 gives 0.75; from 2 on it is 0 and IsVisible turns false.
    return Mathf::Clamp01(1 - static_cast<float>(age) / fadeTime);
}
