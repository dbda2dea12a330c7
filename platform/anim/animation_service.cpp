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
    // Advancing may switch components on and off (clips driving "enabled"), whose call-backs
    // may add or remove animators: walk by index.
    bool events = false;
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i].Get()) {
            a->Advance(a->unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
            events = events || !a->pendingEvents_.empty();
        }
    if (!events) return;
    // Event receivers are game code that may enable or disable animators: walk a copy.
    const std::vector<Handle<Animator>> snapshot = animators_;
    for (auto& h : snapshot)
        if (Animator* a = h.Get()) a->DeliverEvents();
}
