// Routines: waits, stopping rules, nesting and delayed calls.
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "tests/support/test_world.h"

namespace {
// Checks how coroutines started on a behaviour advance, stop and are freed while a test world is
// stepped. Runner supplies small routines that write to a shared log around their waits, so a test
// reads from the log which routine got how far and in what order. A routine runs inside
// StartRoutine up to its first wait, then goes on when Step reaches the frame, time or condition
// that ends that wait. The frame lengths given to Step therefore decide the expected counts. Tests
// that destroy the owner look at the world's routine count instead, since the log goes with the
// owner.
class Runner : public Behaviour {
public:
    std::vector<std::string> log;

    Routine Steps() {
        log.push_back("start");
        co_await NextFrame();
        log.push_back("frame " + std::to_string(Time::FrameCount()));
        co_await WaitSeconds(0.5f);
        log.push_back("scaled " + std::to_string(Time::FrameCount()));
    }
    Routine RealWait(float s) {
        co_await WaitRealSeconds(s);
        log.push_back("real");
    }
    // Logs before it waits, so starting it adds one "tick" at once and each later frame adds one
    // more; the size checks below rely on that sum.
    Routine Forever() {
        while (true) {
            log.push_back("tick");
            co_await NextFrame();
        }
    }
    // Has to be started under the name "self" to stop itself. The stop is issued during the first
    // run, while StartRoutine is still executing, so the name must be registered before the body
    // runs. The body carries on to its next wait and ends there.
    Routine StopsItself() {
        log.push_back("a");
        StopRoutine("self");
        co_await NextFrame();
        log.push_back("never");
    }
    Routine Child() {
        co_await WaitSeconds(0.1f);
        log.push_back("child done");
    }
    Routine Parent() {
        log.push_back("parent");
        co_await Child();
        log.push_back("parent resumed");
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("inside");
    }
    // Takes a pointer so that a test can change the condition while the routine is suspended; the
    // bool has to outlive the wait.
    Routine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }
    Routine Physics() {
        co_await WaitPhysicsStep();
        // Records which phase resumed the routine, not just that it was resumed.
        log.push_back(GetWorld()->Time().inFixedStep ? "in step" : "outside step");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    TestWorld t;
    // Declared after t because its initialiser uses the world. The world owns the component, so
    // this pointer dangles once a test has destroyed the owner.
    Runner* r = t.GetWorld().CreateObject("R")->AddComponent<Runner>();
};

TEST_F(RoutineTest, StartRunsToFirstWaitThenResumesByFrameAndScaledTime) {
    r->StartRoutine(r->Steps());
    EXPECT_EQ(r->log, (std::vector<std::string>{"start"}));
    t.Step(1, 0.1f);
    EXPECT_EQ(r->log.back(), "frame 1");
    // The 0.5 s wait begins on frame 1 at 0.1 s and so ends at 0.6 s. Frame 5 is at 0.5 s, still
    // too early, and frame 6 is the first to pass.
    t.Step(4, 0.1f);
    EXPECT_EQ(r->log.size(), 2u);
    t.Step(1, 0.1f);
    EXPECT_EQ(r->log.back(), "scaled 6");
}

TEST_F(RoutineTest, ScaledWaitPausesAtZeroTimeScaleRealWaitDoesNot) {
    r->StartRoutine(r->Steps());
    r->StartRoutine(r->RealWait(0.5f));
    t.Step(1);
    Time::SetTimeScale(0);
    t.Step(60);
    EXPECT_EQ(r->log, (std::vector<std::string>{"start", "frame 1", "real"}));
    Time::SetTimeScale(1);
    t.Step(31);
    // Compares the prefix alone, since the frame number written after it depends on the default
    // step length.
    EXPECT_EQ(r->log.back().rfind("scaled", 0), 0u);
}

TEST_F(RoutineTest, StopByNameByHandleAndOnDeactivationButNotOnDisable) {
    r->StartRoutine(r->Forever(), "loop");
    RoutineHandle h = r->StartRoutine(r->Forever());
    t.Step(1);
    // Two routines, each with one tick from its start and one from the frame, make 4.
    EXPECT_EQ(r->log.size(), 4u);
    r->StopRoutine("loop");
    t.Step(1);
    EXPECT_EQ(r->log.size(), 5u);
    r->SetEnabled(false);
    t.Step(1);
    // A disabled component still gets its tick, unlike one whose object is inactive.
    EXPECT_EQ(r->log.size(), 6u);
    r->StopRoutine(h);
    t.Step(1);
    EXPECT_EQ(r->log.size(), 6u);

    r->SetEnabled(true);
    r->StartRoutine(r->Forever(), "loop");
    r->Owner()->SetActive(false);
    t.Step(2);
    // The seventh line is the tick written by the start itself; the two frames after deactivation
    // add none.
    EXPECT_EQ(r->log.size(), 7u);
    EXPECT_FALSE(r->IsRoutineRunning("loop"));
    EXPECT_FALSE(r->StartRoutine(r->Forever()));  // refused while inactive
}

TEST_F(RoutineTest, DeactivationStopsWhatIsLeftAfterOthersEndedEveryWay) {
    // One ends by itself, one stops itself, one is stopped by handle, one by name: the last
    // one still running must end with the deactivation.
    r->StartRoutine(r->Steps());
    r->StartRoutine(r->StopsItself(), "self");
    RoutineHandle byHandle = r->StartRoutine(r->Forever());
    r->StartRoutine(r->Forever(), "named");
    r->StartRoutine(r->Forever(), "last");
    r->StopRoutine(byHandle);
    r->StopRoutine("named");
    t.Step(60);
    ASSERT_TRUE(r->IsRoutineRunning("last"));
    r->Owner()->SetActive(false);
    EXPECT_FALSE(r->IsRoutineRunning("last"));
    // Taken after the deactivation, so a tick from any routine still alive in the next three
    // frames would show as a difference.
    const size_t lines = r->log.size();
    t.Step(3);
    EXPECT_EQ(r->log.size(), lines);
}

TEST_F(RoutineTest, StopFromInsideTakesEffectAtNextWait) {
    r->StartRoutine(r->StopsItself(), "self");
    t.Step(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"a"}));
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutinesAndTheirNestedChildren) {
    r->StartRoutine(r->Forever());
    r->StartRoutine(r->Parent());  // waiting for its child, which uses the owner when it resumes
    Destroy(r->Owner());
    // Ten frames of 0.05 s give 0.5 s, well past the child's 0.1 s wait, so a child left behind
    // would have had time to resume.
    t.Step(10, 0.05f);
    EXPECT_EQ(t.GetWorld().Routines().Count(), 0u);
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForItsEnd) {
    r->StartRoutine(r->Parent(), "p");
    t.Step(10, 0.05f);
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent", "child done", "parent resumed"}));
}

