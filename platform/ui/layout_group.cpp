// LayoutGroup: registration, child placement and alignment.
#include "platform/ui/layout_group.h"

#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

// Keeps the group on the UI system's list while it is enabled and arranges once at enabling, even
// without a world. Derived Arrange code collects children, measures the padded area and places
// each child with the helpers here.
void LayoutGroup::OnEnable() {
    if (UiSystem* ui = GetWorld() ? GetWorld()->GetService<UiSystem>() : nullptr) ui->AddLayoutGroup(this);
    Arrange();
}

void LayoutGroup::OnDisable() {
    if (UiSystem* ui = GetWorld() ? GetWorld()->GetService<UiSystem>() : nullptr) ui->RemoveLayoutGroup(this);
}

std::vector<RectTransform*> LayoutGroup::ActiveChildren() const {
    std::vector<RectTransform*> out;
    if (!GetTransform()) return out;
    for (Transform* c : GetTransform()->Children()) {
        auto* r = dynamic_cast<RectTransform*>(c);
        if (r && r->Owner()->ActiveSelf() && !r->Owner()->IsDestroyRequested()) out.push_back(r);
    }
    return out;
}

Vector2 LayoutGroup::InnerSize() const {
    RectTransform* rt = GetRectTransform();
    const Vector2 size = rt ? rt->Size() : Vector2::Zero();
    return {size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
}

float LayoutGroup::AlignedStart(int axis, float available, float used) const {
    const int anchor = static_cast<int>(childAlignment);
    // Relies on TextAnchor counting row by row, three to a row: value 5 gives step 2 across and
    // step 1 down.
    const int step = axis == 0 ? anchor % 3 : anchor / 3;  // 0 start, 1 middle, 2 end
    const float free = available - used;
    const float start = axis == 0 ? padding.left : padding.top;
    // With 100 available, 60 used and step 1, the block starts 20 past the padding; a block that
    // is too large gives a negative shift.
    return start + free * 0.5f * static_cast<float>(step);
}

void LayoutGroup::Place(RectTransform* child, float x, float y, const Vector2& size) {
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    child->SetSizeDelta(size);
    const Vector2 pivot = child->Pivot();
    // The anchored position is that of the pivot, with y up, measured from the parent's corner, so
    // x and y must already include padding. A 40 by 20 child at (10, 5) with a centred pivot gets
    // (30, -15).
    child->SetAnchoredPosition({x + pivot.x * size.x, -(y + (1 - pivot.y) * size.y)});
}
