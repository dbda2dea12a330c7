// SdlInputSource: SDL events to input frames, window and application events to the world.
#include "platform/input/sdl_input_source.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_frame_builder.h"
#include "platform/input/sdl_key_map.h"

namespace {

// SDL's buttons to ours: 0 left, 1 right, 2 middle; -1 for the rest.
int ButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Window-coordinate (y down) pixel to our convention (y up), kept inside the screen.
Vector2 FlipToScreen(float px, float py) {
    // At least 1, so that the upper bounds below never drop under 0, which std::clamp requires.
    const float w = float(std::max(Screen::Width(), 1));
    const float h = float(std::max(Screen::Height(), 1));
    px = std::clamp(px, 0.0f, w - 1.0f);
    py = std::clamp(py, 0.0f, h - 1.0f);
    // The last row maps to 0: with a height of 720, py 0 gives 719 and py 719 gives 0.
    return {px, h - 1.0f - py};
}

void UpdateScreenSize(int width, int height) {
    // An empty size is ignored, so the last usable screen size stands.
    if (width <= 0 || height <= 0) return;
    DeviceInfo& device = Application::Device();
    // HandleWindowEvent calls this for many events that change no size; stopping here keeps the
    // log to real changes.
    if (device.screenWidth == width && device.screenHeight == height) return;
    device.screenWidth = width;
    device.screenHeight = height;
    Log::Info("Screen: " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
}

}  // namespace

SdlInputSource::SdlInputSource() {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Input: SDL events did not start (") + SDL_GetError() + "); no input will arrive");
        return;
    }
    // Stays false after a failed start, which turns Poll and SetCursor into no-ops for SDL and
    // keeps the destructor from releasing a subsystem it never acquired.
    eventsStarted_ = true;
}

SdlInputSource::~SdlInputSource() {
    if (eventsStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlInputSource::SetTextInputActive(bool active) {
    // Recorded as the wanted state; Poll compares SDL against it and Handle uses it to filter text
    // events.
    textInputActive_ = active;
    if (active) SDL_StartTextInput();
    else SDL_StopTextInput();
}

void SdlInputSource::SetCursor(const CursorRequest& cursor) {
    // Kept even when SDL did not start, because the motion handling reads the lock mode from here.
    cursor_ = cursor;
    if (!eventsStarted_) return;
    const bool locked = cursor.lock == CursorLockMode::Locked;
    // Only a failed lock is worth a warning; a failure while unlocking is passed over.
    if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0 && locked)
        Log::Warning(std::string("Input: the pointer could not be locked (") + SDL_GetError() + ")");
    // The window under the pointer is preferred, then the one with the keyboard. With neither, the
    // grab is left as it is.
    if (SDL_Window* window = SDL_GetMouseFocus() ? SDL_GetMouseFocus() : SDL_GetKeyboardFocus())
        SDL_SetWindowGrab(window, cursor.lock == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    // Locking hides the pointer whatever the request says about visibility.
    SDL_ShowCursor(cursor.visible && !locked ? SDL_ENABLE : SDL_DISABLE);
}

void SdlInputSource::Poll(World& world, InputFrameBuilder& frame) {
    if (!eventsStarted_) return;
    // SDL turns text input on by itself when its video starts; keep it as the game asked.
    if (bool(SDL_IsTextInputActive()) != textInputActive_) SetTextInputActive(textInputActive_);
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, world, frame);
}

// Events are applied one by one in SDL's order, so state changed by one, such as mouseFingerDown_
// or touchScreen_, already counts for the next in the same poll.
void SdlInputSource::Handle(const SDL_Event& event, World& world, InputFrameBuilder& frame) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            world.RequestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // Held keys and fingers are let go before the pause, as their release events may not
            // arrive while the app is in the background.
            ForgetPointers(frame);
            world.SetApplicationPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            world.SetApplicationPaused(false);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window, world, frame);
            break;
        case SDL_KEYDOWN: {
            const KeyCode key = KeyCodeFromSdl(event.key.keysym.sym);
            // Holding F11 sends repeats, which would flip the window back and forth; only the
            // first press toggles. The key is still reported to the frame below.
            if (key == KeyCode::F11 && !event.key.repeat && toggleFullscreen_) toggleFullscreen_();
            frame.KeyDown(key, event.key.repeat != 0);
            break;
        }
        case SDL_KEYUP:
            frame.KeyUp(KeyCodeFromSdl(event.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            // Drops text that was already waiting in SDL's queue when text input was turned off.
            if (textInputActive_) frame.Text(event.text.text);
            break;
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // a touch, already seen as a finger
            if (cursor_.lock == CursorLockMode::Locked) {        // the pointer stays put; only its motion counts
                // Measures how many pixels one window unit spans by converting two neighbouring
                // points; the difference cancels the origin. With a 2x drawable the scale is 2, so
                // an xrel of 5 becomes 10 pixels.
                const Vector2 scale =
                    WindowPointToPixels(event.motion.windowID, 1, 0) - WindowPointToPixels(event.motion.windowID, 0, 0);
                // The clamp in FlipToScreen can make both points equal on a screen one pixel wide;
                // motion then passes unscaled. The y motion is negated because SDL counts it
                // downwards.
                const float s = scale.x > 0 ? scale.x : 1.0f;
                frame.MouseMoveRelative({float(event.motion.xrel) * s, -float(event.motion.yrel) * s});
                break;
            }
            const Vector2 p = WindowPointToPixels(event.motion.windowID, event.motion.x, event.motion.y);
            frame.MouseMove(p);
            // Finger 0 follows the mouse only while the left button holds it down.
            if (mouseFingerDown_) frame.FingerMove(0, p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event.button, frame);
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports its values with the opposite sign, so they are turned back
            // to give one direction on all systems.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            frame.Scroll({event.wheel.preciseX * sign, event.wheel.preciseY * sign});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger, frame);
            break;
        default:
            break;
    }
}

