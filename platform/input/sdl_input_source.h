// SdlInputSource: the SDL event pump (the one place that calls SDL_PollEvent) and its translation
// into input: mouse, keys, wheel, typed text and touch-screen fingers. The mouse with its left
// button held is finger 0 until a touch screen sends finger events; from then on SDL fingers get
// the lowest free finger ids. Pixels are the window's drawable pixels, origin bottom left, y up.
//
// Platform events that are not input are applied here too: the window's close button and
// SDL_QUIT ask the world to quit; a size change updates the screen size in Application::Device();
// a phone app sent to the background pauses the world (a desktop minimise does not: the game
// keeps stepping); focus loss releases keys and cancels fingers; F11 calls the fullscreen hook.
// Owned by app/ through the InputService; main thread only.
#pragma once

#include <SDL2/SDL_events.h>

#include <functional>
#include <vector>

#include "platform/input/input_source.h"
#include "platform/math/vector2.h"

class SdlInputSource : public InputSource {
public:
    // Starts SDL's event subsystem (reference counted with the window's SDL_Init).
    SdlInputSource();
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    void Poll(World& world, InputFrameBuilder& frame) override;
    // Translates one event (Poll calls it for each; tests may call it directly).
    void Handle(const SDL_Event& event, World& world, InputFrameBuilder& frame);
    void SetTextInputActive(bool active) override;
    // Locked: SDL's relative mouse mode (hidden, motion read as relative); Confined: the pointer
    // grabbed inside the window.
    void SetCursor(const CursorRequest& cursor) override;

    // Called when F11 is pressed (the window sets it to its full-screen toggle).
    void SetFullscreenToggle(std::function<void()> toggle) { toggleFullscreen_ = std::move(toggle); }
    bool TouchScreenInUse() const { return touchScreen_; }

    // At most this many touch-screen fingers are tracked at once; more are ignored.
    static constexpr int MaxFingers = 16;

private:
    struct FingerSlot {
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        int id = 0;
    };
    void HandleWindowEvent(const SDL_WindowEvent& event, World& world, InputFrameBuilder& frame);
    void HandleMouseButton(const SDL_MouseButtonEvent& event, InputFrameBuilder& frame);
    void HandleFinger(const SDL_TouchFingerEvent& event, InputFrameBuilder& frame);
    void ForgetPointers(InputFrameBuilder& frame);
    Vector2 WindowPointToPixels(uint32_t windowId, int x, int y) const;
    Vector2 NormalisedToPixels(float x, float y) const;
    int FindFinger(SDL_TouchID touch, SDL_FingerID finger) const;
    int AllocateFinger(SDL_TouchID touch, SDL_FingerID finger);

    std::vector<FingerSlot> fingers_;
    bool touchScreen_ = false;
    bool mouseFingerDown_ = false;
    bool textInputActive_ = false;
    CursorRequest cursor_;
    bool eventsStarted_ = false;
    std::function<void()> toggleFullscreen_;
};
