// Keys, mouse buttons, the back key, named axes, typed text and the neutral facade.
#include "tests/platform/input/input_fixture.h"

namespace {

using KeysTest = InputFixture;

// Drives scripted keys, mouse buttons, pointer moves, text and platform events through the input
// service and reads them back with the static Input and Cursor calls. A fixture test queues events
// on `script`, calls world.Step(1) to turn them into one frame of input, then checks the getters,
// so a check placed before the step still sees the previous frame. Text input and cursor requests
// are the exception, since they act at once without a step. The two InputFacade tests build their
// own world, to run the same calls with no service, no current world or no source.
struct Edges {
    bool held, down, up;
};
// Reads the state of the last stepped frame, so call it after Step.
Edges KeyEdges(KeyCode k) { return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)}; }
Edges ButtonEdges(int b) {
    return {Input::GetMouseButton(b), Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b)};
}
// The frame number goes into each message because the caller loops over a table. EXPECT rather
// than ASSERT lets one bad frame report all three flags.
void ExpectEdges(Edges got, Edges want, int frame) {
    EXPECT_EQ(got.held, want.held) << "held, frame " << frame;
    EXPECT_EQ(got.down, want.down) << "down, frame " << frame;
    EXPECT_EQ(got.up, want.up) << "up, frame " << frame;
}

TEST_F(KeysTest, KeyAndButtonEdgesAcrossFrames) {
    // frame 0 press, 1-2 held (with an auto-repeat in 2), 3 release, 4 nothing, 5 press and
    // release inside one frame, 6 its release.
    const Edges want[] = {{true, true, false},   {true, false, false}, {true, false, false}, {false, false, true},
                          {false, false, false}, {true, true, false},  {false, false, true}};
    // Key and button run through one table, so both must show the same edges. In frame 5 the press
    // and release arrive together, yet held and down are true and up waits for frame 6; without
    // that delay, code polling once per frame would miss a quick tap.
    for (int frame = 0; frame < 7; ++frame) {
        if (frame == 0) script->KeyDown(KeyCode::Space), script->MouseButtonDown(0);
        if (frame == 2) script->KeyRepeat(KeyCode::Space);
        if (frame == 3) script->KeyUp(KeyCode::Space), script->MouseButtonUp(0);
        if (frame == 5) script->PressKey(KeyCode::Space), script->MouseButtonDown(0), script->MouseButtonUp(0);
        world.Step(1);
        ExpectEdges(KeyEdges(KeyCode::Space), want[frame], frame);
        ExpectEdges(ButtonEdges(0), want[frame], frame);
        // The repeat flag is also true on the first press, so it holds in frames 0, 2 and 5, while
        // the auto-repeat in frame 2 sets no new down edge.
        EXPECT_EQ(Input::GetKeyRepeated(KeyCode::Space), frame == 0 || frame == 2 || frame == 5) << frame;
    }
    // KeyCode::None and button numbers outside the usual range, negative ones included, read as
    // not held.
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButton(-1));
}

TEST_F(KeysTest, BackKeyIsPressedOncePerPress) {
    script->KeyDown(KeyCode::Escape);
    world.Step(1);
    EXPECT_TRUE(Input::BackPressed());
    script->KeyRepeat(KeyCode::Escape);  // held down
    world.Step(1);
    EXPECT_FALSE(Input::BackPressed());
    script->KeyUp(KeyCode::Escape);
    world.Step(1);
    EXPECT_FALSE(Input::BackPressed());
    // A single Back() call is enough for one frame of BackPressed; the step after it reads false
    // with no release scripted here.
    script->Back();
    world.Step(1);
    EXPECT_TRUE(Input::BackPressed());
    world.Step(1);
    EXPECT_FALSE(Input::BackPressed());
}

TEST_F(KeysTest, MovementAxesFollowHeldKeys) {
    // Letters and arrows feed the same axis. Two keys for one direction do not add up: DownArrow
    // with S gives -1, not -2, while A with D gives 0.
    struct Case {
        std::vector<KeyCode> held;
        float horizontal, vertical;
    } cases[] = {
        {{}, 0, 0},
        {{KeyCode::D}, 1, 0},
        {{KeyCode::LeftArrow}, -1, 0},
        {{KeyCode::W, KeyCode::A}, -1, 1},
        {{KeyCode::DownArrow, KeyCode::S}, 0, -1},
        {{KeyCode::A, KeyCode::D, KeyCode::UpArrow}, 0, 1},  // opposite keys cancel
    };
    for (const Case& c : cases) {
        for (KeyCode k : c.held) script->KeyDown(k);
        world.Step(1);
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
        // Losing focus releases every held key, so the next case starts with none down. The
        // release takes effect in a step of its own; without it D from one case would still be
        // held beside LeftArrow in the next and cancel it.
        script->LoseFocus();
        world.Step(1);
    }
}

