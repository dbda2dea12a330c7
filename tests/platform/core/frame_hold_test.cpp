// The frame hold: while a service holds the game frames, the world's tick keeps real time and
// runs no game frame; the game goes on where it stood once every holder has let go.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine_service.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "tests/support/test_world.h"

namespace {

class Holder : public EngineService {
public:
    const char* ServiceName() const override { return "holder"; }
    bool HoldsGameFrames() const override { return holding; }
    void OnHeldFrame(World&, double realSeconds) override { held.push_back(realSeconds); }
    void OnBeforeUpdate(World&) override { ++gameFrames; }
    bool holding = false;
    std::vector<double> held;
    int gameFrames = 0;
};

struct Counter : Behaviour {
    void Update() override { ++updates; }
    int updates = 0;
};

struct HoldCase {
    const char* label;
    bool firstHolds;
    bool secondHolds;
    bool gameFrameRuns;
};

TEST(FrameHoldTest, AnyHolderStopsTheGameFrameAndRealTimeGoesOn) {
    for (const HoldCase& c :
         {HoldCase{"nobody holds", false, false, true}, HoldCase{"one holds", true, false, false},
          HoldCase{"the other holds", false, true, false}, HoldCase{"both hold", true, true, false}}) {
        SCOPED_TRACE(c.label);
        TestWorld t;
        World& w = t.GetWorld();
        auto* first = static_cast<Holder*>(w.AddService(std::make_unique<Holder>()));
        auto* second = static_cast<Holder*>(w.AddService(std::make_unique<Holder>()));
        auto* counter = w.CreateObject("counter")->AddComponent<Counter>();
        t.Step();
        const int updates = counter->updates;
        const double real = w.Time().realtime;
        const float gameTime = w.Time().time;
        const int64_t frames = w.Time().frameCount;
        first->holding = c.firstHolds;
        second->holding = c.secondHolds;
        EXPECT_EQ(w.GameFramesHeld(), !c.gameFrameRuns);
        EXPECT_EQ(w.Tick(0.25f, 0.5), c.gameFrameRuns);
        EXPECT_DOUBLE_EQ(w.Time().realtime - real, 0.5);
        EXPECT_EQ(counter->updates - updates, c.gameFrameRuns ? 1 : 0);
        EXPECT_EQ(w.Time().frameCount - frames, c.gameFrameRuns ? 1 : 0);
        EXPECT_FLOAT_EQ(w.Time().time - gameTime, c.gameFrameRuns ? 0.25f : 0.0f);
        // Only a service that holds runs the held frame, with the turn's real seconds.
        EXPECT_EQ(first->held, c.firstHolds ? std::vector<double>{0.5} : std::vector<double>{});
        EXPECT_EQ(second->held, c.secondHolds ? std::vector<double>{0.5} : std::vector<double>{});
    }
}

TEST(FrameHoldTest, AfterTheHoldTheGameResumesWithItsTimeScaleAndRealTimeWaitsSeeTheHeldTime) {
    TestWorld t;
    World& w = t.GetWorld();
    auto* holder = static_cast<Holder*>(w.AddService(std::make_unique<Holder>()));
    Time::SetTimeScale(0.5f);
    bool waited = false;
    w.Routines().Start(
        nullptr,
        [](bool& done) -> Routine {
            co_await WaitRealSeconds(1.0f);
            done = true;
        }(waited),
        "wait");
    holder->holding = true;
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(w.Tick(0.25f, 0.25));
    EXPECT_FALSE(waited);  // nothing of the game runs while held, not even its routines
    EXPECT_EQ(holder->gameFrames, 0);
    holder->holding = false;
    EXPECT_TRUE(w.Tick(0.25f, 0.25));
    EXPECT_TRUE(waited);  // 1.75 s of real time have passed
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.125f);
    EXPECT_EQ(holder->gameFrames, 1);
}

}  // namespace