TEST_F(RoutineTest, StoppingTheParentStopsItsChild) {
    r->StartRoutine(r->Parent(), "p");
    r->StopRoutine("p");
    t.Step(10, 0.05f);
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent"}));
    // The nested child is counted too, so zero shows that its frame went with the parent and is
    // not merely suspended.
    EXPECT_EQ(t.GetWorld().Routines().Count(), 0u);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    r->StartRoutine(r->Throws());
    r->StartRoutine(r->Forever());
    t.Step(3);
    EXPECT_TRUE(t.Logs().Contains("routine ended by an exception: inside"));
    // One tick at the start and three from the frames: the throw on frame 1 did not cost the other
    // routine a turn.
    EXPECT_EQ(r->log.size(), 4u);
}

TEST_F(RoutineTest, ConditionAndPhysicsWaits) {
    bool flag = false;
    r->StartRoutine(r->Until(&flag));
    r->StartRoutine(r->Physics());
    t.Step(2, 0.001f);  // too short for a physics step
    EXPECT_TRUE(r->log.empty());
    flag = true;
    t.Step(1, 0.02f);
    // The condition is already true when this frame begins, yet "in step" comes first: physics
    // waits resume during the fixed step, before conditions are polled.
    EXPECT_EQ(r->log, (std::vector<std::string>{"in step", "until"}));
}

TEST_F(RoutineTest, ConditionThatDestroysItsOwnerEndsTheRoutineSafely) {
    int checks = 0;
    // The lambda captures nothing and takes its data as parameters. Parameters are copied into the
    // coroutine frame, while captures would stay in the temporary lambda object, which is gone
    // after this statement.
    r->StartRoutine([](Runner* self, int* n) -> Routine {
        co_await WaitUntil([self, n] {
            if (++*n == 2) DestroyImmediate(self->Owner());
            return false;
        });
    }(r, &checks));
    // Taken while the component is alive, because r itself cannot be used to ask whether it still
    // exists.
    Handle<Runner> handle(r);
    t.Step(3);
    EXPECT_FALSE(handle);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(t.GetWorld().Routines().Count(), 0u);
}

