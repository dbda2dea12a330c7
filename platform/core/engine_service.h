// EngineService: a platform back end (physics, navigation, input, audio, renderer, UI) plugged
// into a world. The world calls these hooks in the frame phases of the engine contract; every
// hook runs on the main thread.
#pragma once

class Scene;
class World;

class EngineService {
public:
    virtual ~EngineService() = default;
    virtual const char* ServiceName() const = 0;
    // Phase 2: read window, touch, key, back-key and quit events.
    virtual void OnPlatformEvents(World& /*world*/) {}
    // Phase 3, once per fixed step after the per-step call-backs: simulate, then dispatch the
    // trigger and collision call-backs gathered during the step.
    virtual void OnPhysicsStep(World& /*world*/, float /*stepSeconds*/) {}
    // Phase 4, before the first-frame and per-frame call-backs (animators, agents read input here).
    virtual void OnBeforeUpdate(World& /*world*/) {}
    // Phase 5: pointer and touch dispatch (UI event system, touch gestures).
    virtual void OnPointerDispatch(World& /*world*/) {}
    // Between the routine phase and the late call-backs: animators sample their clips here, so
    // LateUpdate sees (and may override) the animated pose.
    virtual void OnAnimate(World& /*world*/) {}
    // Phase 7, after the late call-backs (animation sampling, audio listener and sources).
    virtual void OnAfterLateUpdate(World& /*world*/) {}
    // Phase 8: draw the cameras by depth, then the UI.
    virtual void OnRender(World& /*world*/) {}
    // Phase 9, after deferred destroys and any scene switch.
    virtual void OnFrameEnd(World& /*world*/) {}
    // The frame hold. While any service answers true, the world's tick runs no game frame: the
    // real clock goes on and each holder gets OnHeldFrame with the real seconds of that turn
    // (the world's real time already includes them). A holder lets go by answering false; the
    // next tick runs a game frame again.
    virtual bool HoldsGameFrames() const { return false; }
    virtual void OnHeldFrame(World& /*world*/, double /*realSeconds*/) {}
    virtual void OnSceneLoaded(World& /*world*/, Scene& /*scene*/) {}
    virtual void OnSceneUnloading(World& /*world*/, Scene& /*scene*/) {}
};
