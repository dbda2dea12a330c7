// AnimationService: advances every enabled Animator once per frame in the animation phase
// (after the routines, before LateUpdate), with the scaled frame time or, for animators that
// ask for it, the unscaled one; then it delivers the animation events they passed. Animators register themselves when enabled and leave when
// disabled; the service keeps them by handle. Main thread only.
#pragma once

#include <vector>

#include "platform/core/engine_service.h"
#include "platform/core/handle.h"

class Animator;

class AnimationService : public EngineService {
public:
    ~AnimationService() override;
    const char* ServiceName() const override { return "animation"; }
    void OnAnimate(World& world) override;
    // Registered (enabled) animators.
    int AnimatorCount() const { return static_cast<int>(animators_.size()); }

private:
    friend class Animator;
    void Register(Animator* animator);
    void Unregister(Animator* animator);
    std::vector<Handle<Animator>> animators_;
};
