// WaitTwinkle: the delayed start of a twinkle animation.
#include "missions/scene_effects/wait_twinkle.h"

#include "platform/anim/animator.h"
#include "platform/core/time.h"

void WaitTwinkle::Update() {
    waitTime -= Time::DeltaTime();
    if (waitTime > 0) return;
    if (Animator* a = myAnimator.Get(); a && !a->Enabled()) a->SetEnabled(true);
}
