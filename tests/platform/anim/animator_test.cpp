// Animator: triggers, exit times, blends, layers, unknown names and the pose written to the
// figure's children. The figure's controller and clips are fixture resources.
#include <gtest/gtest.h>

#include "platform/anim/animation_service.h"
#include "platform/anim/animator.h"
#include "platform/anim/register_anim.h"
#include "platform/content/resources.h"
#include "tests/support/test_world.h"

namespace {
// Drives an Animator from outside and checks state names, flags, log lines and the transforms of
// child objects. Animators come from two places: SpawnFigure builds this scene text, whose
// controller is loaded by resource path, and WithController parses a controller written inside the
// test. A test sets parameters or plays a state, steps the world so that the animator updates, and
// only then reads the pose. The rest positions given here matter, since they are what a channel
// without a curve must still show.
const char* kFigure = R"({
  "name": "Soldier",
  "components": [ { "type": "Animator", "controller": "Anim/Figure" } ],
  "children": [
    { "name": "Body", "position": [0, 1, 0], "children": [ { "name": "ArmL", "position": [-0.5, 0.5, 0] } ] },
    { "name": "LegL", "position": [-0.2, 0.5, 0] } ] })";

constexpr float kFrame = 1.0f / 60.0f;

class AnimatorTest : public ::testing::Test {
protected:
    // The assets path is set and the cache emptied before anything is spawned, so the controller
    // is loaded from the fixtures and not taken from what an earlier test left behind.
    // Registration also comes first because kFigure names its component by the text "Animator".
    void SetUp() override {
        t.Device().assetsPath = ANIM_FIXTURES;
        Resources::ClearCache();
        RegisterAnimComponents();
        // The world is a member of the fixture and so is new for each test, which is why the
        // service is added here and not once for the suite.
        t.GetWorld().AddService(std::make_unique<AnimationService>());
    }
    void TearDown() override { Resources::ClearCache(); }
    // Also stores the spawned object in figure, which Child reads, so this must succeed before
    // Child is used. Returns null when the spawn fails.
    Animator* SpawnFigure() {
        figure = t.Spawn(kFigure);
        return figure ? figure->GetComponent<Animator>() : nullptr;
    }
    // An animator on a bare object running a controller given as JSON text.
    Animator* WithController(const std::string& json) {
        SceneObject* o = t.GetWorld().CreateObject("Rig");
        // The child exists before the animator gets its controller, and its name is the path
        // "Part" that the curves in the inline controllers use.
        t.GetWorld().CreateObject("Part", o->GetTransform());
        auto* a = o->AddComponent<Animator>();
        a->SetController(AnimatorController::Parse(json, "test.controller"));
        return a;
    }
    // The path starts below the figure's root, so the arm is "Body/ArmL". There is no null check
    // on figure: a test built on WithController must search from its own animator's transform
    // instead.
    Transform* Child(const char* path) { return figure->GetTransform()->Find(path); }
    TestWorld t;
    SceneObject* figure = nullptr;
};

TEST_F(AnimatorTest, LoadsItsControllerAndPosesTheFigure) {
    Animator* a = SpawnFigure();
    ASSERT_TRUE(a && a->Controller());
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_EQ(a->CurrentClipName(), "Idle");
    a->SetFloat("Speed", 1);
    t.Step(1);
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_EQ(a->GetNextAnimatorStateInfo().name, "Walk");
    // The blend to Walk is still running after one step; 0.3 s more is enough for it to end and
    // for Walk to become the current state.
    t.StepSeconds(0.3f);
    EXPECT_EQ(a->CurrentStateName(), "Walk");
    // Half-way through a walk cycle the leg swings forward: -30 -> 30 degrees.
    a->Play("Walk", -1, 0.5f);
    // The tiny step makes the animator write its pose while moving the clip on by almost nothing,
    // so the leg is read practically at normalized time 0.5.
    t.Step(1, 0.0001f);
    // DeltaAngle gives the signed shortest turn from 0, so the check does not depend on how the
    // Euler angle wraps: 330 would count as -30.
    EXPECT_NEAR(Mathf::DeltaAngle(0, Child("LegL")->LocalEulerAngles().x), 30.0f, 0.5f);
    EXPECT_NEAR(Child("Body")->LocalPosition().y, 1.0f, 0.01f);
    EXPECT_NEAR(Child("LegL")->LocalPosition().x, -0.2f, 1e-6f) << "channels no clip animates keep their value";
}

TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsConsumed) {
    Animator* a = SpawnFigure();
    a->SetTrigger("Fire");
    EXPECT_TRUE(a->GetTrigger("Fire"));
    t.Step(1);
    EXPECT_EQ(a->CurrentStateName(), "Shoot");
    // The state and its clip have different names here, unlike Idle, so this tells the two getters
    // apart.
    EXPECT_EQ(a->CurrentClipName(), "FireRifle");
    EXPECT_FALSE(a->GetTrigger("Fire"));
    t.Step(1, kFrame);
    EXPECT_NEAR(Mathf::DeltaAngle(0, Child("Body/ArmL")->LocalEulerAngles().x), -90.0f, 0.01f);
    // ExitTimeTransitions finds Shoot running at 0.25 s and over by 0.55 s, so 0.6 s is enough to
    // be back in Idle.
    t.StepSeconds(0.6f);
    EXPECT_EQ(a->CurrentStateName(), "Idle") << "back after the exit time";
    t.StepSeconds(1.0f);
    EXPECT_EQ(a->CurrentStateName(), "Idle") << "the consumed trigger does not fire again";
    EXPECT_NEAR(Mathf::DeltaAngle(0, Child("Body/ArmL")->LocalEulerAngles().x), 0.0f, 0.01f);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionTestsIt) {
    Animator* a = SpawnFigure();
    a->SetFloat("Speed", 1);
    t.StepSeconds(0.5f);
    // The rest of the test means nothing unless the animator is in Walk, the state that does not
    // test Fire, so a failure stops it here.
    ASSERT_EQ(a->CurrentStateName(), "Walk");
    a->SetTrigger("Fire");  // Walk has no transition on Fire
    t.StepSeconds(0.5f);
    EXPECT_TRUE(a->GetTrigger("Fire"));
    // Dropping Speed leads back to Idle, which does test Fire. The trigger set half a second
    // earlier must survive the blend and is cleared only when it starts the move to Shoot.
    a->SetFloat("Speed", 0);
    t.StepSeconds(0.5f);  // Walk -> Idle blend, then Idle -> Shoot on the waiting trigger
    EXPECT_EQ(a->CurrentStateName(), "Shoot");
    EXPECT_FALSE(a->GetTrigger("Fire"));
}

TEST_F(AnimatorTest, ExitTimeTransitions) {
    Animator* a = SpawnFigure();
    a->Play("Shoot");
    t.StepSeconds(0.25f, 0.05f);
    EXPECT_EQ(a->CurrentStateName(), "Shoot");
    // Five steps of 0.05 s make 0.25 s, and a normalized time of 0.5 there means that Shoot is 0.5
    // s long. The next 0.3 s brings the total to 0.55 s, past its end.
    EXPECT_NEAR(a->NormalizedTime(), 0.5f, 0.01f);
    t.StepSeconds(0.3f, 0.05f);
    EXPECT_EQ(a->CurrentStateName(), "Idle");

    // On a looping state an exit time below 1 comes round once per loop.
    Animator* loop = WithController(R"({
      "parameters": [ { "name": "Go", "type": "bool" } ],
      "states": [
        { "name": "A", "clip": { "loop": true, "length": 1, "curves": [ { "path": "Part", "property": "localPosition.x", "keys": [[0, 0], [1, 1]] } ] },
          "transitions": [ { "to": "B", "hasExitTime": true, "exitTime": 0.5, "duration": 0,
                             "conditions": [ { "parameter": "Go", "mode": "If" } ] } ] },
        { "name": "B" } ] })");
    // The clip is 1 s long, so its exit point comes at 0.5 s, 1.5 s and so on. This run ends at
    // 0.7 s with Go still false; the next ends at 1.3 s, between two exit points; the last ends at
    // 1.6 s, after 1.5 s, and with a duration of 0 the move to B is complete at once.
    t.StepSeconds(0.7f, 0.05f);
    loop->SetBool("Go", true);
    t.StepSeconds(0.6f, 0.05f);
    EXPECT_EQ(loop->CurrentStateName(), "A") << "0.5 was passed before Go was set";
    t.StepSeconds(0.3f, 0.05f);
    EXPECT_EQ(loop->CurrentStateName(), "B");
}

