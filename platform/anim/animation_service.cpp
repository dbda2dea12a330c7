// AnimationService: the animator registry and the per-frame advance.
#include "platform/anim/animation_service.h"

#include "platform/anim/animator.h"
#include "platform/core/world.h"

AnimationService::~AnimationService() {
    for (auto& h : animators_)
        if (Animator* a = h.Get()) a->registryIndex_ = -1;
}

void AnimationService::Register(Animator* animator) {
    if (animator->registryIndex_ >= 0) return;
    animator->registryIndex_ = AnimatorCount();
    animators_.push_back(Handle<Animator>(animator));
}

void AnimationService::Unregister(Animator* animator) {
    const int i = animator->registryIndex_;
    if (i < 0 || i >= AnimatorCount()) return;
    animator->registryIndex_ = -1;
    animators_[static_cast<size_t>(i)] = animators_.back();
    animators_.pop_back();
    if (i < AnimatorCount())
        if (Animator* moved = animators_[static_cast<size_t>(i)].Get()) moved->registryIndex_ = i;
}

void AnimationService::OnAnimate(World& world) {
    const TimeState& time = world.Time();
    // Advancing calls no game code, so the list cannot change during this walk.
    bool events = false;
    for (auto& h : animators_)
        if (Animator* a = h.Get()) {
            a->Advance(a->unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
            events = events || !a->pendingEvents_.empty();
        }
    if (!events) return;
    // Event receivers are game code that may enable or disable animators: walk a copy.
    const std::vector<Handle<Animator>> snapshot = animators_;
    for (auto& h : snapshot)
        if (Animator* a = h.Get()) a->DeliverEvents();
}
