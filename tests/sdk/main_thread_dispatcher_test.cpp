// The main-thread dispatcher on the main thread: which step runs which queue, batches that
// queue again, a throwing action, refused empty actions and routines queued before it exists.
#include "sdk/tools/main_thread_dispatcher.h"

#include <stdexcept>

#include "platform/core/time.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using VkSDK::Tools::MainThreadDispatcher;

class DispatcherTest : public SdkTest {
protected:
    std::vector<std::string> ran;
    // The frame number is part of each entry, as in "update@2", so one comparison checks both the
    // order and the frame in which an action ran.
    void Record(const std::string& what) { ran.push_back(what + "@" + std::to_string(Time::FrameCount())); }
};

TEST_F(DispatcherTest, ActionsQueuedBeforeTheDispatcherExistsRunAtItsFirstStep) {
    MainThreadDispatcher::executeInUpdate([this] { Record("early"); });
    // No dispatcher exists during these two frames, so the action stays queued. Instance() then
    // creates one, and the third frame drains the queue, hence "early@3".
    world.Step(2);
    EXPECT_TRUE(ran.empty());
    ASSERT_NE(MainThreadDispatcher::Instance(), nullptr);
    EXPECT_EQ(MainThreadDispatcher::Instance(), MainThreadDispatcher::Instance());
    world.Step(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"early@3"}));
}

TEST_F(DispatcherTest, EachQueueRunsInItsOwnStepAndRequeuedActionsWaitForTheNextOne) {
    MainThreadDispatcher::Instance();
    // This uses up frame 1, so the actions queued below are expected from frame 2 on.
    world.Step(1);
    MainThreadDispatcher::executeInLateUpdate([this] { Record("late"); });
    MainThreadDispatcher::executeInUpdate([this] {
        Record("update");
        MainThreadDispatcher::executeInLateUpdate([this] { Record("late from update"); });
        MainThreadDispatcher::executeInUpdate([this] { Record("update from update"); });
    });
    MainThreadDispatcher::executeInFixedUpdate([this] { Record("fixed"); });
    world.Step(1, 0.02f);
    // "late" was queued first but runs after the fixed and update queues. "late from update" still
    // makes frame 2 because the late queue is drained after the update queue, while an action
    // added to the update queue during its own batch has to wait for frame 3.
    EXPECT_EQ(ran, (std::vector<std::string>{"fixed@2", "update@2", "late@2", "late from update@2"}));
    world.Step(1, 0.02f);
    EXPECT_EQ(ran.back(), "update from update@3");
}

TEST_F(DispatcherTest, TheFixedQueueWaitsWhileNoPhysicsStepRuns) {
    MainThreadDispatcher::Instance();
    // With a time scale of zero no physics step comes due, yet frames are still counted. The three
    // idle frames therefore make the later run "fixed@4".
    Time::SetTimeScale(0);
    MainThreadDispatcher::executeInFixedUpdate([this] { Record("fixed"); });
    world.Step(3);
    EXPECT_TRUE(ran.empty());
    Time::SetTimeScale(1);
    world.Step(1, 0.02f);
    EXPECT_EQ(ran, (std::vector<std::string>{"fixed@4"}));
}

TEST_F(DispatcherTest, AThrowingActionIsLoggedAndTheRestOfItsBatchRuns) {
    MainThreadDispatcher::Instance();
    MainThreadDispatcher::executeInUpdate([this] { Record("before"); });
    MainThreadDispatcher::executeInUpdate([] { throw std::runtime_error("broken hand-off"); });
    MainThreadDispatcher::executeInUpdate([this] { Record("after"); });
    world.Step(1);
    // Both neighbours carry frame 1, so the exception neither ended the batch nor pushed its
    // remainder to the next frame.
    EXPECT_EQ(ran, (std::vector<std::string>{"before@1", "after@1"}));
    EXPECT_TRUE(world.Logs().Contains("MainThreadDispatcher: an action threw: broken hand-off"));
}

TEST_F(DispatcherTest, AnEmptyActionIsRefusedAndQueuesNothing) {
    MainThreadDispatcher::Instance();
    MainThreadDispatcher::executeInUpdate(nullptr);
    MainThreadDispatcher::executeInLateUpdate({});
    EXPECT_EQ(world.Logs().Count("the argument 'action' is null"), 2);
    world.Step(1);
    // The refusal happens at queueing time. Had an empty function been stored, calling it in this
    // step would have thrown and been logged.
    EXPECT_EQ(world.Logs().Count("an action threw"), 0);
}

TEST_F(DispatcherTest, ARoutineQueuedBeforeAnyDispatcherIsDroppedAndOneQueuedAfterRunsOnIt) {
    // The counter is passed as a parameter, which is copied into the coroutine frame, rather than
    // captured in the closure. A count of 2 shows that the routine was also resumed after
    // NextFrame.
    auto counting = [](int* runs) -> Routine {
        ++*runs;
        co_await NextFrame();
        ++*runs;
    };
    int early = 0, late = 0;
    // Unlike a queued action, this routine is not kept for later, and the call does not create a
    // dispatcher either. Its body never starts, so `early` is still 0 at the end.
    MainThreadDispatcher::executeCoroutine(counting(&early));
    EXPECT_FALSE(MainThreadDispatcher::Exists());
    MainThreadDispatcher::Instance();
    MainThreadDispatcher::executeCoroutine(counting(&late));
    EXPECT_EQ(late, 0);  // starts at the next frame step, not within the call
    world.Step(3);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(late, 2);
}

TEST_F(DispatcherTest, TheDispatcherSurvivesSceneLoads) {
    world.UseScenes({{"A", R"({"objects": []})"}, {"B", R"({"objects": []})"}});
    world.LoadScene(0);
    // The dispatcher is created while scene 0 is active, so loading scene 1 would remove it if it
    // belonged to the scene.
    MainThreadDispatcher::Instance();
    world.LoadScene(1);
    EXPECT_TRUE(MainThreadDispatcher::Exists());
    MainThreadDispatcher::executeInUpdate([this] { Record("after load"); });
    world.Step(1);
    EXPECT_EQ(ran.size(), 1u);
}

}  // namespace
