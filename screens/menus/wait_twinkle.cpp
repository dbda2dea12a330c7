// WaitTwinkle: a slow brightness pulse after the wait.
#include "screens/menus/wait_twinkle.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/ui/ui_image.h"

// Once the unscaled time since enabling reaches waitTime, tints the image grey along a cosine from
// 1.0 down to 0.7 and back, about every 2.1 seconds.
void WaitTwinkle::Update() {
    elapsed_ += Time::UnscaledDeltaTime();
    UiImage* image = Owner()->GetComponent<UiImage>();
    if (!image || elapsed_ < waitTime) return;
    const float k = 0.85f + 0.15f * std::cos((elapsed_ - waitTime) * 3.0f);
    image->SetTint(Color{k, k, k, 1});
}
