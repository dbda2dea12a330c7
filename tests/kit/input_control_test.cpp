// InputControl: the "MOVE" handler's walk time and sprint flag, and the "ROTATE" axes.
#include "tests/kit/kit_fixture.h"

namespace {

// Feeds MOVE and ROTATE events to an InputControl on an otherwise bare object and reads back the
// walk time, sprint flag and axes. The constructor steps once so that the component has started
// and published its instance before a test raises an event. Move raises the event first and steps
// afterwards.
class InputControlTest : public KitTest {
protected:
    InputControlTest() {
        SceneObject* o = world.GetWorld().CreateObject("FPS Player");
        input = o->AddComponent<InputControl>();
        world.Step();
    }
    // Frames of 1/64 s, which add up exactly.
    void Move(Vector3 v) {
        EventManagement::PlayEvent(EventName::MOVE, std::string(), v);
        world.Step(1, 1.0f / 64.0f);
    }
    InputControl* input = nullptr;
};

TEST_F(InputControlTest, SprintStartsOnTheEventThatReachesTwoSecondsOfStick) {
    ASSERT_EQ(InputControl::instance, input);
    // Makes 1/64 s the current frame length before the first event, so that 127 events add up to
    // exactly 127/64 s.
    world.Step(1, 1.0f / 64.0f);
    // The 128th event brings the walk time to 2.0.
    for (int i = 0; i < 127; ++i) Move({0, 1, 0});
    EXPECT_FALSE(input->sprintHold);
    EXPECT_FLOAT_EQ(input->walkTime, 127.0f / 64.0f);
    Move({0, 1, 0});
    EXPECT_TRUE(input->sprintHold);
    EXPECT_EQ(input->moveY, 1.0f);
}

TEST_F(InputControlTest, ReleasingTheStickOrHoldingFireRestartsTheWalkTime) {
    for (int i = 0; i < 150; ++i) Move({0.5f, 1, 0});
    ASSERT_TRUE(input->sprintHold);
    Move({0, 0, 0});
    // The restart leaves one frame's time, not zero.
    EXPECT_FLOAT_EQ(input->walkTime, 1.0f / 64.0f);
    EXPECT_FALSE(input->sprintHold);
    input->fireHold = true;
    // 300 events last about 4.7 s, well past the two seconds, yet each one restarts the time while
    // fire is held.
    for (int i = 0; i < 300; ++i) Move({0, 1, 0});
    EXPECT_FLOAT_EQ(input->walkTime, 1.0f / 64.0f);
    EXPECT_FALSE(input->sprintHold);
}

TEST_F(InputControlTest, LookAxesKeepTheirValuesUntilTheNextEvent) {
    EventManagement::PlayEvent(EventName::ROTATE, std::string(), Vector3{0.3f, -0.2f, 0});
    world.Step(5);
    EXPECT_FLOAT_EQ(input->lookX, 0.3f);
    EXPECT_FLOAT_EQ(input->lookY, -0.2f);
}

TEST_F(InputControlTest, TheInstanceIsClearedWhenItsComponentEnds) {
    world.GetWorld().Destroy(input->Owner());
    world.Step();
    // No expectation follows the event below: a handler left on the bus would run on a destroyed
    // component.
    EXPECT_EQ(InputControl::instance, nullptr);
    // The bus no longer reaches it either.
    EventManagement::PlayEvent(EventName::MOVE, std::string(), Vector3{0, 1, 0});
}

}  // namespace
