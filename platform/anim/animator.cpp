// Animator: parameters, the per-layer state machine, sampling, blending and writing the pose.
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_service.h"
#include "platform/content/resources.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace {
// CurrentStateName and CurrentClipName return references, so their empty answer has to be an
// object that outlives the call.
const std::string kEmpty;
constexpr int kRetryFrames = 30;  // how often a missing child is looked for again

const char* ParameterTypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

// --- set-up --------------------------------------------------------------------------------------

void Animator::Awake() {
    // A controller already given through SetController wins over the path. When a load fails, the
    // null still goes through SetController, which leaves the animator with no layers and no
    // parameter values.
    if (!controller_ && !controller.Empty()) {
        auto loaded = Resources::Load<AnimatorController>(controller.path);
        if (!loaded)
            Log::Warning("Animator on '" + Name() + "': controller '" + controller.path + "' could not be loaded");
        SetController(std::move(loaded));
    }
}

void Animator::OnEnable() {
    // The first enable keeps whatever was set after Awake, such as parameters or a Play call. Each
    // later enable starts over from the default states and default parameter values.
    if (enabledBefore_) ResetState();
    enabledBefore_ = true;
    World* w = GetWorld();
    if (AnimationService* s = w ? w->GetService<AnimationService>() : nullptr) s->Register(this);
    else Log::Warning("Animator on '" + Name() + "': no animation service in its world; it does not animate");
}

void Animator::OnDisable() {
    World* w = GetWorld();
    if (AnimationService* s = w ? w->GetService<AnimationService>() : nullptr) s->Unregister(this);
    // Cleared here as well because Unregister is not reached when the world or its service is
    // missing. Register returns early on an index of 0 or more, so a stale one would keep the
    // animator from registering again.
    registryIndex_ = -1;
    pendingEvents_.clear();
}

void Animator::OnDestroy() {
    // An index of 0 or more means OnDisable has not run since the last registration, so the
    // registry entry still has to be given back.
    if (registryIndex_ >= 0) OnDisable();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller_ = std::move(c);
    // Bindings are indexed by the old controller's path and field lists, so they cannot outlive
    // it. Clearing bound_ makes the next Advance call Rebind, which takes the rest pose from what
    // the objects hold at that moment.
    bindings_.clear();
    fieldBindings_.clear();
    bound_ = false;
    ResetState();
}

// Rebuilds values_ in the order of the controller's parameters and layers_ in the order of its
// layers; the indices used elsewhere rely on both matching. Without a controller both stay empty,
// so LayerOf and Parameter refuse before anything is indexed.
void Animator::ResetState() {
    values_.clear();
    layers_.clear();
    pendingEvents_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->Parameters())
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const AnimatorLayer& l : controller_->Layers()) {
        LayerRun run;
        run.current = l.defaultState;
        run.weight = l.weight;
        layers_.push_back(run);
    }
}

// Builds the arrays that share one index: entry i of bindings_, pose_ and the scratch poses
// belongs to path i of the controller, and the field arrays follow its field list in the same way.
// Sampling writes by these indices without range checks, so the sizes must change together.
void Animator::Rebind() {
    bindings_.clear();
    // Set even without a controller; SetController clears it again when one arrives.
    bound_ = true;
    if (!controller_) return;
    const auto& paths = controller_->Paths();
    bindings_.resize(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        bindings_[i].channels = controller_->PathChannels()[i];
        Resolve(bindings_[i], i);
    }
    pose_.assign(paths.size(), Pose{});
    scratchA_.assign(paths.size(), Pose{});
    scratchB_.assign(paths.size(), Pose{});
    scratchC_.assign(paths.size(), Pose{});
    const auto& fields = controller_->Fields();
    fieldBindings_.assign(fields.size(), FieldBinding{});
    for (size_t i = 0; i < fields.size(); ++i) {
        fieldBindings_[i].channels = fields[i].channels;
        ResolveField(fieldBindings_[i], i);
    }
    fieldPose_.assign(fields.size(), FieldPose{});
    fieldA_.assign(fields.size(), FieldPose{});
    fieldB_.assign(fields.size(), FieldPose{});
    fieldC_.assign(fields.size(), FieldPose{});
}