TEST_F(AnimatorTest, CrossFadeBlendsThePoseAtTheMidpoint) {
    Animator* a = WithController(R"({
      "states": [
        { "name": "Low", "clip": { "curves": [
            { "path": "Part", "property": "localPosition.x", "keys": [[0, 0]] },
            { "path": "Part", "property": "localRotation.z", "keys": [[0, 0]] } ] } },
        { "name": "High", "clip": { "curves": [
            { "path": "Part", "property": "localPosition.x", "keys": [[0, 2]] },
            { "path": "Part", "property": "localRotation.z", "keys": [[0, 90]] },
            { "path": "Part", "property": "localScale.y", "keys": [[0, 3]] } ] } } ] })");
    Transform* part = a->GetTransform()->Find("Part");
    // No default state is named, so the animator starts in Low, the first one. This step puts it
    // there before the fade begins.
    t.Step(1);
    a->CrossFade("High", 1.0f);
    // Half of the 1 s fade gives both states equal weight: position 0 and 2 make 1, rotation 0 and
    // 90 make 45, and scale goes from its rest value 1 towards 3, which makes 2. Each curve has
    // one key and so holds its value, leaving the fade as the only thing that moves.
    t.StepSeconds(0.5f, 0.05f);
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_NEAR(part->LocalPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(part->LocalEulerAngles().z, 45.0f, 0.01f);
    EXPECT_NEAR(part->LocalScale().y, 2.0f, 1e-4f) << "a channel only the destination animates blends from rest";
    t.StepSeconds(0.6f, 0.05f);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_EQ(a->CurrentStateName(), "High");
    EXPECT_NEAR(part->LocalPosition().x, 2.0f, 1e-5f);
    // Play switches without a fade. Low has no scale curve, so the 3 written by High must not stay
    // on the child.
    a->Play("Low");
    t.Step(1);
    EXPECT_NEAR(part->LocalScale().y, 1.0f, 1e-6f) << "back to rest once no state animates it";
}

TEST_F(AnimatorTest, UpperLayerOverridesByItsWeight) {
    Animator* a = WithController(R"({
      "layers": [
        { "name": "Base", "states": [ { "name": "Stand", "clip": { "curves": [
            { "path": "Part", "property": "localPosition.x", "keys": [[0, 1]] },
            { "path": "Part", "property": "localPosition.y", "keys": [[0, 5]] } ] } } ] },
        { "name": "Aim", "weight": 0.5, "states": [ { "name": "Raise", "clip": { "curves": [
            { "path": "Part", "property": "localPosition.x", "keys": [[0, 3]] } ] } } ] } ] })");
    Transform* part = a->GetTransform()->Find("Part");
    t.Step(1);
    // The upper layer moves the result from the base value towards its own by its weight: 1 + (3 -
    // 1) * 0.5 = 2. It has no curve for y, so the base layer's 5 passes through unchanged.
    EXPECT_NEAR(part->LocalPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(part->LocalPosition().y, 5.0f, 1e-5f);
    a->SetLayerWeight(1, 1.0f);
    t.Step(1);
    EXPECT_NEAR(part->LocalPosition().x, 3.0f, 1e-5f);
    EXPECT_EQ(a->CurrentStateName(1), "Raise");
}

