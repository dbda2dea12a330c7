// Graphic: the base of every drawn widget (image, text). It has a colour, a raycast-target flag
// (whether pointer events can land on it) and a tint that a selectable widget sets for its
// pressed or disabled look. Graphics are drawn in hierarchy order below their canvas; the UI
// system calls Draw during the render phase. Main thread.
#pragma once

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/ui/ui_behaviour.h"

class UiMeshWriter;

class Graphic : public UiBehaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    Kind ElementKind() const override { return Kind::Graphic; }

    // Multiplied into the drawn colour (colour transitions of buttons, toggles, sliders).
    void SetTint(const Color& tint) { tint_ = tint; }
    Color Tint() const { return tint_; }

    // Appends the graphic's triangles; groupAlpha is the product of the canvas groups above it.
    void Draw(UiMeshWriter& out, float groupAlpha);
    // Whether a screen pixel lies on the graphic (its rectangle, rotation and scale included).
    virtual bool HitTest(const Vector2& screenPoint) const;

protected:
    // Geometry in the rectangle's local units; the writer applies the world matrix and tint.
    virtual void PopulateMesh(UiMeshWriter& out) = 0;

private:
    Color tint_ = Color::White();
};