// Returns the cached component while its handle is alive, otherwise looks it up by path and type
// name. Success also records the field's rest values, which serve wherever no clip supplies a
// channel. Null means nothing to write this frame.
Component* Animator::ResolveField(FieldBinding& b, size_t index) {
    if (Component* c = b.component.Get()) return c;
    // After a failed look-up the counter stands at 30, so the next 29 calls return at once and the
    // 30th searches again. The counter is set before a successful search too, so a component
    // destroyed later is also looked for only after that wait.
    if (--b.retryIn > 0) return nullptr;
    b.retryIn = kRetryFrames;
    const AnimatorFieldSlot& slot = controller_->Fields()[index];
    const std::string what = slot.type + "." + slot.field + " of '" + slot.path + "'";
    Transform* t = slot.path.empty() ? GetTransform() : GetTransform()->Find(slot.path);
    Component* found = nullptr;
    if (t)
        for (auto& c : t->Owner()->Components())
            if (const ComponentType* type = ComponentRegistry::TypeOf(c.get());
                !found && type && type->name == slot.type)
                found = c.get();
    if (!found) {
        Report("field:" + what, "has no " + slot.type + " on '" + slot.path + "' to animate");
        return nullptr;
    }
    const FieldInfo* info = nullptr;
    if (slot.field == "enabled") {
        // "enabled" is not looked up as a reflected field: it belongs to Behaviour, so other
        // components are refused. info stays null here, and Advance takes a null field as the sign
        // to switch the component on or off.
        if (!dynamic_cast<Behaviour*>(found)) found = nullptr;
    } else {
        const ComponentType* type = ComponentRegistry::TypeOf(found);
        info = type->FindField(slot.field);
        // The shift leaves only the channel bits the field does not have. With three channels, a
        // slot mask of 0b0111 gives 0 and is accepted, while 0b1000 gives 1 and is refused.
        if (!info || info->animatedChannels == 0 || (slot.channels >> info->animatedChannels) != 0) found = nullptr;
    }
    if (!found) {
        Report("field:" + what, "cannot animate " + what + " (not a float, bool, vector or colour field)");
        b.retryIn = 1 << 30;  // the type does not change: no use looking again
        return nullptr;
    }
    b.component = Handle<Component>(found);
    b.field = info;
    b.rest = FieldPose{};
    if (info) info->getAnimated(found, b.rest.v);
    else b.rest.v[0] = static_cast<Behaviour*>(found)->Enabled() ? 1.0f : 0.0f;
    return found;
}

// The transform counterpart of ResolveField, with the same cached handle and the same wait between
// searches. An empty path means the animator's own transform.
Transform* Animator::Resolve(Binding& b, size_t index) {
    if (Transform* t = b.transform.Get()) return t;
    if (--b.retryIn > 0) return nullptr;
    b.retryIn = kRetryFrames;
    const std::string& path = controller_->Paths()[index];
    Transform* t = path.empty() ? GetTransform() : GetTransform()->Find(path);
    if (!t) {
        Report("path:" + path, "has no child '" + path + "' to animate");
        return nullptr;
    }
    b.transform = Handle<Transform>(t);
    b.rest = {t->LocalPosition(), t->LocalRotation(), t->LocalScale(), 0};
    // The angles are kept beside the quaternion because clips animate rotation one Euler axis at a
    // time, and SampleMotion needs a rest angle for an axis without a curve.
    b.restEuler = t->LocalEulerAngles();
    return t;
}

// With a controller, its FirstReport decides by key whether the text is logged, which keeps calls
// repeated each frame from filling the log. Without a controller there is nowhere to remember
// keys, so each call logs.
void Animator::Report(const std::string& key, const std::string& text) const {
    if (!controller_ || controller_->FirstReport(key))
        Log::Warning("Animator on '" + Name() + "'" + (controller_ ? " (" + controller_->File() + ")" : "") + " " +
                     text);
}

// --- parameters ----------------------------------------------------------------------------------

int Animator::Parameter(const std::string& name, AnimatorParameterType type, bool orTrigger) const {
    // Turns a name into an index that is valid in both the controller's parameter list and
    // values_. It gives -1, after a report, for a missing controller, an unknown name or a wrong
    // type; the setters then do nothing and the getters return 0 or false.
    if (!controller_) {
        Report("nocontroller", "has no controller; parameter '" + name + "' ignored");
        return -1;
    }
    const int i = controller_->FindParameter(name);
    if (i < 0) {
        Report("parameter:" + name, "has no parameter '" + name + "'; ignored");
        return -1;
    }
    const AnimatorParameterType actual = controller_->Parameters()[static_cast<size_t>(i)].type;
    if (actual != type && !(orTrigger && actual == AnimatorParameterType::Trigger)) {
        Report("type:" + name, "parameter '" + name + "' is a " + ParameterTypeName(actual) + ", not a " +
                                   ParameterTypeName(type) + "; ignored");
        return -1;
    }
    return i;
}

void Animator::SetFloat(const std::string& name, float value) {
    // A NaN or infinity must not get in: through a speed parameter it would be added to a layer's
    // running time, which could not recover by itself, and through a blend parameter it would
    // reach the weights.
    if (!std::isfinite(value)) {
        Report("nan:" + name, "was given a value for '" + name + "' that is not finite; ignored");
        return;
    }
    if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0) values_[static_cast<size_t>(i)].f = value;
}
float Animator::GetFloat(const std::string& name) const {
    const int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.0f;
}
void Animator::SetInt(const std::string& name, int value) {
    if (int i = Parameter(name, AnimatorParameterType::Int); i >= 0) values_[static_cast<size_t>(i)].i = value;
}
int Animator::GetInt(const std::string& name) const {
    const int i = Parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::Bool); i >= 0) values_[static_cast<size_t>(i)].b = value;
}
bool Animator::GetBool(const std::string& name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}
// A trigger is stored in the same bool slot as a Bool parameter. It stays set across frames until
// a transition that names it fires, ResetTrigger clears it, or ResetState restores the defaults.
void Animator::SetTrigger(const std::string& name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)].b = false;
}
bool Animator::GetTrigger(const std::string& name) const {
    const int i = Parameter(name, AnimatorParameterType::Trigger);
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}

