// SdlDevice: URL opener, keep-awake switch and display values.
#include "platform/device/sdl_device.h"

#include <SDL2/SDL.h>

#include "platform/core/application.h"

// Connects the device's URL opener, display DPI and screen saver to SDL. The constructor replaces
// the opener in Application::Device() and the destructor restores the previous one, so nested
// instances must end in reverse order. Each platform-events call first looks for started video,
// then passes on a changed sleep timeout.
SdlDevice::SdlDevice(UrlLauncher launch) {
    DeviceInfo& device = Application::Device();
    previousOpener_ = device.openUrl;
    device.openUrl = [launch = std::move(launch)](const std::string& url) { return OpenUrlThrough(url, launch); };
    OnVideoStarted();
}

SdlDevice::~SdlDevice() { Application::Device().openUrl = previousOpener_; }

void SdlDevice::OnPlatformEvents(World& /*world*/) {
    OnVideoStarted();
    ApplySleepTimeout();
}

void SdlDevice::OnVideoStarted() {
    if (videoSeen_ || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    videoSeen_ = true;
    float dpi = 0;
    // A failed or zero reading leaves the earlier DPI value in place.
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) Application::Device().dpi = dpi;
    // SDL's video start sets the screen saver its own way: apply ours again.
    sleepApplied_ = false;
    ApplySleepTimeout();
}

void SdlDevice::ApplySleepTimeout() {
    const int timeout = Screen::SleepTimeout();
    if (sleepApplied_ && timeout == appliedSleepTimeout_) return;
    sleepApplied_ = true;
    appliedSleepTimeout_ = timeout;
    if (timeout == Screen::NeverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}
