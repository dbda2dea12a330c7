// AnimatorController: the state machine an Animator runs, read from a data file: parameters,
// layers of states (each playing a clip at a speed) and transitions between them. A resource
// (Resources::Load<AnimatorController>("Anim/Soldier") reads
// assets/Resources/Anim/Soldier.controller.json); shared by every animator using it and
// immutable once read, apart from the record of names already reported as unknown.
//
//   { "parameters": [ { "name": "Speed", "type": "float", "default": 0 },   // float|int|bool|trigger
//                     { "name": "Die", "type": "trigger" } ],
//     "layers": [ {                          // optional: without "layers" the file's own
//       "name": "Base", "weight": 1,         // "states", "defaultState" and "anyState" are one layer
//       "defaultState": "Idle",              // optional: the first state
//       "states": [
//         { "name": "Idle", "clip": "Anim/Soldier/Idle",   // a clip resource, an inline clip object,
//           "speed": 1, "speedParameter": "RunSpeed",       // or none (an empty state, 1 s long)
//           "transitions": [
//             { "to": "Walk", "conditions": [ { "parameter": "Speed", "mode": "Greater", "threshold": 0.1 } ],
//               "hasExitTime": false, "exitTime": 1, "duration": 0.25, "offset": 0 } ] } ],
//       "anyState": [ { "to": "Dead", "conditions": [ { "parameter": "Die", "mode": "If" } ],
//                       "canTransitionToSelf": true } ] } ] }
//
// A state may play a blend tree instead of one clip: its children's clips mixed by weights
// that follow one or two float parameters, all at the state's normalised time (so a walk and a
// run keep step), the state lasting the weighted mean of their lengths:
//   "blendTree": { "type": "1D", "parameter": "Speed",
//                  "children": [ { "clip": "Anim/Soldier/Walk", "threshold": 0 },
//                                { "clip": "Anim/Soldier/Run", "threshold": 4 } ] }
//   "blendTree": { "type": "2D", "parameter": "About", "parameterY": "Speed",
//                  "children": [ { "clip": "Anim/Soldier/Idle", "position": [0, 0] },
//                                { "clip": "Anim/Soldier/Run", "position": [0, 4] },
//                                { "clip": "Anim/Soldier/StrafeL", "position": [-3, 0] }, ... ] }
// 1D: between two neighbouring thresholds the weights go linearly from one child to the other;
// below the first or above the last that child alone. 2D (freeform, by gradient bands): at a
// child's position that child alone, and weights shading smoothly between positions.
//
// A layer above the first may be limited to part of the figure and may add to the layers below
// instead of replacing them:
//   { "name": "Aim", "blending": "Additive", "mask": [ "Hips/Spine" ], ... }
// "mask" lists child paths: the layer animates those objects and everything below them only.
// "blending": "Override" (default) moves the pose towards the layer's by its weight; "Additive"
// adds the layer's difference from the rest pose (the figure's pose when the animator bound it),
// times its weight, on top.
//
// Condition modes: Greater, Less (float, int), Equals, NotEqual (int, float), If, IfNot (bool;
// If also trigger). A transition needs conditions or an exit time. "duration" is the blend in
// seconds (default 0.25), "exitTime" a normalised time of the source state (default 1),
// "offset" the normalised time the destination starts at. Anything malformed is logged with
// the file and its place, and left out (a bad state or transition, not the whole file).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/anim/animation_clip.h"

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int destination = -1;  // state index in the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;            // normalised time of the source state
    float duration = 0.25f;           // blend, seconds
    float offset = 0.0f;              // normalised start time of the destination
    bool canTransitionToSelf = true;  // any-state transitions only
};

// One clip a state plays, alone or as a child of its blend tree.
struct AnimatorMotion {
    std::shared_ptr<const AnimationClip> clip;
    std::vector<int> trackBinding;  // per clip track: index into the controller's Paths()
    std::vector<int> fieldBinding;  // per clip field curve: index into the controller's Fields()
    float threshold = 0.0f;         // 1D blend trees
    float x = 0.0f, y = 0.0f;       // 2D blend trees
};

enum class BlendTreeType { None, Simple1D, Freeform2D };

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // without a blend tree; nullptr: an empty state
    float speed = 1.0f;
    int speedParameter = -1;  // a float parameter multiplying the speed, -1 for none
    std::vector<AnimatorTransition> transitions;
    // What the state plays: its clip as one motion, or its blend tree's children (1D: by threshold).
    std::vector<AnimatorMotion> motions;
    BlendTreeType blendType = BlendTreeType::None;
    int blendParameter = -1, blendParameterY = -1;  // float parameters of the tree
    std::vector<int> touchedPaths;                  // entries of Paths() some motion animates
    // Seconds of one pass through the state at speed 1 (a blend tree: that of its first child;
    // the animator weighs its children's lengths).
    float Length() const { return clip ? clip->Length() : 1.0f; }
};

enum class AnimatorLayerBlending { Override, Additive };

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    int defaultState = 0;
    AnimatorLayerBlending blending = AnimatorLayerBlending::Override;
    std::vector<std::string> mask;  // child paths; empty: the whole figure
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    // Per entry of the controller's Paths() and Fields(): whether the mask lets the layer move it.
    std::vector<uint8_t> affectsPath, affectsField;
};

// A component field some clip of the controller animates.
struct AnimatorFieldSlot {
    std::string path, type, field;
    unsigned channels = 0;  // bits of the channels animated
};

class AnimatorController {
public:
    using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(const std::string& path)>;

    // Where controllers read without a resolver of their own find their clips (Resources::Load
    // when none is set; the model module sets one that also reads "Models/Soldier#run").
    static void SetDefaultClipResolver(ClipResolver resolve);

    // Reads a controller; clip paths go through `resolveClip` (the default resolver when empty).
    // nullptr (logged) when the root is not an object or no layer has a state.
    static std::shared_ptr<AnimatorController> Parse(const Json& root, const std::string& file,
                                                     ClipResolver resolveClip = {});
    static std::shared_ptr<AnimatorController> Parse(const std::string& text, const std::string& file,
                                                     ClipResolver resolveClip = {});

    const std::string& File() const { return file_; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorLayer>& Layers() const { return layers_; }
    // -1 when absent.
    int FindParameter(const std::string& name) const;
    int FindState(int layer, const std::string& name) const;
    // Every child path some clip animates, and the channels (ClipChannel bits) animated on each.
    const std::vector<std::string>& Paths() const { return paths_; }
    const std::vector<uint16_t>& PathChannels() const { return pathChannels_; }
    // Every component field some clip animates.
    const std::vector<AnimatorFieldSlot>& Fields() const { return fields_; }

    // True the first time a key is reported (unknown parameter or state names, missing child
    // paths), so each is logged once per controller. Main thread only.
    bool FirstReport(const std::string& key) const { return reported_.insert(key).second; }

private:
    std::string file_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
    std::vector<std::string> paths_;
    std::vector<uint16_t> pathChannels_;
    std::vector<AnimatorFieldSlot> fields_;
    mutable std::unordered_set<std::string> reported_;
};
