// World: the frame: the hold that keeps game frames back while real time goes on, and the
// nine phases of a game frame.
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/safe_call.h"

namespace {
// At most this many physics steps per frame; time beyond them is dropped, not carried over.
constexpr int kMaxPhysicsSteps = 64;
}  // namespace

// --- frame --------------------------------------------------------------------------------------

bool World::GameFramesHeld() const {
    for (const auto& s : services_)
        if (s->HoldsGameFrames()) return true;
    return false;
}

bool World::Tick(float frameSeconds, double realSeconds) {
    if (!GameFramesHeld()) {
        Step(frameSeconds, realSeconds);
        return true;
    }
    // Hold the game frames, keep real time.
    const double real = std::max(0.0, realSeconds);
    time_.realtime += real;
    ForEachService([&](EngineService& s) {
        if (s.HoldsGameFrames()) s.OnHeldFrame(*this, real);
    });
    return false;
}

void World::AdvanceClocks(float frameSeconds, double realSeconds) {
    if (!(frameSeconds >= 0)) frameSeconds = 0;
    float unscaled = std::min(frameSeconds, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.unscaledTime += unscaled;
    time_.time += time_.deltaTime;
    time_.realtime += std::max(0.0, realSeconds);
    time_.smoothDeltaTime = time_.frameCount == 0
                                ? time_.deltaTime
                                : time_.smoothDeltaTime + 0.2f * (time_.deltaTime - time_.smoothDeltaTime);
    ++time_.frameCount;
}

void World::Step(float frameSeconds, double realSeconds) {
    // 1. Clocks.
    AdvanceClocks(frameSeconds, realSeconds);
    // 2. Platform events and work posted from other threads.
    ForEachService([&](EngineService& s) { s.OnPlatformEvents(*this); });
    RunPosted();
    // 3. Physics steps.
    if (time_.timeScale > 0 && time_.fixedDeltaTime > 0) {
        fixedAccumulator_ += time_.deltaTime;
        int steps = 0;
        while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime && steps < kMaxPhysicsSteps) {
            fixedAccumulator_ -= time_.fixedDeltaTime;
            ++steps;
            RunFixedStep();
        }
        // Carrying the rest over would make every later frame run the maximum too.
        if (steps == kMaxPhysicsSteps) fixedAccumulator_ = 0;
    }
    // 4. First-frame and per-frame call-backs.
    ForEachService([&](EngineService& s) { s.OnBeforeUpdate(*this); });
    RunPendingStarts();
    RunUpdate();
    // 5. Pointer and touch dispatch.
    ForEachService([&](EngineService& s) { s.OnPointerDispatch(*this); });
    // 6. Routines.
    routines_.ResumeFrame();
    // 7. Animation, then the late call-backs.
    ForEachService([&](EngineService& s) { s.OnAnimate(*this); });
    RunLateUpdate();
    ForEachService([&](EngineService& s) { s.OnAfterLateUpdate(*this); });
    // 8. Rendering.
    ForEachService([&](EngineService& s) { s.OnRender(*this); });
    // 9. End of frame.
    FlushDestroys();
    ApplySceneSwitch();
    CompactBehaviours();
    ForEachService([&](EngineService& s) { s.OnFrameEnd(*this); });
}

float World::FixedStepProgress() const {
    if (!(time_.fixedDeltaTime > 0)) return 1.0f;
    return static_cast<float>(std::clamp(fixedAccumulator_ / time_.fixedDeltaTime, 0.0, 1.0));
}

void World::RunPendingStarts() {
    if (pendingStarts_.empty()) return;
    auto pending = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& h : pending) {
        Behaviour* b = h.Get();
        if (!b) continue;
        b->SetState(Component::kStartQueued, false);
        // An object whose destruction is pending never gets its first frame.
        if (b->Has(Component::kStarted) || !b->Has(Component::kEnabled) || !b->Owner()->ActiveInHierarchy() ||
            b->IsDestroyRequested() || b->Owner()->IsDestroyRequested())
            continue;
        b->SetState(Component::kStarted, true);
        SafeCall(b, "Start", [&] { b->Start(); });
    }
}

void World::RunFixedStep() {
    RunPendingStarts();
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !IsRunning(b)) continue;
        SafeCall(b, "FixedUpdate", [&] { b->FixedUpdate(); });
    }
    ForEachService([&](EngineService& s) { s.OnPhysicsStep(*this, time_.fixedDeltaTime); });
    routines_.ResumePhysics();
    time_.inFixedStep = false;
}

void World::RunUpdate() {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !IsRunning(b)) continue;
        SafeCall(b, "Update", [&] { b->Update(); });
    }
}

void World::RunLateUpdate() {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !IsRunning(b)) continue;
        SafeCall(b, "LateUpdate", [&] { b->LateUpdate(); });
    }
}
