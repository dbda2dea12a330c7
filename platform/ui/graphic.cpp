// Graphic: drawing set-up and the default hit test.
#include "platform/ui/graphic.h"

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_mesh_writer.h"

// Sets the writer's matrix and tint before PopulateMesh adds geometry, so subclasses work in local
// units; without a RectTransform nothing is drawn and no point hits.
void Graphic::Draw(UiMeshWriter& out, float groupAlpha) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    out.BeginGraphic(rt->LocalToWorldMatrix(), tint_ * Color{1, 1, 1, groupAlpha});
    PopulateMesh(out);
}

bool Graphic::HitTest(const Vector2& screenPoint) const {
    RectTransform* rt = GetRectTransform();
    return rt && rt->ContainsWorldPoint(screenPoint);
}