// Routines that stop, start or destroy each other while the routine phase walks them.
TEST_F(RoutineTest, StopAndStartFromInsideOtherRoutines) {
    // Passed by address because the routine that stops the victim has to start first, to be ahead
    // of it in the pass. It reads the handle after its first wait, by which time the assignment
    // below has filled it.
    RoutineHandle victim;
    std::vector<std::string>& log = r->log;
    r->StartRoutine([](Runner* self, RoutineHandle* v) -> Routine {
        co_await NextFrame();
        self->StopRoutine(*v);  // stopped before its turn in this pass
        self->StartRoutine(self->Forever(), "spawned");
    }(r, &victim));
    victim = r->StartRoutine([](std::vector<std::string>* l) -> Routine {
        while (true) {
            co_await NextFrame();
            l->push_back("victim");
        }
    }(&log));
    t.Step(1);
    // The new routine ran to its first wait when started and resumes from the next frame on.
    EXPECT_EQ(log, (std::vector<std::string>{"tick"}));
    t.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "tick"}));
    EXPECT_FALSE(t.GetWorld().Routines().IsRunning(victim));
}

TEST_F(RoutineTest, OwnerDestroyedFromInsideANestedChildEndsTheWholeChain) {
    // The child destroys the owner while it is itself running and its parent is suspended on it.
    // It must still be able to run on to its next wait, and neither of the two may resume after
    // that.
    auto child = [](Runner* self) -> Routine {
        co_await NextFrame();
        DestroyImmediate(self->Owner());
        co_await NextFrame();
        ADD_FAILURE() << "the child resumed after its owner ended";
    };
    r->StartRoutine([](Runner* self, auto makeChild) -> Routine {
        co_await makeChild(self);
        ADD_FAILURE() << "the parent resumed after its owner ended";
    }(r, child));
    Handle<Runner> handle(r);
    t.Step(3);
    EXPECT_FALSE(handle);
    EXPECT_EQ(t.GetWorld().Routines().Count(), 0u);
}

// Uses no fixture, because the world has to end inside the test body for the live count to be
// compared afterwards.
TEST(RoutineTeardownTest, WorldEndsWithRoutinesSuspendedAtEveryKindOfWait) {
    size_t baseline = ObjectRegistry::LiveCount();
    {
        TestWorld t;
        auto* r = t.GetWorld().CreateObject("R")->AddComponent<Runner>();
        bool never = false;
        r->StartRoutine(r->Parent());
        r->StartRoutine(r->Until(&never));
        r->StartRoutine(r->Physics());
        r->StartRoutine(r->RealWait(100));
        r->Invoke(
            "later", [] {}, 100);
        t.Step(1);
        // Six entries should be pending: the parent, its nested child, the three other waits and
        // the delayed call. More than five means that none of them is missing.
        EXPECT_GT(t.GetWorld().Routines().Count(), 5u);
    }
    // The leak checker of the sanitizer build sees any coroutine frame left behind.
    EXPECT_EQ(ObjectRegistry::LiveCount(), baseline);
}

TEST_F(RoutineTest, InvokeAndCancelInvoke) {
    int calls = 0;
    r->Invoke(
        "once", [&] { ++calls; }, 0.5f);
    r->InvokeRepeating(
        "rep", [&] { calls += 10; }, 0.0f, 0.25f);
    EXPECT_TRUE(r->IsInvoking("once"));
    // Frames of 1/16 s: the repeating call runs on frames 1, 5 and 9, the single one on frame 8.
    t.StepSeconds(0.625f, 0.0625f);
    EXPECT_EQ(calls, 1 + 10 * 3);
    r->CancelInvoke("rep");
    // Sixteen more frames cover frame 13, where the next repeat would have been due, so an
    // uncancelled call would raise the total above 31.
    t.StepSeconds(1.0f, 0.0625f);
    EXPECT_EQ(calls, 31);
    EXPECT_FALSE(r->IsInvoking("once"));
}
}  // namespace