// --- states --------------------------------------------------------------------------------------

int Animator::LayerOf(const std::string& state, int layer) const {
    // Returns the layer that holds the state, or -1 after a report. A negative layer means the
    // lowest-numbered layer with a state of that name; an explicit layer is the only one searched.
    if (!controller_) {
        Report("nocontroller", "has no controller; state '" + state + "' ignored");
        return -1;
    }
    if (layer >= 0) {
        if (controller_->FindState(layer, state) >= 0) return layer;
    } else {
        for (int l = 0; l < LayerCount(); ++l)
            if (controller_->FindState(l, state) >= 0) return l;
    }
    Report("state:" + std::to_string(layer) + ":" + state,
           "has no state '" + state + "'" + (layer >= 0 ? " in layer " + std::to_string(layer) : "") + "; ignored");
    return -1;
}

bool Animator::HasState(int layer, const std::string& state) const {
    return controller_ && controller_->FindState(layer, state) >= 0;
}

// Switches at once and drops any blend in progress. The time is normalised: 0.5 starts halfway
// through the state, whatever its length in seconds.
void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    const int l = LayerOf(state, layer);
    if (l < 0) return;
    LayerRun& run = layers_[static_cast<size_t>(l)];
    run.current = controller_->FindState(l, state);
    run.time = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
    run.next = -1;
}

void Animator::CrossFade(const std::string& state, float durationSeconds, int layer, float normalizedTime) {
    // Written as a negated comparison so that a NaN duration fails it too. A zero, negative or
    // non-finite duration becomes an immediate Play.
    if (!(durationSeconds > 0.0f) || !std::isfinite(durationSeconds)) {
        Play(state, layer, normalizedTime);
        return;
    }
    const int l = LayerOf(state, layer);
    if (l < 0) return;
    LayerRun& run = layers_[static_cast<size_t>(l)];
    // Called during a blend, this replaces the state being blended into and restarts the blend
    // from the current state, which keeps its own time. StepLayer completes it exactly as it does
    // for a transition set up by Fire.
    run.next = controller_->FindState(l, state);
    run.nextTime = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
    run.elapsed = 0;
    run.duration = durationSeconds;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}

// The weight is held to 0..1 and a non-finite one is ignored. EvaluatePose uses 1 for layer 0
// whatever is stored here.
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < LayerCount() && std::isfinite(weight))
        layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// During a blend this is still the state being left; it changes when StepLayer completes the
// blend.
const std::string& Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return kEmpty;
    return controller_->Layers()[static_cast<size_t>(layer)]
        .states[static_cast<size_t>(layers_[static_cast<size_t>(layer)].current)]
        .name;
}

// Not wrapped to 0..1: a looping state a quarter of the way through its third pass reads 2.25.
float Animator::NormalizedTime(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers_[static_cast<size_t>(layer)].time : 0.0f;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[static_cast<size_t>(layer)].next >= 0;
}

const std::string& Animator::CurrentClipName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return kEmpty;
    const AnimatorState& s = controller_->Layers()[static_cast<size_t>(layer)]
                                 .states[static_cast<size_t>(layers_[static_cast<size_t>(layer)].current)];
    return s.clip ? s.clip->Name() : kEmpty;
}

// A state of -1, which is what run.next holds outside a blend, gives a default info. Length and
// speed are worked out from the parameters as they are now, so they can change between calls, and
// speed leaves out the animator's own speed factor.
AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= LayerCount() || state < 0) return info;
    const AnimatorState& s = controller_->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    info.name = s.name;
    info.normalizedTime = time;
    info.length = StateLength(s);
    info.speed = StateSpeed(s);
    info.loop = s.clip && s.clip->Loop();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    return Info(layer, run.current, run.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    return Info(layer, run.next, run.nextTime);
}

// --- state machine -------------------------------------------------------------------------------

float Animator::StateSpeed(const AnimatorState& state) const {
    // The parameter multiplies the state's speed: 2 with a parameter of 0.5 gives 1. Zero holds
    // the state still and a negative product plays it backwards. The animator's overall speed is
    // already in the seconds that StepLayer receives.
    float s = state.speed;
    if (state.speedParameter >= 0) s *= values_[static_cast<size_t>(state.speedParameter)].f;
    return s;
}

// Conditions are joined by "and", and an empty list holds, so a transition without conditions
// depends on its exit time alone.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[static_cast<size_t>(c.parameter)];
        const AnimatorParameterType type = controller_->Parameters()[static_cast<size_t>(c.parameter)].type;
        // Thresholds are floats, so integers are compared as floats; beyond 16777216 neighbouring
        // integers can become equal here.
        const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = number != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// An exit time below 1 on a looping state is met once per loop, in the frame that crosses it;
