// ScreenTest: the world a game screen runs in, headless: the UI system with scripted fingers,
// keys and mouse, the simulated ad network behind the SDK (started on request), the foundation's
// state and the screens' links, plus a recorder of event-bus raises. Screens open from the
// shipped layouts in assets/Resources/UI.
#pragma once

#include <string>
#include <vector>

#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "foundation/register_foundation.h"
#include "platform/input/input_service.h"
#include "platform/input/scripted_input_source.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/panel_manager.h"
#include "screens/menus/register_game_screens.h"
#include "tests/ads/ads_fixture.h"

// Records raises of chosen bus names as "NAME" or "NAME x,y,z" / "NAME value" lines, in order.
class BusRecorder {
public:
    void Vector(EventKey<EventAction4> key) {
        const std::string name(key.Name());
        EventManagement::AddEvent(key, nullptr, [this, name](const std::string&, const Vector3& v) {
            lines.push_back(name + " " + Fmt(v.x) + "," + Fmt(v.y) + "," + Fmt(v.z));
            vectors.push_back(v);
        });
    }
    void Plain(EventKey<EventAction> key) {
        const std::string name(key.Name());
        EventManagement::AddEvent(key, nullptr, [this, name] { lines.push_back(name); });
    }
    void Number(EventKey<EventAction1> key) {
        const std::string name(key.Name());
        EventManagement::AddEvent(key, nullptr, [this, name](float f) { lines.push_back(name + " " + Fmt(f)); });
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
    static std::string Fmt(float f) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.3g", static_cast<double>(f) == 0 ? 0.0 : static_cast<double>(f));
        return buf;
    }
    std::vector<std::string> lines;
    std::vector<Vector3> vectors;
};

class ScreenTest : public ads_test::AdsTest {
protected:
    ScreenTest() {
        RegisterFoundationComponents();
        RegisterGameScreens();
        auto source = std::make_unique<ScriptedInputSource>();
        input = source.get();
        world.GetWorld().AddService(std::make_unique<InputService>(std::move(source)));
    }

    // Starts the SDK over the simulated network and waits until its first ads have loaded.
    void StartAds() {
        Prefs::SetInt(VkSDK::Ad::AdMgr::SureEU, 1);
        VkSDK::SDKMgr::Instance()->InitSDK(std::make_shared<SDKImp>(), VkSDK::Config::SDKConfig::Instance());
        Log::SetConsoleEnabled(false);
        StepReal(4);
    }
    // Steps game frames of 1/60 s.
    void Frames(int n) { world.Step(n, 1.0f / 60.0f); }

    ScriptedInputSource* input = nullptr;
    BusRecorder bus;
};
