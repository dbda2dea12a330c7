// The scene effects: the snow that travels with the camera, the delayed twinkle and the
// numbered reload sounds with the sound switch.
#include <memory>

#include "app/game_setup.h"
#include "foundation/audio_controller.h"
#include "missions/scene_effects/snow.h"
#include "missions/scene_effects/wait_twinkle.h"
#include "missions/scene_effects/weapon_reload_sound.h"
#include "platform/anim/animation_service.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/dummy_audio_device.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

// The tests build an effect by hand or spawn its template, step the world a known number of
// frames, then read back transforms, enabled flags, mute flags or the names of the clips played.
// The fixture must register the components and install the animation and audio services before a
// test creates anything. The audio device is a dummy whose play log Heard() reads and empties, so
// sound checks work as pairs: trigger, step, then Heard().
class SceneEffectsTest : public FoundationTest {
protected:
    SceneEffectsTest() {
        RegisterAllComponents();
        world.GetWorld().AddService(std::make_unique<AnimationService>());
        auto device = std::make_unique<DummyAudioDevice>();
        // Taken before the move below, which leaves device null. The service owns the device, and
        // this pointer only observes it.
        audio = device.get();
        AudioService::Install(world.GetWorld(), std::move(device));
    }
    SceneObject* MainCamera(const Vector3& at, const Quaternion& facing) {
        SceneObject* cam = world.GetWorld().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        cam->GetTransform()->SetPositionAndRotation(at, facing);
        return cam;
    }
    // Renders a block, copies the clip names and clears the log, so each call reports only what
    // was logged since the previous one.
    std::vector<std::string> Heard() {
        audio->Render(1024);
        std::vector<std::string> names;
        for (const PlayedSound& p : audio->Played()) names.push_back(p.clip);
        audio->ClearPlayed();
        return names;
    }
    DummyAudioDevice* audio = nullptr;
};

TEST_F(SceneEffectsTest, TheSnowTemplateFallsAroundTheMainCameraWhereverItGoes) {
    SceneObject* cam = MainCamera({5, 2, -3}, Quaternion::Euler(10, 70, 0));
    SceneObject* snow = world.SpawnResource("FX/Weather/Snow");
    ASSERT_TRUE(snow);
    ASSERT_TRUE(snow->GetComponent<Snow>());
    world.Step(1);
    EXPECT_NEAR((snow->GetTransform()->Position() - Vector3{5, 2, -3}).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(snow->GetTransform()->Rotation(), Quaternion::Euler(10, 70, 0)), 0.0f, 0.01f);

    cam->GetTransform()->SetPositionAndRotation({40, 3, 12}, Quaternion::Euler(0, -90, 0));
    world.StepSeconds(1.0f);
    EXPECT_NEAR((snow->GetTransform()->Position() - Vector3{40, 3, 12}).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(snow->GetTransform()->Rotation(), Quaternion::Euler(0, -90, 0)), 0.0f, 0.01f);
    // The flakes are falling around the camera.
    ParticleSystem* flakes = snow->GetComponentInChildren<ParticleSystem>();
    ASSERT_TRUE(flakes);
    EXPECT_GT(flakes->Particles().size(), 100u);

    // Without a main camera the snow stays where it is.
    world.GetWorld().DestroyImmediate(cam);
    world.Step(2);
    EXPECT_NEAR((snow->GetTransform()->Position() - Vector3{40, 3, 12}).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(SceneEffectsTest, TheTwinkleStartsAfterItsDelayAndStaysOn) {
    const struct {
        float wait;
        int framesOff;  // frames at 1/60 s that still find the controller off
    } cases[] = {{0.5f, 29}, {0.0f, 0}, {-1.0f, 0}};
    // The step before the loop is not counted. A wait of 0.5 s is 30 frames at 1/60 s, so the loop
    // sees 29 of them. Waits of 0 and -1 switch the controller on in that first step, which gives
    // 0.
    for (const auto& c : cases) {
        SceneObject* star = world.GetWorld().CreateObject("Star");
        auto* anim = star->AddComponent<Animator>();
        anim->SetEnabled(false);
        auto* twinkle = star->AddComponent<WaitTwinkle>();
        twinkle->myAnimator = anim;
        twinkle->waitTime = c.wait;
        world.Step(1);
        int off = 0;
        // The limit of 100 turns a controller that never starts into a failed check instead of an
        // endless loop.
        while (!anim->Enabled() && off < 100) {
            ++off;
            world.Step(1);
        }
        EXPECT_EQ(off, c.framesOff) << c.wait;
        // Switched off again later, it is on again in the next frame.
        anim->SetEnabled(false);
        world.Step(1);
        EXPECT_TRUE(anim->Enabled()) << c.wait;
        // The wait stays below 0 once it has run out, which is why the second switch-on came
        // without a new delay.
        EXPECT_LT(twinkle->waitTime, 0.0f);
    }
    // Without a controller there is nothing to start.
    auto* bare = world.GetWorld().CreateObject("Bare")->AddComponent<WaitTwinkle>();
    bare->waitTime = 0;
    world.Step(2);
    EXPECT_FALSE(bare->myAnimator.Get());
}

TEST_F(SceneEffectsTest, ReloadSoundsPlayByNumberAndFollowTheSoundSwitch) {
    SceneObject* gun = world.GetWorld().CreateObject("Gun");
    auto* source = gun->AddComponent<AudioSource>();
    source->playOnAwake = false;
    auto* reload = gun->AddComponent<WeaponReloadSound>();
    reload->sounds = {AudioClip::Create("mag out", std::vector<float>(4410, 0.2f), 1, 44100),
                      AudioClip::Create("mag in", std::vector<float>(4410, 0.2f), 1, 44100)};
    world.Step(1);
    // The test never assigns the source; the component found it on its own object.
    EXPECT_EQ(reload->myAudioSource.Get(), source);
    // Empties the log, so the next check sees only the sound it asked for.
    Heard();

    // Numbers count from 0, so 1 is the second clip, "mag in".
    reload->PlaySound(1);
    world.Step(1);
    EXPECT_EQ(Heard(), std::vector<std::string>{"mag in"});
    AnimationEvent event;
    event.functionName = "PlaySound";
    event.intParameter = 0;
    // The path an animation clip takes: the event carries the function name and, as its integer,
    // the clip number. 0 gives "mag out".
    reload->OnAnimationEvent(event);
    world.Step(1);
    EXPECT_EQ(Heard(), std::vector<std::string>{"mag out"});

    // Numbers outside the list play nothing; the fault is logged once.
    reload->PlaySound(2);
    reload->PlaySound(-1);
    world.Step(1);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(world.Logs().Count("WeaponReloadSound on 'Gun': no sound"), 1);

    AudioController::SetSound(false);
    EXPECT_TRUE(source->mute);
    AudioController::SetSound(true);
    EXPECT_FALSE(source->mute);
    // A reload sound without a source of its own still follows the switch without a fault.
    auto* silent = world.GetWorld().CreateObject("Silent")->AddComponent<WeaponReloadSound>();
    silent->sounds = reload->sounds;
    world.Step(1);
    // The number is valid here, so silence can only come from the absent source.
    silent->PlaySound(0);
    AudioController::SetSound(false);
    AudioController::SetSound(true);
    world.Step(1);
    EXPECT_TRUE(Heard().empty());
}

}  // namespace