// otherwise it is met from the moment the state's time reaches it.
bool Animator::ExitReached(const AnimatorTransition& t, const AnimatorState& from, float before, float now) const {
    if (!t.hasExitTime) return true;
    if (now < t.exitTime) return false;
    // These cases stay met on later frames, so a condition that turns true after the exit time can
    // still let the transition through.
    if (t.exitTime >= 1.0f || !from.clip || !from.clip->Loop()) return true;
    // With exit time 0.75, a step from 1.7 to 1.8 gives floor(1.05) = 1 against floor(0.95) = 0
    // and is met; the next step, 1.8 to 1.9, gives 1 against 1 and is not. Conditions that fail in
    // the crossing frame therefore wait for the next loop.
    return std::floor(now - t.exitTime) > std::floor(before - t.exitTime);
}

// Starts a transition whose tests have passed. It shares the next, elapsed and duration fields
// with CrossFade, so the rest of the class does not distinguish the two.
void Animator::Fire(LayerRun& run, const AnimatorTransition& t) {
    // Triggers are used up once every layer has stepped, so each layer can answer one.
    for (const AnimatorCondition& c : t.conditions)
        if (controller_->Parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            usedTriggers_.push_back(c.parameter);
    // Without a duration there is nothing to blend: the destination becomes current now, and since
    // poses are evaluated after all layers have stepped, it already shows in this frame.
    if (t.duration <= 0.0f) {
        run.current = t.destination;
        run.time = t.offset;
        run.next = -1;
        return;
    }
    run.next = t.destination;
    run.nextTime = t.offset;
    run.elapsed = 0;
    run.duration = t.duration;
}

// Moves one layer forward in a fixed order: advance the current state and collect its events, then
// either carry on a running blend or look for one transition to start. At most one transition
// fires per layer and frame.
void Animator::StepLayer(int index, float seconds) {
    LayerRun& run = layers_[static_cast<size_t>(index)];
    const AnimatorLayer& layer = controller_->Layers()[static_cast<size_t>(index)];
    const AnimatorState& current = layer.states[static_cast<size_t>(run.current)];
    const float before = run.time;
    // Time is counted in state lengths: 0.1 seconds at speed 2 in a state of 0.5 seconds adds 0.4.
    // For a blend tree the length follows the weights, so its children stay in step at one shared
    // normalised time.
    run.time += seconds * StateSpeed(current) / StateLength(current);
    CollectEvents(current, before, run.time);
    if (run.next >= 0) {
        const AnimatorState& next = layer.states[static_cast<size_t>(run.next)];
        const float nextBefore = run.nextTime;
        run.nextTime += seconds * StateSpeed(next) / StateLength(next);
        CollectEvents(next, nextBefore, run.nextTime);
        // The absolute value lets a blend finish while the animator plays backwards. These seconds
        // already include the animator's speed, so a speed of 2 halves the blend's real time and 0
        // freezes it.
        run.elapsed += std::fabs(seconds);
        if (run.elapsed >= run.duration) {
            // The incoming state keeps the time it reached during the blend, so its motion
            // continues without a jump. Its own transitions are first tested on the next step.
            run.current = run.next;
            run.time = run.nextTime;
            run.next = -1;
        }
        return;  // a running transition is not interrupted
    }
    // These come before the state's own transitions and so take precedence; within each list, the
    // earlier entry wins.
    for (const AnimatorTransition& t : layer.anyStateTransitions) {
        // Without this test, a condition that stays true would fire into the state already playing
        // again and again, restarting it.
        if (!t.canTransitionToSelf && t.destination == run.current) continue;
        if (ExitReached(t, current, before, run.time) && ConditionsHold(t)) {
            Fire(run, t);
            return;
        }
    }
    for (const AnimatorTransition& t : current.transitions) {
        if (ExitReached(t, current, before, run.time) && ConditionsHold(t)) {
            Fire(run, t);
            return;
        }
    }
}

void Animator::CollectEvents(const AnimatorState& state, float before, float now) {
    const AnimationClip* events = EventClip(state);
    // Nothing is collected while time stands still or runs backwards, because the crossing test
    // below only makes sense for a forward step.
    if (!events || events->Events().empty() || !(now > before)) return;
    const AnimationClip& clip = *events;
    for (const AnimationEvent& e : clip.Events()) {
        // Events are stored in seconds but compared in normalised time. An event at 0.4 in a
        // looping clip of 0.8 seconds sits at 0.5; a step from 0.9 to 1.6 gives floor(1.1) = 1
        // against floor(0.4) = 0, so it fires.
        const float at = e.time / clip.Length();
        // Looping: once per pass over the event; otherwise only on the first pass.
        const bool passed = clip.Loop() ? std::floor(now - at) > std::floor(before - at) : (before < at && at <= now);
        // A copy is queued, so delivery does not depend on the clip surviving if a receiver
        // replaces the controller.
        if (passed) pendingEvents_.push_back(e);
    }
}

void Animator::DeliverEvents() {
    if (pendingEvents_.empty()) return;
    std::vector<AnimationEvent> events;
    // The queue is moved to a local first, because a receiver may disable this animator or swap
    // its controller, and both clear pendingEvents_ while the loop below is running.
    events.swap(pendingEvents_);
    // Receivers are held by handle because one called earlier may destroy another. The list is
    // fixed here, so components added by a receiver do not get the events of this delivery.
    std::vector<Handle<Behaviour>> receivers;
    for (auto& c : Owner()->Components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && dynamic_cast<AnimationEventReceiver*>(b))
            receivers.push_back(Handle<Behaviour>(b));
    const Handle<Animator> self(this);
    for (const AnimationEvent& e : events)
        for (auto& h : receivers) {
            // Checked before each call, since the previous one may have destroyed, disabled or
            // deactivated this animator; the remaining events are then dropped. The handle is a
            // local and is tested first, so no member is touched after destruction.
            if (!self || !Enabled() || !Owner()->ActiveInHierarchy()) return;
            Behaviour* b = h.Get();
            if (b && b->Enabled() && !b->IsDestroyRequested())
                dynamic_cast<AnimationEventReceiver*>(b)->OnAnimationEvent(e);
        }
}

// --- pose ----------------------------------------------------------------------------------------

void Animator::BlendWeights(const AnimatorState& state, std::vector<float>& w) const {
    // Fills w with one weight per child, adding up to 1 unless there are no children. SampleState
    // and StateLength rely on that sum and do not divide by it themselves.
    const size_t n = state.motions.size();
    w.assign(n, 0.0f);
    if (n == 0) return;
    auto parameter = [this](int index) { return index >= 0 ? values_[static_cast<size_t>(index)].f : 0.0f; };
    if (state.blendType == BlendTreeType::None || n == 1) {
        w[0] = 1.0f;
    } else if (state.blendType == BlendTreeType::Simple1D) {
        // Children are sorted by threshold.
        const float p = parameter(state.blendParameter);
        // Outside the range of thresholds the end child plays alone; nothing is extrapolated.
        if (p <= state.motions.front().threshold) w.front() = 1.0f;
        else if (p >= state.motions.back().threshold) w.back() = 1.0f;
        else
            for (size_t i = 0; i + 1 < n; ++i) {
                const float lo = state.motions[i].threshold, hi = state.motions[i + 1].threshold;
                // Thresholds 0, 2 and 6 with a parameter of 3 select the second pair: t = (3 - 2)
                // / (6 - 2) = 0.25, giving weights 0, 0.75 and 0.25.
                if (p >= lo && p < hi) {
                    const float t = hi > lo ? (p - lo) / (hi - lo) : 0.0f;
                    w[i] = 1.0f - t;
                    w[i + 1] = t;
                    break;
                }
            }
    } else {
        // Gradient bands: each child's weight falls from 1 at its own position to 0 at each
        // other child's, along the line between the two; the least of those, normalised.
        const float px = parameter(state.blendParameter), py = parameter(state.blendParameterY);
        float sum = 0.0f;
        for (size_t i = 0; i < n; ++i) {
            const AnimatorMotion& a = state.motions[i];
            float weight = 1.0f;
            for (size_t j = 0; j < n && weight > 0.0f; ++j) {
                if (j == i) continue;
                const AnimatorMotion& b = state.motions[j];
                const float ex = b.x - a.x, ey = b.y - a.y;
                const float length2 = ex * ex + ey * ey;
                if (length2 <= 0.0f) continue;  // two children at one place
                // Children at (0, 0), (1, 0) and (0, 1) with parameters (0.25, 0.5): the first
                // gets min(0.75, 0.5) = 0.5, the second min(0.25, 0.375) = 0.25, the third
                // min(0.5, 0.625) = 0.5. Divided by their sum of 1.25 they become 0.4, 0.2 and
                // 0.4.
                weight = std::min(weight, std::clamp(1.0f - ((px - a.x) * ex + (py - a.y) * ey) / length2, 0.0f, 1.0f));
            }
            w[i] = weight;
            sum += weight;
        }
        if (sum > 0.0f) {
            for (float& x : w) x /= sum;
        } else {
            // If no child gets any weight, the first one plays alone, which avoids a division by
            // zero and keeps the sum at 1.
            w.assign(n, 0.0f);
            w[0] = 1.0f;
        }
    }
}

float Animator::StateLength(const AnimatorState& state) const {
    if (state.blendType == BlendTreeType::None) return state.Length();
    // weights_ is a scratch buffer shared with EventClip and SampleState; each overwrites it, so
    // its contents must not be kept across a call to another of them.
    BlendWeights(state, weights_);
    float length = 0.0f;
    for (size_t i = 0; i < state.motions.size(); ++i)
        length += weights_[i] * (state.motions[i].clip ? state.motions[i].clip->Length() : 1.0f);
    // StepLayer divides by this, so a length near zero is replaced by 1. Otherwise it is the
    // weighted mean: 2 seconds at weight 0.25 and 1 second at 0.75 make 1.25.
    return length > 1e-4f ? length : 1.0f;
}

// A blend tree raises the events of its heaviest child only, so that similar clips blended
// together do not each sound the same footstep. On equal weights the earlier child wins.
const AnimationClip* Animator::EventClip(const AnimatorState& state) const {
    if (state.blendType == BlendTreeType::None) return state.clip.get();
    BlendWeights(state, weights_);
    size_t heaviest = 0;
    for (size_t i = 1; i < weights_.size(); ++i)
        if (weights_[i] > weights_[heaviest]) heaviest = i;
    return state.motions.empty() ? nullptr : state.motions[heaviest].clip.get();
}

// Writes the state's pose into out and fieldsOut, with channels marking what was really animated.
// A plain state samples its one motion directly; a blend tree sums its children by weight,
// starting from zero.
void Animator::SampleState(const AnimatorState& state, float normalizedTime, std::vector<Pose>& out,
                           std::vector<FieldPose>& fieldsOut) {
    if (state.blendType == BlendTreeType::None) {
        if (state.motions.empty()) {
            // Clearing the mask is enough: the old numbers stay behind, and readers look at
            // channels before using an entry.
            for (Pose& p : out) p.channels = 0;
            for (FieldPose& f : fieldsOut) f.channels = 0;
        } else {
            SampleMotion(state.motions[0], normalizedTime, out, fieldsOut);
        }
        return;
    }
    BlendWeights(state, weights_);
    const std::vector<float>& weights = weights_;  // nothing below weighs again
    for (Pose& p : out) p.channels = 0;
    for (const int b : state.touchedPaths)
        out[static_cast<size_t>(b)] = Pose{Vector3::Zero(), Quaternion{0, 0, 0, 0}, Vector3::Zero(), 0};
    for (FieldPose& f : fieldsOut) f = FieldPose{};
    for (size_t m = 0; m < state.motions.size(); ++m) {
        const float w = weights[m];
        if (w <= 0.0f) continue;
        // Children go into their own scratch arrays because the caller's out is already scratchA_
        // or scratchB_ and is collecting the sum.
        SampleMotion(state.motions[m], normalizedTime, scratchC_, fieldC_);
        // Every binding the tree moves takes its share: the child's value, or rest where the
        // child is silent.
        for (const int index : state.touchedPaths) {
            const size_t b = static_cast<size_t>(index);
            // Filling in rest keeps the shares whole. With rest x = 2 and two children at 0.5
            // each, one at x = 4 and one silent, the sum is 2 + 1 = 3; without rest the silent
            // child would pull the result towards 0.
            const Pose p = Filled(scratchC_[b], bindings_[b].rest);
            Pose& acc = out[b];
            acc.position += p.position * w;
            acc.scale += p.scale * w;
            const Quaternion& ref = bindings_[b].rest.rotation;
            // A quaternion and its negative are the same rotation but cancel when added, so each
            // child is first flipped to the same side as the rest rotation.
            const float sign = Quaternion::Dot(p.rotation, ref) < 0.0f ? -w : w;
            acc.rotation = {acc.rotation.x + p.rotation.x * sign, acc.rotation.y + p.rotation.y * sign,
                            acc.rotation.z + p.rotation.z * sign, acc.rotation.w + p.rotation.w * sign};
            acc.channels |= scratchC_[b].channels;
        }
        for (size_t f = 0; f < fieldsOut.size(); ++f) {
            const FieldPose& rest = fieldBindings_[f].rest;
            for (int c = 0; c < 4; ++c)
                fieldsOut[f].v[c] += w * ((fieldC_[f].channels & (1u << c)) ? fieldC_[f].v[c] : rest.v[c]);
            fieldsOut[f].channels |= fieldC_[f].channels;
        }
    }
    for (const int b : state.touchedPaths) {
        Quaternion& q = out[static_cast<size_t>(b)].rotation;
        // The weighted sum is generally shorter than unit length. If the children cancelled out
        // completely there is no direction left to normalise, hence the identity.
        q = Quaternion::Dot(q, q) > 0 ? q.Normalized() : Quaternion::Identity();
    }
}

// Samples one clip into arrays laid out for the whole controller. The motion's fieldBinding and
// trackBinding run parallel to the clip's field curves and tracks and give the controller-wide
// slot for each. A motion without a clip leaves all channels clear.
void Animator::SampleMotion(const AnimatorMotion& motion, float normalizedTime, std::vector<Pose>& out,
                            std::vector<FieldPose>& fieldsOut) {
    for (Pose& p : out) p.channels = 0;
    for (FieldPose& f : fieldsOut) f.channels = 0;
    if (!motion.clip) return;
    const AnimationClip& clip = *motion.clip;
    const float time = clip.ClipTime(normalizedTime);
    const auto& fieldCurves = clip.FieldCurves();
    for (size_t k = 0; k < fieldCurves.size(); ++k) {
        FieldPose& f = fieldsOut[static_cast<size_t>(motion.fieldBinding[k])];
        f.v[fieldCurves[k].channel] = clip.Curve(fieldCurves[k].curve).Evaluate(time);
        f.channels |= 1u << fieldCurves[k].channel;
    }
    const auto& tracks = clip.Tracks();
    for (size_t k = 0; k < tracks.size(); ++k) {
        const ClipTrack& track = tracks[k];
        const size_t b = static_cast<size_t>(motion.trackBinding[k]);
        const Binding& bind = bindings_[b];
        Pose& p = out[b];
        // The order is position, Euler angles, scale, matching the channel numbers the curves are
        // stored under. Starting from rest means an axis without a curve keeps its rest value.
        float v[kClipChannelCount] = {bind.rest.position.x, bind.rest.position.y, bind.rest.position.z,
                                      bind.restEuler.x,     bind.restEuler.y,     bind.restEuler.z,
                                      bind.rest.scale.x,    bind.rest.scale.y,    bind.rest.scale.z};
        for (uint8_t i = 0; i < track.animatedCount; ++i) {
            const uint8_t c = track.animated[i];
            v[c] = clip.Curve(track.curve[c]).Evaluate(time);
        }
        p.position = {v[0], v[1], v[2]};
        // Without rotation curves the rest quaternion is used as it is, which avoids the rounding
        // of a trip through Euler angles.
        p.rotation = (track.channels & kClipRotation) ? Quaternion::Euler(v[3], v[4], v[5]) : bind.rest.rotation;
        p.scale = {v[6], v[7], v[8]};
        p.channels = track.channels;
    }
}

Animator::Pose Animator::Filled(const Pose& p, const Pose& rest) {
    Pose out = p;
    Mix(out, rest, static_cast<uint16_t>(~p.channels & (kClipPosition | kClipRotation | kClipScale)), 1.0f);
    return out;
}

// Moves the chosen channels of one pose towards another by w. Position and scale go axis by axis,
// while any rotation bit moves the whole rotation. The channels mask of the target is left alone,
// so a caller that merges two poses must set it.
void Animator::Mix(Pose& into, const Pose& to, uint16_t channels, float w) {
    for (int i = 0; i < 3; ++i) {
        if (channels & (1u << i)) into.position[i] = Mathf::LerpUnclamped(into.position[i], to.position[i], w);
        if (channels & (1u << (6 + i))) into.scale[i] = Mathf::LerpUnclamped(into.scale[i], to.scale[i], w);
    }
    // Normalised linear blending: as good as spherical for poses this close, and cheaper.
    if (channels & kClipRotation)
        into.rotation = w >= 1.0f ? to.rotation : Quaternion::Lerp(into.rotation, to.rotation, w);
}

void Animator::EvaluatePose() {
    const size_t count = bindings_.size(), fields = fieldBindings_.size();
    // Each frame starts from rest and not from the last result, so additive layers do not pile up
    // and a channel that nothing animates any more returns to its rest value.
    for (size_t b = 0; b < count; ++b) pose_[b] = bindings_[b].rest;
    for (size_t f = 0; f < fields; ++f) fieldPose_[f] = fieldBindings_[f].rest;
    for (int l = 0; l < LayerCount(); ++l) {
        const LayerRun& run = layers_[static_cast<size_t>(l)];
        const AnimatorLayer& layer = controller_->Layers()[static_cast<size_t>(l)];
        const float weight = l == 0 ? 1.0f : run.weight;
        // A layer without weight is skipped only here: StepLayer has still advanced it and
        // collected its events.
        if (weight <= 0.0f) continue;
        SampleState(layer.states[static_cast<size_t>(run.current)], run.time, scratchA_, fieldA_);
        if (run.next >= 0) {
            // Blend into the next state; a channel only one side animates blends against rest.
            SampleState(layer.states[static_cast<size_t>(run.next)], run.nextTime, scratchB_, fieldB_);
            // With 0.1 of 0.4 seconds elapsed, s is 0.25: three quarters of the outgoing state and
            // one quarter of the incoming one.
            const float s = run.duration > 0 ? std::clamp(run.elapsed / run.duration, 0.0f, 1.0f) : 1.0f;
            for (size_t b = 0; b < count; ++b) {
                const uint16_t touched = scratchA_[b].channels | scratchB_[b].channels;
                if (!touched) continue;
                Pose from = Filled(scratchA_[b], bindings_[b].rest);
                Mix(from, Filled(scratchB_[b], bindings_[b].rest), touched, s);
                // Mix leaves the mask alone, so the union is stored by hand. From here scratchA_
                // holds the finished pose of this layer, blended or not.
                from.channels = touched;
                scratchA_[b] = from;
            }
            for (size_t f = 0; f < fields; ++f) {
                const FieldPose& rest = fieldBindings_[f].rest;
                FieldPose& a = fieldA_[f];
                const FieldPose& b = fieldB_[f];
                for (int c = 0; c < 4; ++c) {
                    // With a rest value of 1, only the incoming state animating the channel to 3,
                    // and s at 0.25, the result is 1.5, so a field eases in from rest.
                    const float from = (a.channels & (1u << c)) ? a.v[c] : rest.v[c];
                    const float to = (b.channels & (1u << c)) ? b.v[c] : rest.v[c];
                    a.v[c] = Mathf::LerpUnclamped(from, to, s);
                }
                a.channels |= b.channels;
            }
        }
        // The lowest layer has only the rest pose beneath it and is applied as an override
        // whatever its blending setting.
        const bool additive = l > 0 && layer.blending == AnimatorLayerBlending::Additive;
        for (size_t b = 0; b < count; ++b) {
            const Pose& p = scratchA_[b];
            if (!p.channels || !layer.affectsPath[b]) continue;
            if (!additive) {
                // Only the animated channels are mixed: at weight 1 they replace what lower layers
                // produced, and the other channels show through.
                Mix(pose_[b], p, p.channels, weight);
                continue;
            }
            // The layer's difference from rest, times its weight, on top of what is below.
            const Pose& rest = bindings_[b].rest;
            // With rest y = 1, a layer value of 1.5 and weight 0.5, a lower result of 3 becomes
            // 3.25.
            for (int i = 0; i < 3; ++i) {
                if (p.channels & (1u << i)) pose_[b].position[i] += (p.position[i] - rest.position[i]) * weight;
                if (p.channels & (1u << (6 + i))) pose_[b].scale[i] += (p.scale[i] - rest.scale[i]) * weight;
            }
            // The inverse of rest times the pose is the turn that leads from rest to the pose.
            // Slerp from the identity scales that turn by the weight, and it is applied in the
            // local space of the rotation below.
            if (p.channels & kClipRotation)
                pose_[b].rotation =
                    (pose_[b].rotation *
                     Quaternion::Slerp(Quaternion::Identity(), rest.rotation.Inverse() * p.rotation, weight))
                        .Normalized();
        }
        for (size_t f = 0; f < fields; ++f) {
            const FieldPose& p = fieldA_[f];
            if (!p.channels || !layer.affectsField[f]) continue;
            for (int c = 0; c < 4; ++c) {
                if (!(p.channels & (1u << c))) continue;
                fieldPose_[f].v[c] = additive ? fieldPose_[f].v[c] + (p.v[c] - fieldBindings_[f].rest.v[c]) * weight
                                              : Mathf::LerpUnclamped(fieldPose_[f].v[c], p.v[c], weight);
            }
        }
    }
}

// One frame in an order that matters: step all layers, use up triggers, evaluate the pose, then
// write it. Events are only queued; AnimationService delivers them after the animators have
// advanced, and any left from an earlier frame are dropped here.
void Animator::Advance(float seconds) {
    pendingEvents_.clear();
    if (!controller_) return;
    if (!bound_) Rebind();
    // A non-finite frame time or speed counts as no time passing, which keeps it out of the
    // layers' running times; the pose is still evaluated and written.
    const float dt = std::isfinite(seconds) && std::isfinite(speed) ? seconds * speed : 0.0f;
    for (int l = 0; l < LayerCount(); ++l) StepLayer(l, dt);
    for (const int p : usedTriggers_) values_[static_cast<size_t>(p)].b = false;
    usedTriggers_.clear();
    EvaluatePose();
    for (size_t b = 0; b < bindings_.size(); ++b) {
        Binding& bind = bindings_[b];
        // Asked again each frame, so a child that appears or is replaced later is picked up; while
        // the handle is alive this is only a cheap check.
        Transform* t = Resolve(bind, b);
        if (!t) continue;
        const Pose& p = pose_[b];
        // Parts outside bind.channels are not written, which leaves them to game code. Comparing
        // first avoids calling the setters for objects that have not moved.
        if ((bind.channels & kClipPosition) && !(t->LocalPosition() == p.position)) t->SetLocalPosition(p.position);
        if ((bind.channels & kClipRotation) && !(t->LocalRotation() == p.rotation)) t->SetLocalRotation(p.rotation);
        if ((bind.channels & kClipScale) && !(t->LocalScale() == p.scale)) t->SetLocalScale(p.scale);
    }
    for (size_t f = 0; f < fieldBindings_.size(); ++f) {
        FieldBinding& bind = fieldBindings_[f];
        Component* c = ResolveField(bind, f);
        if (!c) continue;
        // A null field stands for "enabled". Its value is blended as a float and counts as on from
        // 0.5, and SetEnabled is called only on a change, so enable and disable call-backs do not
        // run each frame.
        if (bind.field) {
            bind.field->setAnimated(c, fieldPose_[f].v, bind.channels);
        } else if (auto* b = static_cast<Behaviour*>(c); b->Enabled() != (fieldPose_[f].v[0] >= 0.5f)) {
            b->SetEnabled(fieldPose_[f].v[0] >= 0.5f);  // may be this animator: nothing below uses it
        }
    }
}
