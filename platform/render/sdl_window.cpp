// SdlWindow: SDL2 window and GL context creation.
#include "platform/render/sdl_window.h"

#include <SDL.h>

#include "platform/core/application.h"
#include "platform/core/log.h"

// Opens an SDL2 window with a current OpenGL context, then answers questions about it and presents
// frames. Open works in a fixed order: video subsystem, context attributes, window, context, swap
// interval. The object owns one reference to SDL video plus the window and context, so a failed
// step just returns null and the destructor undoes what was made. RefreshScreenSize carries the
// drawable size into the shared device record; Open and SetFullscreen call it themselves, while
// any other resize needs a call from outside.
std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options) {
    // SDL picks its video driver while the subsystem starts, so the hint has to come first. If
    // video is already running, the call below only adds a reference and the driver stays as it
    // was.
    if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: SDL video could not start: ") + SDL_GetError());
        return nullptr;
    }
    // Made only after SDL video has started: from here the destructor gives that reference back on
    // every return.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->offscreen_ = options.offscreen;
    // SDL chooses the pixel format along with the window, so these attributes must be set before
    // it is created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Width and height fall back separately: 0 x 600 opens as 1280 x 600.
    w->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width > 0 ? options.width : 1280, options.height > 0 ? options.height : 720, flags);
    if (!w->window_) {
        Log::Error(std::string("Window: cannot create the window: ") + SDL_GetError());
        return nullptr;  // the destructor releases the video subsystem
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        Log::Error(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
    // The first window keeps SDL video and the GL driver loaded until the process ends:
    // reloading Mesa for every window is slow, and its driver frees some memory only at exit
    // (which the leak checker would otherwise blame on an unloaded library).
    static bool driverPinned = false;
    // SDL counts subsystem starts, and this extra one has no matching quit: closing the first
    // window takes the count from 2 to 1, not to 0. The flag is set only on success, so a failed
    // attempt is repeated by the next window.
    if (!driverPinned && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        driverPinned = true;
        SDL_GL_LoadLibrary(nullptr);
    }
    // The swap interval belongs to the current context, so this must follow SDL_GL_MakeCurrent. A
    // refusal matters only when vsync was asked for.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        Log::Info("Window: vsync is not available; presenting does not wait for the display");
    w->RefreshScreenSize();
    int dw = 0, dh = 0;
    w->DrawableSize(dw, dh);
    Log::Info("Window: " + std::to_string(dw) + " x " + std::to_string(dh) + " pixels on the " +
              SDL_GetCurrentVideoDriver() + " video driver");
    return w;
}

// The context goes before its window, and both before the video subsystem they depend on. The null
// checks serve a window that Open gave up on halfway.
SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Window: full screen switch refused: ") + SDL_GetError());
        return false;
    }
    RefreshScreenSize();
    return true;
}

// The desktop full screen flag includes SDL's plain full screen bit, so either kind of full screen
// gives true.
bool SdlWindow::IsFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

bool SdlWindow::VsyncActive() const { return SDL_GL_GetSwapInterval() != 0; }

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    // SDL reports a rate of 0 when it is unspecified, which takes the same fallback as a failed
    // query.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

std::string SdlWindow::VideoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

bool SdlWindow::IsMinimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

void SdlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

bool SdlWindow::RefreshScreenSize() {
    int w = 0, h = 0;
    DrawableSize(w, h);
    // The device keeps its last real size here, so a minimised window does not hand a zero height
    // to aspect ratio sums.
    if (w <= 0 || h <= 0) return false;  // minimised on some systems
    DeviceInfo& device = Application::Device();
    if (device.screenWidth == w && device.screenHeight == h) return false;
    device.screenWidth = w;
    device.screenHeight = h;
    return true;
}

void SdlWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void SdlWindow::Present() { SDL_GL_SwapWindow(window_); }

uint32_t SdlWindow::WindowId() const { return SDL_GetWindowID(window_); }
