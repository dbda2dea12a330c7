// AndroidBridge: how the SDK reaches the Android system from the current activity: start an
// intent, start one through a chooser, and ask whether a package has a launch intent. Found
// with World::GetService<AndroidBridge>(); main thread only.
#pragma once

#include <string>

#include "platform/core/engine_service.h"
#include "platform/services/android_intent.h"

struct IntentResult {
    bool ok = false;
    std::string error;  // why nothing handled the intent
};

class AndroidBridge : public EngineService {
public:
    const char* ServiceName() const override { return "android bridge"; }
    virtual IntentResult StartActivity(const AndroidIntent& intent) = 0;
    virtual IntentResult StartChooser(const AndroidIntent& intent, const std::string& title) = 0;
    virtual bool HasLaunchIntent(const std::string& package) const = 0;
};
