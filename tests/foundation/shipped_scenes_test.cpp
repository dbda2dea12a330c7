// The shipped boot and menu scenes: the boot screen loads cleanly, fills its bar and hands over
// to the menu scene, which brings the UI root, the sound player with its clips and playing music,
// and the weapon preview rig with one point per weapon.
#include "app/game_setup.h"
#include "foundation/audio_controller.h"
#include "foundation/foundation_hooks.h"
#include "foundation/img_load_scene.h"
#include "foundation/ui_controller.h"
#include "foundation/weapon_table.h"
#include "platform/anim/animation_service.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/dummy_audio_device.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/services/simulated_services.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

// Loads the boot and menu scenes by build index into a world that has UI, physics, animation,
// audio and simulated services, then checks the state their components reach. The constructor does
// the setup, so components, services and scene source are in place before a test body calls
// LoadScene. Panels and hooks are reached through static calls and would outlive one test, so the
// fixture clears the hooks on both ends and closes the panels at the end. Tests that depend on a
// setting, such as language or the music switch, apply it before the load.
class ShippedScenesTest : public FoundationTest {
protected:
    ShippedScenesTest() {
        // The shipped scenes use components of every module, as the game registers them.
        RegisterAllComponents();
        FoundationHooks::Reset();
        world.GetWorld().AddService(std::make_unique<UiSystem>());
        world.GetWorld().AddService(std::make_unique<PhysicsWorld>());
        world.GetWorld().AddService(std::make_unique<AnimationService>());
        // The dummy device is handed over here and reached again later through the returned
        // service, which lets a test render audio by hand and read what was played.
        audio = AudioService::Install(world.GetWorld(), std::make_unique<DummyAudioDevice>());
        AddSimulatedServices(world.GetWorld(), SimulatedServicesSettings{});
        world.UseAssetScenes();
    }
    ~ShippedScenesTest() override {
        PanelManager::CloseAll();
        FoundationHooks::Reset();
    }
    AudioService* audio = nullptr;
};

TEST_F(ShippedScenesTest, BootScreenHandsOverToTheMenuScene) {
    world.SetScreenSize(2340, 1080);
    world.LoadScene(0);
    ImgLoadScene* boot = world.GetWorld().FindObjectOfType<ImgLoadScene>();
    ASSERT_NE(boot, nullptr);
    ASSERT_TRUE(boot->ImgLoad);
    EXPECT_FLOAT_EQ(boot->ImgLoad->FillAmount(), 0.0f);
    world.Step(30);
    EXPECT_GT(boot->ImgLoad->FillAmount(), 0.3f);
    // The expected scale is 2340 / 1920 = 1.21875, the width of this screen against a 1920 wide
    // one of the same height.
    EXPECT_FLOAT_EQ(boot->GetTransform()->GetChild(0)->LocalScale().x, 1.21875f);
    SceneObject* caption = world.GetWorld().Find("Canvas/ImgLoadScene/Layout/TxtLoading");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<Text>()->text, "Loading...");

    // Thirty steps are already done, so the total number of steps is frames - 1. The limit of 73
    // below therefore allows 72 steps for the hand-over. The cap of 200 ends the loop if the menu
    // never comes, and the scene name check then fails instead of the test hanging.
    int frames = 31;
    while (world.GetWorld().ActiveScene().BuildIndex() == 0 && frames < 200) {
        world.Step();
        ++frames;
    }
    EXPECT_EQ(world.GetWorld().ActiveScene().Name(), "Menu");
    EXPECT_LE(frames, 73);
    for (const auto& line : world.Logs().Lines()) EXPECT_NE(line.level, LogLevel::Warning) << line.text;
}

TEST_F(ShippedScenesTest, TheBootCaptionFollowsTheSystemLanguage) {
    const std::pair<SystemLanguage, const char*> cases[] = {{SystemLanguage::German, "Lädt..."},
                                                            {SystemLanguage::ChineseTraditional, "加载中..."},
                                                            {SystemLanguage::Spanish, "Loading..."}};
    for (auto [language, caption] : cases) {
        // Resetting before each load keeps the previous case's language choice from carrying over.
        // Traditional Chinese expects the simplified caption, and Spanish, which has no caption of
        // its own here, expects the English one.
        ResManager::ResetProcessState();
        world.SetLanguage(language);
        world.LoadScene(0);
        EXPECT_EQ(world.GetWorld().Find("Canvas/ImgLoadScene/Layout/TxtLoading")->GetComponent<Text>()->text, caption);
    }
}

TEST_F(ShippedScenesTest, MenuSceneHasItsRootsMusicAndPreviewRig) {
    world.LoadScene(1);
    world.Step(2);
    EXPECT_NE(UIController::Instance(), nullptr);
    AudioController* sound = AudioController::Instance();
    ASSERT_NE(sound, nullptr);
    for (auto* clip : {&sound->click, &sound->talentJump, &sound->talentUpgrade, &sound->win, &sound->fail,
                       &sound->headshoot, &sound->explosion})
        EXPECT_TRUE(*clip);
    ASSERT_TRUE(sound->musicAudio);
    EXPECT_TRUE(sound->musicAudio->loop);
    EXPECT_TRUE(sound->musicAudio->IsPlaying());
    EXPECT_FALSE(sound->musicAudio->mute);

    audio->DeviceAs<DummyAudioDevice>()->Render(512);
    const auto& played = audio->DeviceAs<DummyAudioDevice>()->Played();
    ASSERT_FALSE(played.empty());
    // The menu music has to be the first clip the device played, not just one among several.
    EXPECT_EQ(played[0].clip, "menuMusic");

    SceneObject* point = world.GetWorld().Find("WeponScene/Main Camera/WeponPoint");
    ASSERT_NE(point, nullptr);
    // The count and the lookup by name work together: the count rules out extra points, the names
    // rule out missing ones.
    ASSERT_EQ(point->GetTransform()->ChildCount(), kWeaponCount);
    for (const Weapon& w : Configure::Weapons()) EXPECT_NE(point->GetTransform()->Find(w.name), nullptr) << w.name;
    for (const auto& line : world.Logs().Lines()) EXPECT_NE(line.level, LogLevel::Warning) << line.text;
}

TEST_F(ShippedScenesTest, MusicStartsMutedWhenTheSwitchIsOff) {
    // The switch has to be off before the load, because mute is checked right after it without a
    // step.
    Configure::SetMusic(false);
    world.LoadScene(1);
    EXPECT_TRUE(AudioController::Instance()->musicAudio->mute);
}

}  // namespace
