// AnimatorController: reading and checking the controller format.
#include "platform/anim/animator_controller.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/content/resources.h"
#include "platform/core/json_document.h"
#include "platform/core/log.h"

namespace {
// Compares without regard to case, so "Float" matches "float". The lengths are compared first
// because std::equal is given only the start of the second range and would read past its end if a
// were longer.
bool SameText(const std::string& a, const char* b) {
    const std::string lb(b);
    return a.size() == lb.size() && std::equal(a.begin(), a.end(), lb.begin(),
                                               [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// An absent key counts as success and leaves out as the caller set it, so the defaults live in the
// structs and not here. False means the key is present but unusable, and out is then untouched as
// well.
bool ReadNumber(const Json& j, const char* key, float& out, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    // The type is tested before the conversion. A number too large for a float, such as 1e60,
    // converts to infinity and is refused here, so times, weights and thresholds read this way are
    // finite.
    if (!it->is_number() || !std::isfinite(it->get<float>())) {
        Log::Warning(where + ": " + key + " must be a number");
        return false;
    }
    out = it->get<float>();
    return true;
}

bool ReadBool(const Json& j, const char* key, bool& out, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) {
        Log::Warning(where + ": " + key + " must be true or false");
        return false;
    }
    out = it->get<bool>();
    return true;
}

// Mode names are matched exactly, including case: "Greater" is known, "greater" is not. Parameter
// types, by contrast, go through SameText.
const std::pair<const char*, AnimatorConditionMode> kModes[] = {
    {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual},
};

// Keeps a condition from testing a value its parameter does not hold. If takes a bool or a
// trigger, IfNot takes a bool only, and the four comparing modes left to the default take a float
// or an int.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool;
        default:
            return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    }
}

// Reads the parts of one layer that need the parameter and state tables.
class LayerReader {
public:
    // Both arguments are held by reference, so they must outlive the reader. The parameter list
    // must be complete by now, because conditions and speed parameters are stored as indices into
    // it.
    LayerReader(const std::vector<AnimatorParameter>& parameters, const AnimatorController::ClipResolver& resolve)
        : parameters_(parameters), resolve_(resolve) {}

