// LineRenderer: a strip of camera-facing segments through a list of points, for bullet tracers
// and beams. Width and colour blend from the first point to the last. With fadeTime > 0 the
// line fades out over that many scaled seconds after its points were last set (or after it was
// enabled) and then stops drawing until the points are set again. Points are world positions,
// or local to the object when useWorldSpace is false. Metres, scaled seconds. Main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/render_component.h"
#include "platform/render/texture_ref.h"

class LineRenderer : public RenderComponent<LineRenderer> {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.05f;
    float endWidth = 0.05f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    float fadeTime = 0;   // seconds; 0 never fades
    std::string texture;  // resource path; empty for plain colour
    bool additive = false;

    void SetPositions(std::vector<Vector3> points);
    void SetPosition(int index, const Vector3& point);  // an index out of range is logged
    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    Vector3 WorldPosition(int index) const;
    // Restarts the fade without moving the points.
    void Show();
    // 1 when not fading, falling to 0 over fadeTime.
    float Alpha() const;
    bool IsVisible() const { return positions.size() >= 2 && Alpha() > 0; }

    void OnEnable() override;

    // The texture resource, or null for the default one.
    const std::shared_ptr<const Image>& Texture() const { return textureRef_.Get(texture); }

private:
    TextureRef textureRef_;
    double shownAt_ = 0;
};
