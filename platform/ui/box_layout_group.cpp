// BoxLayoutGroup: rows and columns.
#include "platform/ui/box_layout_group.h"

#include "platform/ui/rect_transform.h"

// Measures the children along the main axis, aligns them as one block, then places them one after
// another, aligning each separately across it.
void BoxLayoutGroup::Arrange() {
    const auto children = ActiveChildren();
    if (children.empty()) return;
    const Vector2 inner = InnerSize();
    const int main = axis_, cross = 1 - axis_;
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const float n = static_cast<float>(children.size());
    // Three children in 320 with spacing 10 get (320 - 20) / 3 = 100 each.
    const float shared = (inner[main] - spacing * (n - 1)) / n;

    float used = 0;
    // Must choose sizes as the placing loop does, or the alignment would be off.
    for (RectTransform* c : children) used += control[main] && expand[main] ? shared : c->Size()[main];
    used += spacing * (n - 1);
    float pos = AlignedStart(main, inner[main], used);
    for (RectTransform* c : children) {
        Vector2 size = c->Size();
        if (control[main] && expand[main]) size[main] = shared;
        // Stretched before aligning, because the cross position depends on the final size.
        if (control[cross] && expand[cross]) size[cross] = inner[cross];
        Vector2 at;
        at[main] = pos;
        at[cross] = AlignedStart(cross, inner[cross], size[cross]);
        Place(c, at.x, at.y, size);
        pos += size[main] + spacing;
    }
}
