// The main-thread dispatcher under several posting threads while the main thread steps frames:
// every action runs exactly once, on the main thread, and each thread's actions in its order.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "sdk/sdk_process_state.h"
#include "sdk/tools/main_thread_dispatcher.h"
#include "tests/support/test_world.h"

namespace {

using VkSDK::Tools::MainThreadDispatcher;

// Posts actions from several threads while the test's own thread steps a TestWorld, then joins the
// posters, steps two more frames and checks what ran. The counters and vectors that the actions
// change are plain, not atomic, so the tests rest on actions running on the stepping thread. The
// first test checks thread, count and order on the update queue; the second checks only the totals
// when the update, late update and fixed update queues are fed together.
TEST(DispatcherThreadsTest, ActionsFromSeveralThreadsAllRunOnceOnTheMainThreadInPostingOrder) {
    ResetSdkProcessState();
    TestWorld world;
    MainThreadDispatcher::Instance();
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Touched on the main thread only (by the actions); the posting threads never read them.
    std::vector<std::vector<int>> seen(kThreads);
    int offMain = 0;
    std::atomic<int> started{0};

    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            started.fetch_add(1);
            for (int i = 0; i < kPerThread; ++i) {
                MainThreadDispatcher::executeInUpdate([&seen, &offMain, mainThread, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    seen[t].push_back(i);
                });
            }
        });
    }
    while (started.load() < kThreads) std::this_thread::yield();
    for (int frame = 0; frame < 200; ++frame) world.Step(1);
    for (auto& p : posters) p.join();
    // After the joins nothing more can be posted, so these frames pick up whatever arrived after
    // the last of the 200 frames.
    world.Step(2);

    EXPECT_EQ(offMain, 0);
    for (int t = 0; t < kThreads; ++t) {
        // The size is asserted before the loop below indexes seen[t]; a failed ASSERT leaves the
        // test, so a short vector is never read past its end.
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread)) << "thread " << t;
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST(DispatcherThreadsTest, TheThreeQueuesTakeActionsFromManyThreadsAtOnce) {
    ResetSdkProcessState();
    TestWorld world;
    MainThreadDispatcher::Instance();
    int update = 0, late = 0, fixed = 0;  // main thread only
    std::vector<std::thread> posters;
    for (int t = 0; t < 3; ++t) {
        posters.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                MainThreadDispatcher::executeInUpdate([&update] { ++update; });
                MainThreadDispatcher::executeInLateUpdate([&late] { ++late; });
                MainThreadDispatcher::executeInFixedUpdate([&fixed] { ++fixed; });
            }
        });
    }
    for (int frame = 0; frame < 50; ++frame) world.Step(1, 0.02f);
    for (auto& p : posters) p.join();
    world.Step(2, 0.02f);
    // Three threads post 500 actions to each queue: 3 * 500 = 1500.
    EXPECT_EQ(update, 1500);
    EXPECT_EQ(late, 1500);
    EXPECT_EQ(fixed, 1500);
}

}  // namespace
