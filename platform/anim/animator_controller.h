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

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // nullptr: an empty state
    float speed = 1.0f;
    int speedParameter = -1;  // a float parameter multiplying the speed, -1 for none
    std::vector<AnimatorTransition> transitions;
    std::vector<int> trackBinding;  // per clip track: index into the controller's Paths()
    // Seconds of one pass through the state at speed 1.
    float Length() const { return clip ? clip->Length() : 1.0f; }
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
};

class AnimatorController {
public:
    using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(const std::string& path)>;

    // Reads a controller; clip paths go through `resolveClip` (Resources::Load by default).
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

    // True the first time a key is reported (unknown parameter or state names, missing child
    // paths), so each is logged once per controller. Main thread only.
    bool FirstReport(const std::string& key) const { return reported_.insert(key).second; }

private:
    std::string file_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
    std::vector<std::string> paths_;
    std::vector<uint16_t> pathChannels_;
    mutable std::unordered_set<std::string> reported_;
};