TEST_F(AnimatorTest, AnyStateTransitionAndSpeeds) {
    Animator* a = SpawnFigure();
    a->SetBool("Dead", true);
    t.Step(1);
    EXPECT_EQ(a->CurrentStateName(), "Die");
    // A bool is not consumed as a trigger is, so the condition for Die holds throughout this half
    // second. A restart would pull the normalized time back towards 0.
    t.StepSeconds(0.5f);
    EXPECT_EQ(a->CurrentStateName(), "Die") << "no restart: canTransitionToSelf is false";
    EXPECT_NEAR(a->NormalizedTime(), 0.5f, 0.02f);
    a->speed = 2;
    // At speed 2, 0.25 s counts as 0.5 s of the clip, which takes the normalized time from 0.5 to
    // 1.
    t.StepSeconds(0.25f);
    EXPECT_NEAR(a->NormalizedTime(), 1.0f, 0.04f);
    EXPECT_NEAR(Child("Body")->LocalEulerAngles().z, 90.0f, 0.5f);
    a->speed = 1;
    t.GetWorld().Time().timeScale = 0;
    const float frozen = a->NormalizedTime();
    t.Step(10);
    // Exact equality is meant: with a time scale of 0 not even a rounding step may be added.
    EXPECT_EQ(a->NormalizedTime(), frozen);
    a->unscaledTime = true;
    t.StepSeconds(0.5f);
    // Unscaled time runs on although the time scale is still 0. The value goes from about 1 to
    // about 1.5, so normalized time is not held at 1 when the clip has ended.
    EXPECT_NEAR(a->NormalizedTime(), frozen + 0.5f, 0.02f);
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndIgnored) {
    Animator* a = SpawnFigure();
    a->SetFloat("Nope", 1);
    a->SetFloat("Nope", 2);
    EXPECT_EQ(a->GetFloat("Nope"), 0.0f);
    a->Play("Nowhere");
    // Play and CrossFade report an unknown state through the same message, and the two calls
    // together may log it only once.
    a->CrossFade("Nowhere", 0.3f);
    a->SetFloat("Fire", 1);  // a trigger, not a float
    a->SetFloat("Fire", 1);
    // A value that is not a number is refused and the old one kept, so Speed still reads 0 and the
    // animator stays in Idle.
    a->SetFloat("Speed", std::nanf(""));
    t.Step(2);
    EXPECT_EQ(t.Logs().Count("no parameter 'Nope'"), 1);
    EXPECT_EQ(t.Logs().Count("no state 'Nowhere'"), 1);
    EXPECT_EQ(t.Logs().Count("'Fire' is a trigger, not a float"), 1);
    EXPECT_EQ(t.Logs().Count("not finite"), 1);
    EXPECT_EQ(a->GetFloat("Speed"), 0.0f);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ChildrenAreFoundAgainWhenReplaced) {
    Animator* a = SpawnFigure();
    // Starting at normalized time 1 gives the end pose at once, without playing through the fall.
    a->Play("Die", -1, 1.0f);
    t.Step(1);
    EXPECT_NEAR(Child("Body")->LocalEulerAngles().z, 90.0f, 0.5f);
    DestroyImmediate(Child("LegL")->Owner());
    t.Step(40);  // the walk clip's leg is gone: logged, skipped, no crash
    EXPECT_TRUE(t.Logs().Contains("no child 'LegL'"));
    // The new leg has the same name and parent as the destroyed one, so the clip's path leads to
    // it although it is another object.
    SceneObject* leg = t.GetWorld().CreateObject("LegL", figure->GetTransform());
    a->Play("Walk", -1, 0.5f);
    // The animator gets 31 frames to find the new leg, but they add up to only 0.0031 s, so the
    // walk is still about half-way and the leg near 30 degrees.
    t.Step(31, 0.0001f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, leg->GetTransform()->LocalEulerAngles().x), 30.0f, 0.5f);
}

// Records the animation events it gets; may switch its animator off on the first one.
class EventProbe : public Behaviour, public AnimationEventReceiver {
public:
    std::vector<std::string> heard;
    bool disableOnFirst = false;
    void OnAnimationEvent(const AnimationEvent& e) override {
        heard.push_back(e.functionName + ":" + std::to_string(e.intParameter));
        // Switching off happens inside the callback, while the animator is still handing out
        // events. The animator must be on the same object as the probe.
        if (disableOnFirst) GetComponent<Animator>()->SetEnabled(false);
    }
};

