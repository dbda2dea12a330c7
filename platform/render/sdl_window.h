// SdlWindow: the game's window and its OpenGL 3.3 core context (through SDL2 and libepoxy):
// 1280 x 720 by default, resizable, high-DPI aware (the drawable size is in real pixels), with
// full screen on request and vsync. Offscreen windows use SDL's "offscreen" video driver (Mesa
// EGL), for image tests and benchmarks without a display. The window keeps the device's screen
// size (Screen::Width/Height) equal to its drawable size. The first window opened keeps SDL
// video and the GL driver loaded for the rest of the process (so later windows use the same
// video driver). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

struct WindowOptions {
    std::string title = "Sortie";
    int width = 1280;  // window size in screen points
    int height = 720;
    bool fullscreen = false;  // desktop-sized borderless full screen
    bool resizable = true;
    bool vsync = true;
    bool offscreen = false;  // SDL's offscreen driver (no display needed)
};

class SdlWindow {
public:
    // Opens the window and makes its GL context current; nullptr with a log line when SDL, the
    // window or a GL 3.3 core context cannot be had.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Switches between windowed and desktop full screen (F11). False when SDL refused.
    bool SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    bool IsMinimized() const;
    bool IsOffscreen() const { return offscreen_; }
    // True when presenting is set to wait for the display's refresh (some drivers, offscreen
    // among them, accept the setting and still do not wait).
    bool VsyncActive() const;
    // The display's refresh rate in frames per second; 60 when the driver does not say.
    int RefreshRate() const;
    // The SDL video driver the window runs on ("x11", "wayland", "offscreen", ...).
    std::string VideoDriver() const;
    // Drawable size in pixels (larger than the window size on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    // Reads the drawable size and copies it into the device's screen size; true when it changed.
    bool RefreshScreenSize();
    void SetTitle(const std::string& title);
    // Shows the frame (swaps buffers; waits for vsync when it is on).
    void Present();
    uint32_t WindowId() const;
    SDL_Window* Native() const { return window_; }

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
};
