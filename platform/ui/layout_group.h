// LayoutGroup: the base of components that place their active children: padding inside the
// rectangle and the alignment of the children as a block. Children are anchored at the top left
// and placed by their anchored position and size; children that are inactive are skipped. The
// UI system arranges every enabled group, parents before children, before each pointer dispatch
// and each draw (Arrange can also be called at once). Main thread.
#pragma once

#include <vector>

#include "platform/math/vector2.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_behaviour.h"

class RectTransform;

struct RectPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
    template <class F>
    static void Reflect(F& f) {
        f.Field("left", &RectPadding::left);
        f.Field("right", &RectPadding::right);
        f.Field("top", &RectPadding::top);
        f.Field("bottom", &RectPadding::bottom);
    }
};

class LayoutGroup : public UiBehaviour {
public:
    RectPadding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void OnEnable() override;
    void OnDisable() override;
    virtual void Arrange() = 0;

protected:
    std::vector<RectTransform*> ActiveChildren() const;
    // Puts a child's top-left corner at (x, y) from the padded area's top-left (y down) with a size.
    static void Place(RectTransform* child, float x, float y, const Vector2& size);
    // The inner size after padding.
    Vector2 InnerSize() const;
    // Where a block of `used` units starts along an axis (0 x, 1 y) inside `available`.
    float AlignedStart(int axis, float available, float used) const;
};