TEST_F(AnimatorTest, ClipEventsReachReceiversOncePerPass) {
    // The third event lies at 3 s in a clip of 1 s, so it is logged and never heard. The other two
    // differ in their number, which lets the test check their order.
    const char* controller = R"({ "states": [
        { "name": "Reload", "clip": { "loop": true, "length": 1,
            "curves": [ { "path": "Part", "property": "localPosition.x", "keys": [[0, 0], [1, 1]] } ],
            "events": [ { "time": 0.25, "function": "PlaySound", "int": 1 },
                        { "time": 0.75, "function": "PlaySound", "int": 2 },
                        { "time": 3, "function": "Late" } ] } } ] })";
    Animator* a = WithController(controller);
    auto* probe = a->Owner()->AddComponent<EventProbe>();
    // Two and a half passes cross 0.25, 0.75, 1.25, 1.75 and 2.25 s, which gives the five entries
    // expected below, ending with the first event of the third pass.
    t.StepSeconds(2.5f, 0.05f);
    EXPECT_EQ(probe->heard,
              (std::vector<std::string>{"PlaySound:1", "PlaySound:2", "PlaySound:1", "PlaySound:2", "PlaySound:1"}));
    EXPECT_TRUE(t.Logs().Contains("time must lie in"));

    Animator* b = WithController(controller);
    auto* quitter = b->Owner()->AddComponent<EventProbe>();
    quitter->disableOnFirst = true;
    b->speed = 20;  // both events of a pass come in one frame
    // One step of 0.05 s at speed 20 covers 1 s of the clip, so 0.25 and 0.75 are both crossed in
    // this frame and the second event is already due when the first one disables the animator.
    t.Step(1, 0.05f);
    EXPECT_EQ(quitter->heard.size(), 1u) << "the rest is dropped once the animator is off";
    EXPECT_FALSE(b->Enabled());
    t.Step(3, 0.05f);
    EXPECT_EQ(quitter->heard.size(), 1u);
}

TEST_F(AnimatorTest, BadControllersAreLoggedAndLeftOut) {
    struct Case {
        const char* json;
        const char* logged;
        bool loads;
    };
    const Case cases[] = {
        {R"({"states": []})", "no usable state", false},
        {R"([1, 2])", "must be an object", false},
        {R"({"states": [ {"name": "A", "transitions": [ {"to": "Z", "hasExitTime": true} ]} ]})", "no state named 'Z'",
         true},
        {R"({"states": [ {"name": "A", "transitions": [ {"to": "A", "conditions": [ {"parameter": "P", "mode": "If"} ]} ]} ]})",
         "no parameter named 'P'", true},
        {R"({"parameters": [ {"name": "B", "type": "bool"} ],
             "states": [ {"name": "A", "transitions": [ {"to": "A", "conditions": [ {"parameter": "B", "mode": "Greater"} ]} ]} ]})",
         "does not fit the type", true},
        {R"({"states": [ {"name": "A", "transitions": [ {"to": "A"} ]} ]})", "needs an exit time", true},
        {R"({"parameters": [ {"name": "X", "type": "vector"} ], "states": [ {"name": "A"} ]})", "unknown type 'vector'",
         true},
        {R"({"states": [ {"name": "A", "clip": {"curves": [ {"path": "P", "property": "color.r", "keys": [[0, 1]]} ]}} ]})",
         "unknown property 'color.r'", true},
        {R"({"states": [ {"name": "A", "clip": "Anim/Missing"} ]})", "could not be loaded", true},
        {R"({"states": [ {"name": "A"}, {"name": "A"} ], "defaultState": "Q"})", "second state named 'A'", true},
        // A misspelt member of the root, with or without a list of layers.
        {R"({"states": [ {"name": "A"} ], "defaultStat": "A"})",
         "bad.controller: $.defaultStat: unknown key of a controller; ignored", true},
        {R"({"layers": [ {"states": [ {"name": "A"} ]} ], "states": []})", "bad.controller: $.states: unknown key",
         true},
        {R"({"states": [ {"name": "A"} ]} )"
         "\n"
         R"(})",
         "bad.controller: not valid JSON (line 2, column 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Without this, a message from an earlier case could satisfy the check of a later one.
        t.Logs().Clear();
        auto controller = AnimatorController::Parse(std::string(c.json), "bad.controller");
        EXPECT_EQ(controller != nullptr, c.loads);
        EXPECT_TRUE(t.Logs().Contains(c.logged));
        if (controller) {
            // A transition that names a missing state or parameter, or has neither condition nor
            // exit time, must be dropped and not kept half valid. Layer 0 exists even when the
            // text lists states directly at its root.
            EXPECT_EQ(controller->Layers()[0].states[0].transitions.size(), 0u);
        }
    }
    SceneObject* o =
        t.Spawn(R"({ "name": "Lost", "components": [ { "type": "Animator", "controller": "Anim/Nothing" } ] })");
    // The component is still created when its controller cannot be loaded. Setting triggers,
    // stepping and asking for the state must then work without a controller, and the state name is
    // empty.
    Animator* a = o->GetComponent<Animator>();
    EXPECT_FALSE(a->Controller());
    a->SetTrigger("Fire");
    t.Step(2);
    EXPECT_EQ(a->CurrentStateName(), "");
}
}  // namespace
