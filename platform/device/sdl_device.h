// SdlDevice: the desktop and phone device back end. While it lives, Application::OpenURL goes to
// the system through the URL policy; the screen is kept awake when Screen::SleepTimeout() is
// Screen::NeverSleep and allowed to sleep otherwise (applied in the platform-events phase
// whenever the value changes); the display's DPI is read once SDL video runs. Headless runs go
// without it: the core then only logs opened addresses. Screen size changes arrive with the
// window events (SdlInputSource). Main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/core/engine_service.h"
#include "platform/device/url_policy.h"

class SdlDevice : public EngineService {
public:
    // `launch` receives the addresses that passed the URL policy (SDL's opener by default; tests
    // record instead).
    explicit SdlDevice(UrlLauncher launch = LaunchUrlWithSdl);
    ~SdlDevice() override;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    const char* ServiceName() const override { return "Device"; }
    void OnPlatformEvents(World& world) override;

private:
    // Reads the display once SDL video is running (the window may start after this service).
    void OnVideoStarted();
    void ApplySleepTimeout();
    UrlLauncher previousOpener_;
    int appliedSleepTimeout_ = 0;
    bool sleepApplied_ = false;
    bool videoSeen_ = false;
};
