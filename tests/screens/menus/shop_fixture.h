// ShopTest: the screen world with every component registered and the shipped scenes, for the
// economy screens; helpers to reach widgets, press buttons and read the shown state.
#pragma once

#include <string>

#include "app/game_setup.h"
#include "foundation/ui_controller.h"
#include "platform/anim/animation_service.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/dummy_audio_device.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/screens/screen_fixture.h"

class ShopTest : public ScreenTest {
protected:
    ShopTest() {
        RegisterAllComponents();
        world.GetWorld().AddService(std::make_unique<AnimationService>());
        audio = AudioService::Install(world.GetWorld(), std::make_unique<DummyAudioDevice>());
        world.UseAssetScenes();
        bus.Plain(EventName::REFRESH_COIN);
    }
    // The menu scene, with its UI root and sound player, started.
    void LoadMenu() {
        world.LoadScene(1);
        Frames(2);
        // The top bar, opened with the menu, took the coin refresh name over: the recorder takes it back.
        bus.Plain(EventName::REFRESH_COIN);
    }
    static SceneObject* Child(SceneObject* o, const std::string& path) {
        if (!o) return nullptr;
        Transform* t = path.find('/') == std::string::npos ? o->GetTransform()->FindDeep(path) : o->GetTransform()->Find(path);
        return t ? t->Owner() : nullptr;
    }
    static std::string TextOf(SceneObject* o) {
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no text>";
    }
    static std::string TextOf(const ScreenPanel* s, const std::string& name) { return TextOf(s->FindObject(name)); }
    static bool Shown(SceneObject* o) { return o && o->ActiveSelf(); }
    static bool Shown(const ScreenPanel* s, const std::string& name) { return Shown(s->FindObject(name)); }
    static void Press(const ScreenPanel* s, const std::string& name) {
        SceneObject* o = s->FindObject(name);
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<Button>()->onClick.Invoke();
    }
    static void Press(SceneObject* o) { o->GetComponent<Button>()->onClick.Invoke(); }
    // Steps real time until a rewarded advertisement asked for now has been watched and paid,
    // and its analytics lines written.
    void WatchAd() { StepReal(13); }
    // The next rewarded advertisement is left before its reward.
    void LeaveNextAdEarly() {
        Net().ScriptShow(SimAds::AdFormat::Rewarded, {std::nullopt, std::nullopt, 3.0f, true});
    }
    template <class T>
    T* Shown() {
        T* s = PanelManager::Find<T>();
        return s && s->IsShown() ? s : nullptr;
    }
    int Refreshes() const { return bus.Count("REFRESHCOIN"); }
    // The click sounds played so far on the shared effects source.
    int Clicks() {
        auto* device = audio->DeviceAs<DummyAudioDevice>();
        device->Render(64);
        int n = 0;
        for (const auto& p : device->Played()) n += p.clip == "click";
        return n;
    }
    AudioService* audio = nullptr;
};