void SdlInputSource::HandleWindowEvent(const SDL_WindowEvent& event, World& world, InputFrameBuilder& frame) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            world.RequestQuit();
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            ForgetPointers(frame);
            return;
        case SDL_WINDOWEVENT_MINIMIZED:  // the desktop game keeps stepping; no pause call-backs
            return;
        default:
            break;
    }
    // The size is asked of the window in pixels, since the event's own numbers are in window
    // units, which differ on high-density displays. They serve only when the window can no longer
    // be found.
    if (SDL_Window* window = SDL_GetWindowFromID(event.windowID)) {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window, &w, &h);
        UpdateScreenSize(w, h);
    } else if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.event == SDL_WINDOWEVENT_RESIZED) {
        UpdateScreenSize(event.data1, event.data2);
    }
}

void SdlInputSource::HandleMouseButton(const SDL_MouseButtonEvent& event, InputFrameBuilder& frame) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    const int button = ButtonIndex(event.button);
    // Side buttons have no index here, so they produce neither a button event nor a pointer move.
    if (button < 0) return;
    const Vector2 p = WindowPointToPixels(event.windowID, event.x, event.y);
    // The position goes first, so the button change is reported where the click took place.
    frame.MouseMove(p);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        frame.MouseButtonDown(button);
        // Once a touch screen has been seen, the mouse no longer starts a finger, but its button
        // events still go through.
        if (button == 0 && !touchScreen_ && !mouseFingerDown_) {
            mouseFingerDown_ = true;
            frame.FingerDown(0, p);
        }
    } else {
        frame.MouseButtonUp(button);
        // Tests only mouseFingerDown_, not touchScreen_: a finger begun by the mouse before the
        // first touch must still be lifted. After ForgetPointers the flag is false, so the late
        // release sends no second end.
        if (button == 0 && mouseFingerDown_) {
            mouseFingerDown_ = false;
            frame.FingerUp(0, p);
        }
    }
}

void SdlInputSource::HandleFinger(const SDL_TouchFingerEvent& event, InputFrameBuilder& frame) {
    if (event.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of the mouse
    const Vector2 p = NormalisedToPixels(event.x, event.y);
    if (event.type == SDL_FINGERDOWN) {
        touchScreen_ = true;
        const int id = AllocateFinger(event.touchId, event.fingerId);
        // With all ids taken the finger gets -1 and is not stored, so its later motion and lift
        // are dropped by the lookup below.
        if (id >= 0) frame.FingerDown(id, p);
        return;
    }
    const int id = FindFinger(event.touchId, event.fingerId);
    // Also catches fingers cleared by ForgetPointers that are still on the glass: they stay silent
    // until they go down again.
    if (id < 0) return;
    if (event.type == SDL_FINGERMOTION) {
        frame.FingerMove(id, p);
        return;
    }
    frame.FingerUp(id, p);
    // Frees the id for the next finger, after the lift has been reported under it.
    std::erase_if(fingers_, [&](const FingerSlot& s) { return s.id == id; });
}

// The builder's state and the two local records must be reset together; a slot left behind would
// keep its id taken and let a cancelled finger go on moving.
void SdlInputSource::ForgetPointers(InputFrameBuilder& frame) {
    frame.ReleaseAll();
    fingers_.clear();
    mouseFingerDown_ = false;
}

Vector2 SdlInputSource::WindowPointToPixels(uint32_t windowId, int x, int y) const {
    float scaleX = 1.0f, scaleY = 1.0f;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        // Without a known window or with an empty size the scale stays 1, which also avoids
        // dividing by zero.
        if (ww > 0 && wh > 0 && pw > 0 && ph > 0) {
            scaleX = float(pw) / float(ww);
            scaleY = float(ph) / float(wh);
        }
    }
    return FlipToScreen(float(x) * scaleX, float(y) * scaleY);
}

Vector2 SdlInputSource::NormalisedToPixels(float x, float y) const {
    // SDL gives touches as 0 to 1 across the window. An x of 1.0 on a width of 1280 gives 1280,
    // which the clamp brings back to 1279.
    return FlipToScreen(x * float(Screen::Width()), y * float(Screen::Height()));
}

int SdlInputSource::FindFinger(SDL_TouchID touch, SDL_FingerID finger) const {
    for (const FingerSlot& s : fingers_)
        if (s.touch == touch && s.finger == finger) return s.id;
    return -1;
}

int SdlInputSource::AllocateFinger(SDL_TouchID touch, SDL_FingerID finger) {
    // A repeated down for a finger already tracked keeps its id and adds no second slot.
    if (int id = FindFinger(touch, finger); id >= 0) return id;
    for (int id = 0; id < MaxFingers; ++id) {
        const bool taken =
            (id == 0 && mouseFingerDown_) ||
            std::any_of(fingers_.begin(), fingers_.end(), [id](const FingerSlot& s) { return s.id == id; });
        if (!taken) {
            fingers_.push_back({touch, finger, id});
            return id;
        }
    }
    return -1;
}