    // Returns false only when no usable state is left, and the caller then drops the layer. Other
    // mistakes cost just the member concerned. A reader serves one layer, since keptWhere_ is
    // filled here and is never cleared.
    bool Read(const Json& j, const std::string& where, AnimatorLayer& layer) {
        if (j.contains("name") && j["name"].is_string()) layer.name = j["name"].get<std::string>();
        // The result is ignored on purpose: a bad weight is logged and the layer keeps its preset
        // one. The clamp then brings a weight such as 1.5 down to 1.
        ReadNumber(j, "weight", layer.weight, where);
        layer.weight = std::clamp(layer.weight, 0.0f, 1.0f);
        auto states = j.find("states");
        if (states == j.end() || !states->is_array() || states->empty()) {
            Log::Warning(where + ": a layer needs a list of states; left out");
            return false;
        }
        // First the names, so transitions may point at any state of the layer.
        std::vector<const Json*> kept;
        // Only states that pass get an index, so an index may differ from the position in the
        // file. With Idle, Walk, a second Idle and Run, the states kept are 0, 1 and 2, and Run is
        // 2 although it is listed at 3.
        for (size_t i = 0; i < states->size(); ++i) {
            const Json& s = (*states)[i];
            const std::string at = where + ".states[" + std::to_string(i) + "]";
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
                s["name"].get<std::string>().empty()) {
                Log::Warning(at + ": a state needs a name; left out");
                continue;
            }
            const std::string name = s["name"].get<std::string>();
            bool duplicate = false;
            for (auto& other : layer.states) duplicate = duplicate || other.name == name;
            if (duplicate) {
                Log::Warning(at + ": a second state named '" + name + "'; left out");
                continue;
            }
            AnimatorState state;
            state.name = name;
            layer.states.push_back(std::move(state));
            // kept and keptWhere_ grow together with layer.states, so one index i serves all three
            // below. The pointers stay valid because the JSON is not changed while it is read.
            kept.push_back(&s);
            keptWhere_.push_back(at);
        }
        if (layer.states.empty()) return false;
        // layer.states no longer grows from here on, which keeps the reference handed to ReadState
        // valid and the indices found by StateIndex final.
        for (size_t i = 0; i < kept.size(); ++i) ReadState(*kept[i], keptWhere_[i], layer, layer.states[i]);
        layer.defaultState = 0;
        if (j.contains("defaultState")) {
            // A value that is not a string, an unknown name and the name of a state that was left
            // out all give -1, which leaves the default at state 0.
            const int found =
                j["defaultState"].is_string() ? StateIndex(layer, j["defaultState"].get<std::string>()) : -1;
            if (found < 0) Log::Warning(where + ": defaultState names no state; the first state is the default");
            else layer.defaultState = found;
        }
        if (auto any = j.find("anyState"); any != j.end())
            ReadTransitions(*any, where + ".anyState", layer, layer.anyStateTransitions, true);
        return true;
    }

private:
    static int StateIndex(const AnimatorLayer& layer, const std::string& name) {
        for (size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // Cannot fail: a state with a bad clip, speed or transition stays in the list without that
    // part. Removing it here would shift the indices that transitions read earlier already hold.
    void ReadState(const Json& s, const std::string& where, const AnimatorLayer& layer, AnimatorState& state) {
        if (auto clip = s.find("clip"); clip != s.end()) {
            if (clip->is_string()) {
                const std::string path = clip->get<std::string>();
                // A resolver given to Parse replaces the resource lookup entirely; there is no
                // second try through Resources when it returns null. Either way a null clip leaves
                // a state that can still be entered and left by transitions.
                state.clip = resolve_ ? resolve_(path) : Resources::Load<AnimationClip>(path);
                if (!state.clip) Log::Warning(where + ": clip '" + path + "' could not be loaded; the state is empty");
            } else if (clip->is_object()) {
                state.clip = AnimationClip::Parse(*clip, where + ".clip");
            } else {
                Log::Warning(where + ": clip must be a resource path or a clip object; the state is empty");
            }
        }
        ReadNumber(s, "speed", state.speed, where);
        if (auto p = s.find("speedParameter"); p != s.end()) {
            // -1 stands for both a value that is not a string and an unknown name. It has to be
            // tested before the type lookup, as it would be a huge index once cast to size_t.
            const int index = p->is_string() ? Parameter(p->get<std::string>()) : -1;
            if (index < 0 || parameters_[static_cast<size_t>(index)].type != AnimatorParameterType::Float)
                Log::Warning(where + ": speedParameter must name a float parameter; ignored");
            else state.speedParameter = index;
        }
        if (auto t = s.find("transitions"); t != s.end())
            ReadTransitions(*t, where + ".transitions", layer, state.transitions, false);
    }

    void ReadTransitions(const Json& list, const std::string& where, const AnimatorLayer& layer,
                         std::vector<AnimatorTransition>& out, bool anyState) {
        if (!list.is_array()) {
            Log::Warning(where + " must be a list; ignored");
            return;
        }
        // Accepted transitions keep their order from the file, and one that is refused does not
        // affect the others.
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            AnimatorTransition t;
            if (ReadTransition(list[i], at, layer, t, anyState)) out.push_back(std::move(t));
        }
    }

    bool ReadTransition(const Json& j, const std::string& where, const AnimatorLayer& layer, AnimatorTransition& t,
                        bool anyState) {
        if (!j.is_object() || !j.contains("to") || !j["to"].is_string()) {
            Log::Warning(where + ": a transition needs \"to\"; left out");
            return false;
        }
        // The name is looked up in this layer only, so a transition cannot lead into another
        // layer. It may name the very state it starts from.
        t.destination = StateIndex(layer, j["to"].get<std::string>());
        if (t.destination < 0) {
            Log::Warning(where + ": no state named '" + j["to"].get<std::string>() + "'; left out");
            return false;
        }
        // The chain stops at the first bad value, so one transition logs at most one of these.
        // canTransitionToSelf is read for any-state transitions only; in a state's own list the
        // key has no effect and the preset value stays.
        bool ok = ReadBool(j, "hasExitTime", t.hasExitTime, where) && ReadNumber(j, "exitTime", t.exitTime, where) &&
                  ReadNumber(j, "duration", t.duration, where) && ReadNumber(j, "offset", t.offset, where) &&
                  (!anyState || ReadBool(j, "canTransitionToSelf", t.canTransitionToSelf, where));
        if (!ok) {
            Log::Warning(where + ": left out");
            return false;
        }
        // Negative times become 0: a duration of -0.5 ends up as no blend time. The offset is
        // taken as written.
        t.duration = std::fmax(0.0f, t.duration);
        t.exitTime = std::fmax(0.0f, t.exitTime);
        if (auto conditions = j.find("conditions"); conditions != j.end()) {
            if (!conditions->is_array()) {
                Log::Warning(where + ": conditions must be a list; left out");
                return false;
            }
            // One bad condition discards the whole transition. Dropping just the condition would
            // loosen the test: "Speed above 1 and Grounded" without its second half would fire in
            // the air.
            for (size_t i = 0; i < conditions->size(); ++i) {
                AnimatorCondition c;
                if (!ReadCondition((*conditions)[i], where + ".conditions[" + std::to_string(i) + "]", c)) {
                    Log::Warning(where + ": left out");
                    return false;
                }
                t.conditions.push_back(c);
            }
        }
        // Such a transition would have nothing to wait for. An empty conditions list is treated
        // like a missing one, while an exit time alone is enough.
        if (t.conditions.empty() && !t.hasExitTime) {
            Log::Warning(where + ": a transition without conditions needs an exit time; left out");
            return false;
        }
        return true;
    }

    // Turns the names into a parameter index and a mode, and checks that the two fit before the
    // condition is accepted. The caller logs that the transition is left out, so the messages here
    // give only the reason.
    bool ReadCondition(const Json& j, const std::string& where, AnimatorCondition& c) {
        if (!j.is_object() || !j.contains("parameter") || !j["parameter"].is_string() || !j.contains("mode") ||
            !j["mode"].is_string()) {
            Log::Warning(where + ": a condition needs \"parameter\" and \"mode\"");
            return false;
        }
        const std::string name = j["parameter"].get<std::string>();
        c.parameter = Parameter(name);
        if (c.parameter < 0) {
            Log::Warning(where + ": no parameter named '" + name + "'");
            return false;
        }
        const std::string mode = j["mode"].get<std::string>();
        bool known = false;
        for (auto& [n, m] : kModes)
            if (mode == n) {
                c.mode = m;
                known = true;
            }
        if (!known) {
            Log::Warning(where + ": unknown mode '" + mode + "'");
            return false;
        }
        if (!ModeFits(c.mode, parameters_[static_cast<size_t>(c.parameter)].type)) {
            Log::Warning(where + ": mode " + mode + " does not fit the type of '" + name + "'");
            return false;
        }
        // A missing threshold is fine and keeps the preset value. One that is not a number fails
        // the condition, even for If and IfNot.
        return ReadNumber(j, "threshold", c.threshold, where);
    }

    int Parameter(const std::string& name) const {
        for (size_t i = 0; i < parameters_.size(); ++i)
            if (parameters_[i].name == name) return static_cast<int>(i);
        return -1;
    }

    const std::vector<AnimatorParameter>& parameters_;
    const AnimatorController::ClipResolver& resolve_;
    std::vector<std::string> keptWhere_;
};

// False means the parameter is left out, and every condition that names it then takes its
// transition along. For that reason a wrong default is only logged, and the parameter is kept with
// its preset value.
bool ReadParameter(const Json& j, const std::string& where, AnimatorParameter& p) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || !j.contains("type") ||
        !j["type"].is_string()) {
        Log::Warning(where + ": a parameter needs a name and a type; left out");
        return false;
    }
    p.name = j["name"].get<std::string>();
    const std::string type = j["type"].get<std::string>();
    if (SameText(type, "float")) p.type = AnimatorParameterType::Float;
    else if (SameText(type, "int")) p.type = AnimatorParameterType::Int;
    else if (SameText(type, "bool")) p.type = AnimatorParameterType::Bool;
    else if (SameText(type, "trigger")) p.type = AnimatorParameterType::Trigger;
    else {
        Log::Warning(where + ": unknown type '" + type + "'; left out");
        return false;
    }
    auto d = j.find("default");
    if (d == j.end()) return true;
    const bool isBool = p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger;
    // Bools and triggers accept only true or false, so 1 is refused for them. Float and int accept
    // any JSON number, and an int drops the fraction: 2.7 becomes 2.
    if (isBool ? !d->is_boolean() : !d->is_number()) {
        Log::Warning(where + ": default does not fit the type; using " + (isBool ? "false" : "0"));
        return true;
    }
    if (p.type == AnimatorParameterType::Float) p.defaultFloat = d->get<float>();
    else if (p.type == AnimatorParameterType::Int) p.defaultInt = d->get<int>();
    else p.defaultBool = d->get<bool>();
    return true;
}
}  // namespace