TEST_F(KeysTest, PointerAxisIsTheDragOfTheFrameScaled) {
    script->FingerDown(0, {100, 100});
    world.Step(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    // The axes are the pixel movement times 0.1: from (100, 100) to (130, 90) is +30 and -10,
    // which reads as 3 and -1.
    script->FingerMove(0, {130, 90});
    world.Step(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    // With no new move the axis falls back to 0, because it holds the movement of one frame and
    // not a position.
    world.Step(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);

    script->MouseMove({500, 500});  // the first known position is no movement
    world.Step(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    // From (500, 500) to (480, 520) is -20 and +20 pixels, so the axes read -2 and 2. The scroll
    // wheel axis is not scaled that way: -2 in is -2 out.
    script->MouseMove({480, 520});
    script->Scroll({0, -2});
    world.Step(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 2.0f);
    EXPECT_EQ(Input::MousePosition(), (Vector2{480, 520}));
    EXPECT_EQ(Input::MouseScrollDelta(), (Vector2{0, -2}));
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), -2.0f);
    // Scroll also lasts a single frame.
    world.Step(1);
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2::Zero());

    // An unknown axis reads 0, and asking twice still leaves one log line, so a misspelt name
    // polled every frame does not flood the log.
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(world.Logs().Count("no axis named \"Jump\""), 1);
}

TEST_F(KeysTest, TypedTextIsKeptOnlyWhileTextInputIsOn) {
    // Text typed while input is off is dropped, not kept for the moment it is turned on.
    script->Type("ignored");
    world.Step(1);
    EXPECT_EQ(Input::TextInput(), "");

    Input::StartTextInput();
    // Starting takes effect at once, both in Input and in the source, before the next step.
    EXPECT_TRUE(Input::IsTextInputActive());
    EXPECT_TRUE(script->TextInputActive());
    // Pieces typed within one frame are joined in order. The next step clears them, so a reader
    // has to take the text in the frame it arrives.
    script->Type("Пр");
    script->Type("и");
    world.Step(1);
    EXPECT_EQ(Input::TextInput(), "При");
    world.Step(1);
    EXPECT_EQ(Input::TextInput(), "");

    Input::StopTextInput();
    EXPECT_FALSE(script->TextInputActive());
    script->Type("x");
    world.Step(1);
    EXPECT_EQ(Input::TextInput(), "");
}

TEST_F(KeysTest, LockedCursorReportsRelativeMotionAndReachesTheSource) {
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::Visible());
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::Visible());
    // The source holds the lock mode and visibility with no step in between.
    EXPECT_EQ(script->CursorState(), (CursorRequest{CursorLockMode::Locked, false}));

    // A locked pointer keeps its position; its motion still drives the look axes.
    script->MouseMove({200, 200});
    // The step makes (200, 200) the known position, so the relative motion below is measured apart
    // from that first placement.
    world.Step(1);
    script->MouseMoveRelative({15, -5});
    script->MouseMoveRelative({5, 0});
    // Relative moves in one frame add up before scaling: 15 + 5 = 20 gives 2, and -5 + 0 gives
    // -0.5.
    world.Step(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -0.5f);
    EXPECT_EQ(Input::MousePosition(), (Vector2{200, 200}));
    world.Step(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);

    Cursor::SetLockState(CursorLockMode::None);
    Cursor::SetVisible(true);
    EXPECT_EQ(script->CursorState(), (CursorRequest{CursorLockMode::None, true}));
}

TEST_F(KeysTest, ScriptedPlatformEventsReachTheWorld) {
    script->SetApplicationPaused(true);
    // Pause and quit are queued like input, so the world learns of them during the step.
    world.Step(1);
    EXPECT_TRUE(world.GetWorld().ApplicationPaused());
    script->RequestQuit();
    world.Step(1);
    EXPECT_TRUE(world.GetWorld().QuitRequested());
}

TEST(InputFacade, IsNeutralWithoutAServiceOrAWorld) {
    // The same checks serve each setup below. The two setters are called as well, to show that
    // StartTextInput and SetLockState leave no state behind when nothing can carry them out.
    auto check = [] {
        EXPECT_EQ(Input::TouchCount(), 0);
        EXPECT_FALSE(Input::GetKey(KeyCode::A));
        EXPECT_FALSE(Input::GetMouseButtonDown(0));
        EXPECT_FALSE(Input::BackPressed());
        EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
        EXPECT_EQ(Input::TextInput(), "");
        Input::StartTextInput();
        EXPECT_FALSE(Input::IsTextInputActive());
        Cursor::SetLockState(CursorLockMode::Locked);
        EXPECT_EQ(Cursor::LockState(), CursorLockMode::None);
    };
    {
        TestWorld world;  // no input service
        check();
        // Stepping a world that has no input service must not change the neutral answers, hence
        // the second check.
        world.Step(1);
        check();
    }
    // The current world is global, so the earlier value is put back for whatever runs afterwards.
    World* previous = World::Current();
    World::SetCurrent(nullptr);
    check();
    World::SetCurrent(previous);
}

TEST(InputFacade, HeadlessServiceWithoutSourceSteps) {
    TestWorld world;
    // A service built without a source must still step, and reads as no input.
    world.GetWorld().AddService(std::make_unique<InputService>());
    world.Step(3);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::AnyKey());
}

}  // namespace
