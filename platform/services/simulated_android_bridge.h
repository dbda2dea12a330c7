// SimulatedAndroidBridge: the Android bridge on the desktop and in tests. Every intent is
// recorded and logged ("Android: ..."); a view intent for a store page (market://details?id=)
// whose package id is valid opens that game's store web page through Application::OpenURL,
// and a view intent for an http or https address opens it the same way. Intents bound to a
// package that is not "installed" fail as they would on a phone. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/services/android_bridge.h"

struct SimulatedAndroidSettings {
    // Packages that count as installed (have a launch intent); the store app by default.
    std::vector<std::string> installedPackages{"com.android.vending"};
};

class SimulatedAndroidBridge : public AndroidBridge {
public:
    explicit SimulatedAndroidBridge(SimulatedAndroidSettings settings = {}) : settings_(std::move(settings)) {}

    IntentResult StartActivity(const AndroidIntent& intent) override;
    IntentResult StartChooser(const AndroidIntent& intent, const std::string& title) override;
    bool HasLaunchIntent(const std::string& package) const override;

    SimulatedAndroidSettings& Settings() { return settings_; }
    struct Started {
        AndroidIntent intent;
        std::string chooserTitle;  // empty when started directly
    };
    const std::vector<Started>& StartedIntents() const { return started_; }
    // Addresses handed to Application::OpenURL.
    const std::vector<std::string>& OpenedPages() const { return opened_; }

private:
    IntentResult Deliver(const AndroidIntent& intent);
    SimulatedAndroidSettings settings_;
    std::vector<Started> started_;
    std::vector<std::string> opened_;
};
