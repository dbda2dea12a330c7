// ScreenFade: the full-screen overlay and its alpha ramp.
#include "kit/effects/screen_fade.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

// Builds a canvas with one covering image when none exists, then fades by rewriting that image's
// alpha. Start sets the ramp and may interrupt a running one, Step moves it on and reports its end
// once, and Release destroys the objects. If the image is destroyed elsewhere, Step still counts
// to the end, so a caller waiting for it is not left hanging.
void ScreenFade::Start(World& world, const Color& color, float from, float to, float seconds) {
    if (!image_.Get()) {
        // The root can outlive its image; it is removed so that two canvases do not pile up.
        Release();
        SceneObject* root = world.CreateObject("ScreenFade");
        root->UseTransform<RectTransform>();
        root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
        SceneObject* cover = world.CreateObject("Cover", root->GetTransform());
        auto* rect = cover->UseTransform<RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        auto* image = cover->AddComponent<UiImage>();
        image->raycastTarget = false;
        root_ = root;
        image_ = image;
    }
    color_ = color;
    from_ = Mathf::Clamp01(from);
    to_ = Mathf::Clamp01(to);
    length_ = seconds > 0 ? seconds : 0;
    elapsed_ = 0;
    running_ = true;
    // An earlier fade that ended clear has switched the root off.
    if (SceneObject* root = root_.Get()) root->SetActive(true);
    if (UiImage* image = image_.Get()) image->color = Color{color.r, color.g, color.b, from_};
}

bool ScreenFade::Step(float seconds) {
    if (!running_) return false;
    elapsed_ += seconds > 0 ? seconds : 0;
    // After 0.5 of 2 seconds t is 0.25, so a fade from 1 to 0 shows alpha 0.75. A zero length
    // skips the division.
    const float t = length_ > 0 ? Mathf::Clamp01(elapsed_ / length_) : 1.0f;
    UiImage* image = image_.Get();
    if (image) image->color = Color{color_.r, color_.g, color_.b, Mathf::Lerp(from_, to_, t)};
    if (t < 1) return false;
    running_ = false;
    // A fade that ends above zero stays on screen.
    if (to_ <= 0)
        if (SceneObject* root = root_.Get()) root->SetActive(false);
    return true;
}

Color ScreenFade::Current() const {
    const UiImage* image = image_.Get();
    const SceneObject* root = root_.Get();
    if (!image || !root || !root->ActiveSelf()) return Color{color_.r, color_.g, color_.b, 0};
    return image->color;
}

void ScreenFade::Release() {
    if (SceneObject* root = root_.Get()) root->GetWorld()->Destroy(root);
    root_ = {};
    image_ = {};
    running_ = false;
}
