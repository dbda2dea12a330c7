// Canvas: the screen fit and registration with the UI system.
#include "platform/ui/canvas.h"

#include "platform/core/application.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

// Lays a root canvas over the screen as a space of fixed height in units. Awake puts in the
// RectTransform that FitToScreen works on; enabling fits the canvas before handing it to the
// UiSystem, and disabling takes it out again.
void Canvas::Awake() { Owner()->UseTransform<RectTransform>(); }

void Canvas::OnEnable() {
    if (IsRootCanvas()) FitToScreen(Screen::Width(), Screen::Height());
    if (UiSystem* ui = GetWorld() ? GetWorld()->GetService<UiSystem>() : nullptr) ui->AddCanvas(this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = GetWorld() ? GetWorld()->GetService<UiSystem>() : nullptr) ui->RemoveCanvas(this);
}

bool Canvas::IsRootCanvas() const {
    Transform* parent = GetTransform() ? GetTransform()->Parent() : nullptr;
    return !parent || !parent->Owner()->GetComponentInParent<Canvas>();
}

void Canvas::FitToScreen(int width, int height) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    // Sizes of zero or less count as 1 pixel, so scaleFactor_ stays above zero for the division
    // below.
    const float w = static_cast<float>(width > 0 ? width : 1);
    const float h = static_cast<float>(height > 0 ? height : 1);
    const float reference = referenceHeight > 0 ? referenceHeight : 720.0f;
    scaleFactor_ = h / reference;
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    // On a 1920 x 1080 screen with reference 720 the scale is 1.5 and the size 1280 x 720 units.
    rt->SetSizeDelta({w / scaleFactor_, reference});
    const Vector3 scale{scaleFactor_, scaleFactor_, scaleFactor_};
    if (!(rt->LocalScale() == scale)) rt->SetLocalScale(scale);
    if (rt->LocalRotation() != Quaternion::Identity()) rt->SetLocalRotation(Quaternion::Identity());
    const Vector2 centre{w * 0.5f, h * 0.5f};
    // The centre is in screen pixels, so under a parent it is first converted to that parent's
    // local space.
    if (rt->Parent()) {
        const Vector3 local = rt->Parent()->InverseTransformPoint({centre.x, centre.y, 0});
        rt->SetLocalPosition({local.x, local.y, 0});
    } else {
        rt->SetAnchoredPosition(centre);
    }
}

float Canvas::PixelsToUnits() {
    const int h = Screen::Height();
    return h > 0 ? 720.0f / static_cast<float>(h) : 1.0f;
}

float Canvas::WidthFactor() {
    const int h = Screen::Height();
    // For 2400 x 1080 this is 1600 / 1280 = 1.25.
    return h > 0 ? (static_cast<float>(Screen::Width()) * 720.0f / static_cast<float>(h)) / 1280.0f : 1.0f;
}
