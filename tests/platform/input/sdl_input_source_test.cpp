// SdlInputSource: SDL events translated into input (mouse as finger 0, the y flip, touch-screen
// fingers, keys) and into world and device changes (quit, resize, pause, F11), both fed to the
// translator directly and pushed through SDL's own queue.
#include <SDL2/SDL.h>

#include "platform/input/sdl_input_source.h"
#include "platform/input/sdl_key_map.h"
#include "tests/platform/input/input_fixture.h"

namespace {

// Builds SDL events by hand and checks what SdlInputSource makes of them. The SdlTranslation tests
// pass events straight to Handle and then close the frame with the builder, so they need no SDL
// queue; the pump tests push events into SDL's queue and step a world whose InputService owns the
// source. Touches, keys and text land in the frame state, while resize, pause and quit show up on
// Screen and the World. SDL counts y from the top and the input state from the bottom, so expected
// positions are height - 1 - y.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}
// The relative fields are not filled in, so the expected movement has to come from the absolute x
// and y. `which` names the mouse; SDL_TOUCH_MOUSEID there marks a copy SDL made of a touch.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}
// Here x and y are fractions of the window from 0 to 1, not pixels as in the mouse events. The
// default touch id differs from SDL_MOUSE_TOUCHID, which marks the finger copies SDL makes of the
// mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// Only the key symbol is set, not the scancode, so these tests depend on keys being translated by
// symbol.
SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
// For a size change data1 and data2 are the new width and height; the other window events used
// here leave them 0.
SDL_Event Window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}
// Serves events whose type says everything, and as a base for the text and wheel events whose
// remaining fields the test fills in.
SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Keeps every callback in order, so a test can tell a missing or doubled call from a correct pair.
class PauseProbe : public Behaviour {
public:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    std::vector<bool> calls;
};

// Feeds events straight into the translator, then builds the frame's state.
class SdlTranslation : public ::testing::Test {
protected:
    // Returns the frame's touches as "id:Phase@x,y" joined by spaces, or an empty string when
    // there are none. Keys, buttons, text and scroll are left in `state` for the caller to check.
    std::string Frame(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) source.Handle(e, world.GetWorld(), builder);
        // Handled events become visible in `state` only here, after the whole batch, so they count
        // as one frame.
        builder.EndFrame(state);
        std::ostringstream out;
        for (const Touch& t : state.touches)
            out << (out.tellp() ? " " : "") << t.fingerId << ':' << PhaseName(t.phase) << '@' << t.position.x << ','
                << t.position.y;
        return out.str();
    }

    TestWorld world;  // 1280 x 720 screen
    SdlInputSource source;
    // Lives as long as the test, so fingers and keys held in one Frame call are still held in the
    // next.
    InputFrameBuilder builder;
    InputState state;
};

TEST_F(SdlTranslation, MouseIsFingerZeroWithYUp) {
    EXPECT_EQ(Frame({MouseMotion(10, 20)}), "");  // no button: a pointer, not a finger
    // On a 720 pixel high screen y = 20 from the top becomes 719 - 20 = 699.
    EXPECT_EQ(state.mousePosition, (Vector2{10, 699}));
    EXPECT_EQ(Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)}), "0:Began@10,699");
    EXPECT_TRUE(state.buttonsDown[0]);
    EXPECT_EQ(Frame({MouseMotion(40, 0)}), "0:Moved@40,719");
    // The delta is taken after the flip: 40 - 10 = 30 and 719 - 699 = 20, so moving up the screen
    // is positive.
    EXPECT_EQ(state.touches[0].deltaPosition, (Vector2{30, 20}));
    // x = 5000 is cut to 1279, and y = -30 would flip to 749 and is cut to 719.
    EXPECT_EQ(Frame({MouseMotion(5000, -30)}), "0:Moved@1279,719");  // kept inside the screen
    EXPECT_EQ(Frame({MouseButton(SDL_MOUSEBUTTONUP, 1279, 719)}), "0:Ended@1279,0");
    EXPECT_EQ(Frame({}), "");

    // Right and middle buttons are buttons only.
    EXPECT_EQ(Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)}), "");
    EXPECT_TRUE(state.buttonsHeld[1]);
}