// Parses the text and leaves the rest to the overload below. Null comes back for invalid JSON, and
// from there for a root that is not an object or a controller without a usable layer. The file
// name serves the log messages and is stored in the result.
std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& text, const std::string& file,
                                                              ClipResolver resolveClip) {
    std::string error;
    const std::optional<Json> root = ParseJsonDocument(text, error);
    if (!root) {
        Log::Error(file + ": not valid JSON (" + error + "); the controller is not loaded");
        return nullptr;
    }
    return Parse(*root, file, std::move(resolveClip));
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(const Json& root, const std::string& file,
                                                              ClipResolver resolveClip) {
    if (!root.is_object()) {
        Log::Error(file + ": a controller must be an object; not loaded");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->file_ = file;
    // The root holds the parameters and either a list of layers or the one layer's own members.
    static const char* const kRootKeys[] = {"parameters", "layers"};
    static const char* const kLayerKeys[] = {"name", "weight", "states", "defaultState", "anyState"};
    // Decides which keys are expected at the root. With "layers" present, a "states" list beside
    // it is reported as unknown and not read; without it, the root itself is read as the single
    // layer.
    const bool oneLayer = !root.contains("layers");
    for (auto it = root.begin(); it != root.end(); ++it) {
        auto is = [&](const char* key) { return it.key() == key; };
        if (std::none_of(std::begin(kRootKeys), std::end(kRootKeys), is) &&
            !(oneLayer && std::any_of(std::begin(kLayerKeys), std::end(kLayerKeys), is)))
            Log::Warning(file + ": $." + ClipForLog(it.key()) + ": unknown key of a controller; ignored");
    }
    // Must come before the layers: each condition is checked against this table and stores an
    // index into it.
    if (auto params = root.find("parameters"); params != root.end()) {
        if (!params->is_array()) Log::Warning(file + ": parameters must be a list; none read");
        else
            for (size_t i = 0; i < params->size(); ++i) {
                AnimatorParameter p;
                const std::string where = file + ": parameters[" + std::to_string(i) + "]";
                if (!ReadParameter((*params)[i], where, p)) continue;
                // The first parameter of a name wins. Entries left out take no index, so the
                // positions in parameters_ run without gaps and can differ from those in the file.
                if (c->FindParameter(p.name) >= 0) {
                    Log::Warning(where + ": a second parameter named '" + p.name + "'; left out");
                    continue;
                }
                c->parameters_.push_back(std::move(p));
            }
    }
    // Appends a layer only when it was read successfully. A refused one leaves no gap: if
    // layers[0] is dropped, layers[1] of the file becomes layer 0 of the controller.
    auto readLayer = [&](const Json& j, const std::string& where) {
        AnimatorLayer layer;
        LayerReader reader(c->parameters_, resolveClip);
        if (reader.Read(j, where, layer)) c->layers_.push_back(std::move(layer));
    };
    if (auto layers = root.find("layers"); layers != root.end()) {
        if (!layers->is_array()) Log::Warning(file + ": layers must be a list");
        else
            for (size_t i = 0; i < layers->size(); ++i) {
                const std::string where = file + ": layers[" + std::to_string(i) + "]";
                if ((*layers)[i].is_object()) readLayer((*layers)[i], where);
                else Log::Warning(where + " must be an object; left out");
            }
    } else {
        readLayer(root, file + ": layer");
    }
    // Reached with nothing when "layers" is empty or not a list, or when every layer was refused.
    // A controller returned from here therefore has at least one layer, and each layer at least
    // one state.
    if (c->layers_.empty()) {
        Log::Error(file + ": no usable state; the controller is not loaded");
        return nullptr;
    }
    // Every animated child path once, and where each state's tracks write.
    for (auto& layer : c->layers_)
        for (auto& state : layer.states) {
            if (!state.clip) continue;
            for (const ClipTrack& track : state.clip->Tracks()) {
                // States often animate the same children, so paths are shared across all layers.
                // If one clip has tracks for Arm and Leg and the next for Leg and Head, paths_
                // becomes Arm, Leg, Head, and the states get bindings 0, 1 and 1, 2.
                auto it = std::find(c->paths_.begin(), c->paths_.end(), track.path);
                if (it == c->paths_.end()) {
                    c->paths_.push_back(track.path);
                    c->pathChannels_.push_back(0);
                    // The push_back may have moved the storage and made the old iterator invalid,
                    // so it is taken again at the new last element. pathChannels_ grows in the
                    // same step to stay parallel to paths_.
                    it = c->paths_.end() - 1;
                }
                const size_t index = static_cast<size_t>(it - c->paths_.begin());
                // Collects what any clip writes at this path: tracks with channel bits 1 and 2
                // leave 3.
                c->pathChannels_[index] |= track.channels;
                // One entry is added per track in track order, so entry k of trackBinding belongs
                // to track k of the clip. A state without a clip has none.
                state.trackBinding.push_back(static_cast<int>(index));
            }
        }
    return c;
}

// Exact, case-sensitive search that returns -1 for an unknown name. Parse also uses it while the
// list is still growing, to detect duplicates.
int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, const std::string& name) const {
    // Any layer out of range gives -1, including -1 itself, which is not taken as "search all
    // layers" here. The check also makes the cast to size_t below valid.
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& states = layers_[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}
