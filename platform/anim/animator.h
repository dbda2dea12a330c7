// Animator: runs an AnimatorController on its object: parameters set by game code drive the
// transitions between states, and the clips of the current state (blended with the next one
// during a transition, and across layers by their weights) pose the named child transforms.
// The animation service advances every enabled animator once per frame after the routines and
// before LateUpdate, so LateUpdate sees (and may override) the pose. Time is the scaled frame
// time (unscaled with `unscaledTime`) times `speed`.
//
// Every transform and component field a clip of the controller animates is written every
// frame: a channel the current states do not animate returns to its rest pose (the local pose,
// or the field's value, found when the animator first bound that child). Children and their
// components are found by path once and kept by handle; one that is gone (or a field clips
// cannot animate) is reported once and looked for again now and then.
//
// An animator that is disabled and enabled again starts afresh: parameters at their defaults,
// every layer in its default state at time 0 with its own weight.
//
// Unknown parameter and state names, and parameters used with the wrong type, are logged once
// per controller and ignored. Getters of unknown parameters return false / 0. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/content/component_registry.h"
#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

struct AnimatorStateInfo {
    std::string name;          // "" without a controller
    float normalizedTime = 0;  // passes through the state so far; goes on past 1 (2.5: half-way in the third)
    float length = 0;          // seconds of one pass at speed 1
    float speed = 1;           // the state's speed times its speed parameter
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Behaviour {
public:
    AssetRef<AnimatorController> controller;  // content: the controller resource, loaded at Awake
    float speed = 1.0f;                       // multiplies time; 0 freezes the pose
    bool unscaledTime = false;                // run on unscaled time (menus while the game is paused)

    // Replaces the controller: parameters take their defaults and every layer starts its
    // default state. nullptr leaves the animator idle.
    void SetController(std::shared_ptr<const AnimatorController> c);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int value);
    int GetInt(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // A trigger stays set until a transition that tests it fires (or ResetTrigger); every layer
    // sees it in the step where one of them fires on it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;

    // Switches to a state at once (no blend), at a normalised time. layer -1: the first layer
    // that has the state.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0.0f);
    // Blends into a state over `durationSeconds` (<= 0: Play), the state starting at normalizedTime.
    void CrossFade(const std::string& state, float durationSeconds, int layer = -1, float normalizedTime = 0.0f);
    bool HasState(int layer, const std::string& state) const;

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    float GetLayerWeight(int layer) const;
    // Weights are clamped to [0, 1]; the first layer always counts fully.
    void SetLayerWeight(int layer, float weight);

    // "" without a controller or for a layer out of range.
    const std::string& CurrentStateName(int layer = 0) const;
    float NormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // The name of the current state's clip ("" for an empty state).
    const std::string& CurrentClipName(int layer = 0) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // The state being blended into; empty when not in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;

    // Advances every layer by `seconds` (before `speed`) and writes the pose; the animation
    // events passed on the way wait for DeliverEvents.
    void Advance(float seconds);
    // Hands the waiting animation events to the receivers on this object (see animation_event.h).
    // A receiver may destroy or disable this animator; the remaining events are then dropped.
    void DeliverEvents();
    // Finds the animated children again and takes their current local pose as the rest pose.
    void Rebind();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AnimationService;
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerRun {
        int current = 0;
        float time = 0;  // normalised
        int next = -1;   // -1: not in a transition
        float nextTime = 0;
        float elapsed = 0, duration = 0;  // of the transition, seconds
        float weight = 1;
    };
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        uint16_t channels = 0;  // ClipChannel bits holding animated values
    };
    struct Binding {
        Handle<Transform> transform;
        int retryIn = 0;
        Pose rest;
        Vector3 restEuler;
        uint16_t channels = 0;  // what any clip of the controller animates here
    };
    struct FieldPose {
        float v[4] = {0, 0, 0, 0};
        unsigned channels = 0;  // bits of the channels holding animated values
    };
    struct FieldBinding {
        Handle<Component> component;
        const FieldInfo* field = nullptr;  // null for a behaviour's "enabled"
        int retryIn = 0;
        FieldPose rest;
        unsigned channels = 0;  // what any clip of the controller animates here
    };

    // The parameter index for a name and type, or -1 (logged once) when unknown or of another type.
    int Parameter(const std::string& name, AnimatorParameterType type, bool orTrigger = false) const;
    int LayerOf(const std::string& state, int layer) const;
    void Report(const std::string& key, const std::string& text) const;
    float StateSpeed(const AnimatorState& state) const;
    void StepLayer(int index, float seconds);
    // Queues the events of `state`'s clip passed between two normalised times.
    void CollectEvents(const AnimatorState& state, float before, float now);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitReached(const AnimatorTransition& t, const AnimatorState& from, float before, float now) const;
    void Fire(LayerRun& run, const AnimatorTransition& t);
    // The pose of one state: its clip, or its blend tree's children mixed by their weights.
    void SampleState(const AnimatorState& state, float normalizedTime, std::vector<Pose>& out,
                     std::vector<FieldPose>& fieldsOut);
    void SampleMotion(const AnimatorMotion& motion, float normalizedTime, std::vector<Pose>& out,
                      std::vector<FieldPose>& fieldsOut);
    // The weights of a state's motions (one 1 for a plain state).
    void BlendWeights(const AnimatorState& state, std::vector<float>& out) const;
    float StateLength(const AnimatorState& state) const;
    // The clip whose events a state sends: its own, or its tree's heaviest child's.
    const AnimationClip* EventClip(const AnimatorState& state) const;
    void EvaluatePose();
    void ResetState();
    Component* ResolveField(FieldBinding& b, size_t index);
    // `p` with the rest pose in the channels it does not animate.
    static Pose Filled(const Pose& p, const Pose& rest);
    // Moves the given channels of `into` towards `to` by w.
    static void Mix(Pose& into, const Pose& to, uint16_t channels, float w);
    Transform* Resolve(Binding& b, size_t index);
    AnimatorStateInfo Info(int layer, int state, float time) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<LayerRun> layers_;
    std::vector<Binding> bindings_;
    std::vector<Pose> pose_, scratchA_, scratchB_, scratchC_;
    std::vector<FieldBinding> fieldBindings_;
    std::vector<FieldPose> fieldPose_, fieldA_, fieldB_, fieldC_;
    mutable std::vector<float> weights_;
    bool enabledBefore_ = false;
    std::vector<int> usedTriggers_;  // fired this step; reset once every layer has stepped
    std::vector<AnimationEvent> pendingEvents_;
    bool bound_ = false;
    int registryIndex_ = -1;
};