TEST_F(SdlTranslation, TouchScreenFingersTakeOverFromTheMouse) {
    // (0.5, 0.25) of 1280 x 720 is pixel (640, 180) from the top: y up gives 719 - 180.
    EXPECT_EQ(Frame({Finger(SDL_FINGERDOWN, 900, 0.5f, 0.25f)}), "0:Began@640,539");
    EXPECT_TRUE(source.TouchScreenInUse());
    // SDL's mouse copy of a touch is ignored, and the real mouse no longer makes finger 0.
    EXPECT_EQ(Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                     MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5)}),
              "0:Stationary@640,539");
    // SDL's own finger ids, 900 and 901, become the small ids 0 and 1 in order of arrival. The
    // fraction (1, 1) is pixel (1280, 720), one past the edge, and so ends at (1279, 0).
    EXPECT_EQ(Frame({Finger(SDL_FINGERDOWN, 901, 0, 0), Finger(SDL_FINGERMOTION, 900, 1, 1)}),
              "0:Moved@1279,0 1:Began@0,719");
    EXPECT_EQ(Frame({Finger(SDL_FINGERUP, 900, 1, 1)}), "0:Ended@1279,0 1:Stationary@0,719");
    // The freed id goes to the next finger; SDL's touch copy of the mouse is not a finger.
    EXPECT_EQ(Frame({Finger(SDL_FINGERDOWN, 902, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 1, 0, 0, SDL_MOUSE_TOUCHID)}),
              "0:Began@640,359 1:Stationary@0,719");
    // Motion for a finger that never went down creates no touch and moves none.
    EXPECT_EQ(Frame({Finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f)}), "0:Stationary@640,359 1:Stationary@0,719");
}

TEST_F(SdlTranslation, KeysBackKeyAndFullscreenToggle) {
    int toggles = 0;
    source.SetFullscreenToggle([&] { ++toggles; });
    // The second F11 event is an auto-repeat, so holding the key toggles fullscreen once.
    Frame({Key(SDL_KEYDOWN, SDLK_F11), Key(SDL_KEYDOWN, SDLK_F11, true), Key(SDL_KEYDOWN, SDLK_ESCAPE)});
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(state.backPressed);
    // AC_BACK maps to Escape too, so this frame holds a release and a new press of one key. The
    // release is reported now and the press is put off to the next frame.
    Frame({Key(SDL_KEYUP, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_AC_BACK)});
    EXPECT_FALSE(state.backPressed);  // Escape is still held until this frame's release
    // Carries no events; it gives the delayed press a frame to appear in.
    Frame({});
    EXPECT_TRUE(state.backPressed);  // the phone's back key
    // F11 still reaches the game as an ordinary key besides running the toggle, and it counts as
    // held because no release was sent.
    EXPECT_TRUE(state.keysHeld[InputState::KeyIndex(KeyCode::F11)]);
}

TEST_F(SdlTranslation, TextOnlyWhileActiveAndWheelInItsNaturalDirection) {
    SDL_Event text = Plain(SDL_TEXTINPUT);
    // The copy is bounded by the event's fixed text array.
    SDL_strlcpy(text.text.text, "é", sizeof(text.text.text));
    Frame({text});
    EXPECT_EQ(state.text, "");
    source.SetTextInputActive(true);
    // Two text events in one frame are appended, not overwritten.
    Frame({text, text});
    EXPECT_EQ(state.text, "éé");
    source.SetTextInputActive(false);

    SDL_Event wheel = Plain(SDL_MOUSEWHEEL);
    // The fractional wheel amount is used, so 1.5 is not cut to 1. The FLIPPED direction means SDL
    // reports the opposite sign, hence -1.5.
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Frame({wheel});
    EXPECT_EQ(state.scrollDelta, (Vector2{0, -1.5f}));
}

TEST_F(SdlTranslation, FocusLossReleasesWhatIsHeld) {
    Frame({Key(SDL_KEYDOWN, SDLK_w), MouseButton(SDL_MOUSEBUTTONDOWN, 3, 3)});
    // The finger is Canceled rather than Ended, so a game can tell lost focus from a lifted
    // finger. The held key gets an ordinary up edge.
    EXPECT_EQ(Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST)}), "0:Canceled@3,716");
    EXPECT_TRUE(state.keysUp[InputState::KeyIndex(KeyCode::W)]);
    // The button's release after focus comes back does not end a finger that is already gone.
    EXPECT_EQ(Frame({MouseButton(SDL_MOUSEBUTTONUP, 3, 3)}), "");
}

