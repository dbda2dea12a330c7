// MenuTest: the menu scene as the game starts it: the UI root and the sound player in scene 1
// (whose first frame opens the top bar and the main menu), a level scene to return from, and a
// test output that hears the click sound. The shop's screens are stand-ins that record how they
// were opened; the stand-in full screens take their place in the back list as the real ones do.
#pragma once

#include <string>
#include <vector>

#include "foundation/audio_controller.h"
#include "foundation/ui_controller.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/dummy_audio_device.h"
#include "platform/audio/register_audio.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "screens/level_flow/menu_links.h"
#include "screens/menus/day_stamp.h"
#include "screens/menus/img_main_window.h"
#include "screens/menus/img_top_window.h"
#include "screens/menus/menu_screen_links.h"
#include "tests/screens/screen_fixture.h"

// A full screen of the shop's half: it takes entry 1 of the back list when it opens.
class StandInFullScreen : public ScreenPanel {
public:
    void OnOpen() override {
        if (UIController* root = UIController::Instance()) root->PutFullScreen(this);
    }
};
class StandInStore : public StandInFullScreen {};
class StandInTalents : public StandInFullScreen {};
class StandInArsenal : public StandInFullScreen {};
class StandInSignIn : public ScreenPanel {};
// The reward confirmation with the two widgets its openers write.
class StandInConfirm : public ScreenPanel {
public:
    void OnCreate() override {
        Owner()->GetWorld()->CreateObject("TxtItemName", GetTransform())->AddComponent<Text>();
        Owner()->GetWorld()->CreateObject("ImgItemIcon", GetTransform())->AddComponent<UiImage>();
    }
};

class MenuTest : public ScreenTest {
protected:
    static constexpr const char* kAudio = R"({"name": "Audio",
      "components": [{"type": "AudioController", "musicAudio": {"ref": "Audio/Music"},
                      "soundAudio": {"ref": "Audio/Sound"}, "click": "Sounds/click"}],
      "children": [{"name": "Music", "components": [{"type": "AudioSource", "loop": true, "playOnAwake": false,
                                                     "clip": "Sounds/menuMusic"}]},
                   {"name": "Sound", "components": [{"type": "AudioSource", "playOnAwake": false}]}]})";

    MenuTest() {
        RegisterAudioComponents();
        world.SetNow({2026, 1, 5, 10, 0, 0});
        audio = AudioService::Install(world.GetWorld(), std::make_unique<DummyAudioDevice>());
        world.UseScenes({{"Boot", R"({"objects": []})"},
                         {"Menu", std::string(R"({"objects": [{"name": "UIController", "components": [)"
                                              R"({"type": "UIController"}]}, )") + kAudio + "]}"},
                         {"Level", R"({"objects": []})"}});
        MenuScreenLinks::OpenStoreWindow() = [this](bool refresh) -> ScreenPanel* {
            opened.push_back(refresh ? "store+refresh" : "store");
            return PanelManager::Open<StandInStore>(PanelLayer::Common);
        };
        MenuScreenLinks::OpenTalentWindow() = [this]() -> ScreenPanel* {
            opened.push_back("talents");
            return PanelManager::Open<StandInTalents>(PanelLayer::Common);
        };
        MenuLinks::OpenWeaponWindow() = [this]() -> ScreenPanel* {
            opened.push_back("arsenal");
            return PanelManager::Open<StandInArsenal>(PanelLayer::Common);
        };
        MenuScreenLinks::OpenSignInWindow() = [this]() -> ScreenPanel* {
            opened.push_back("sign-in");
            return PanelManager::Open<StandInSignIn>(PanelLayer::PopUp);
        };
        MenuScreenLinks::FindSignInWindow() = [] { return static_cast<ScreenPanel*>(PanelManager::Find<StandInSignIn>()); };
        MenuScreenLinks::OpenConfirmWindow() = [this]() -> ScreenPanel* {
            opened.push_back("confirm");
            return PanelManager::Open<StandInConfirm>(PanelLayer::PopUp);
        };
    }

    // Loads the menu scene; the UI root's first frame opens the top bar and the main menu.
    void Boot() {
        world.LoadScene(1);
        Frames(1);
        menu = PanelManager::Find<ImgMainWindow>();
        bar = PanelManager::Find<ImgTopWindow>();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(bar, nullptr);
    }
    UIController& Root() { return *UIController::Instance(); }

    // Taps a button of a screen as the player would (its click listeners run).
    void Press(ScreenPanel* screen, const char* button) {
        Button* b = screen->FindWidget<Button>(button);
        ASSERT_NE(b, nullptr) << button;
        b->Click();
    }
    // Click sounds started since the last call.
    int Clicks() {
        world.Step();
        auto* device = audio->DeviceAs<DummyAudioDevice>();
        device->Render(256);
        int n = 0;
        for (const PlayedSound& s : device->Played()) n += s.clip == "click";
        device->ClearPlayed();
        return n;
    }
    static std::string TextOf(ScreenPanel* s, const char* name) {
        Text* t = s->FindWidget<Text>(name);
        return t ? t->text : "<missing>";
    }
    static bool Shown(ScreenPanel* s, const char* name) {
        SceneObject* o = s->FindObject(name);
        return o && o->ActiveInHierarchy();
    }

    AudioService* audio = nullptr;
    ImgMainWindow* menu = nullptr;
    ImgTopWindow* bar = nullptr;
    std::vector<std::string> opened;
};