TEST_F(SdlTranslation, WindowAndApplicationEventsReachTheWorldAndDevice) {
    // No world step runs in this test, so the probe is called directly while the events are
    // handled.
    auto* probe = world.GetWorld().CreateObject("probe")->AddComponent<PauseProbe>();
    Frame({Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600)});
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 600);

    Frame({Window(SDL_WINDOWEVENT_MINIMIZED)});  // the desktop keeps stepping
    EXPECT_FALSE(world.GetWorld().ApplicationPaused());
    // Entering the background pauses the world, unlike minimizing.
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), Plain(SDL_APP_WILLENTERBACKGROUND)});
    EXPECT_TRUE(world.GetWorld().ApplicationPaused());
    Frame({Plain(SDL_APP_DIDENTERFOREGROUND)});
    // Exactly one pause and one resume: the minimize event made no call.
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));

    EXPECT_FALSE(world.GetWorld().QuitRequested());
    // Closing the window asks the world to quit, as SDL_QUIT does.
    Frame({Window(SDL_WINDOWEVENT_CLOSE)});
    EXPECT_TRUE(world.GetWorld().QuitRequested());
}

TEST(SdlInputSourcePump, EventsPushedIntoSdlArriveThroughTheService) {
    TestWorld world;
    auto owned = std::make_unique<SdlInputSource>();
    world.GetWorld().AddService(std::make_unique<InputService>(std::move(owned)));
    // SDL's queue is shared by the whole process, so events left in it earlier would otherwise be
    // read in this test's first step.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100);
    SDL_Event key = Key(SDL_KEYDOWN, SDLK_d);
    SDL_PushEvent(&down);
    SDL_PushEvent(&key);
    // One step drains both events: the press at y = 100 becomes 719 - 100 = 619, and D drives the
    // horizontal axis.
    world.Step(1);
    EXPECT_EQ(DescribeTouches(), "0:Began@100,619+0,0");
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    SDL_Event quit = Plain(SDL_QUIT);
    SDL_PushEvent(&quit);
    world.Step(1);
    EXPECT_TRUE(world.GetWorld().QuitRequested());
}

TEST(SdlInputSourcePump, AResizedWindowSetsTheScreenSizeInPixels) {
    // Must come before the video start, which is when SDL chooses its driver. The dummy driver
    // needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL dummy video: " << SDL_GetError();
    {
        // The inner scope destroys the world, and the input service with it, before SDL's video is
        // shut down below.
        TestWorld world;
        world.GetWorld().AddService(std::make_unique<InputService>(std::make_unique<SdlInputSource>()));
        SDL_Window* window = SDL_CreateWindow("test", 0, 0, 640, 480, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        // No event is pushed by hand: SDL queues the size change itself and the next step picks it
        // up.
        SDL_SetWindowSize(window, 800, 500);
        world.Step(1);
        EXPECT_EQ(Screen::Width(), 800);
        EXPECT_EQ(Screen::Height(), 500);

        SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, 10, 0);
        // Ties the click to the real window, as SDL's own mouse events are. The flip now uses the
        // new height, so y = 0 gives 499.
        down.button.windowID = SDL_GetWindowID(window);
        SDL_PushEvent(&down);
        world.Step(1);
        EXPECT_EQ(DescribeTouches(), "0:Began@10,499+0,0");
        EXPECT_FALSE(SDL_IsTextInputActive());  // SDL's video start turned it on; the game did not
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(SdlKeyMap, NamesKeysBySymbol) {
    // Checks both ends of the letter, digit, function key and keypad ranges. F13, just past the
    // last function key, and the volume key have no counterpart and give None, while Escape and
    // the phone's back key share one code.
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_9, KeyCode::Keypad9},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_F13, KeyCode::None},
        {SDLK_VOLUMEUP, KeyCode::None},
    };
    for (auto [sym, key] : cases) EXPECT_EQ(KeyCodeFromSdl(sym), key) << SDL_GetKeyName(sym);
}

}  // namespace
