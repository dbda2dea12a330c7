// AudioSource, AudioListener and AudioService in a world with the dummy device: content fields,
// clips as resources, positions from transforms, enable/disable/destroy and the audio clock.
#include "platform/audio/audio_source.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_settings.h"
#include "platform/audio/dummy_audio_device.h"
#include "platform/audio/register_audio.h"
#include "platform/content/resources.h"
#include "platform/core/time.h"
#include "tests/platform/audio/audio_test_util.h"
#include "tests/support/test_world.h"

using namespace audio_test;

namespace {
// Frames per render step. Output is interleaved stereo, so one block gives 1024 floats, with frame
// 0 at [0] (left) and [1] (right).
constexpr int kBlock = 512;

// Each test gets its own world, with the service and device installed in it. The destructor body
// runs before the members are destroyed, so the cache is cleared and the folder removed while the
// world still exists.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        // Content names its components by string, so the audio types have to be registered before
        // a test spawns a template with "AudioSource" in it.
        RegisterAudioComponents();
        // A resources folder holding one Ogg clip, "Sounds/tone".
        assets = std::filesystem::temp_directory_path() / ("sortie_audio_" + std::to_string(::getpid()));
        std::filesystem::create_directories(assets / "Resources/Sounds");
        // The folder name depends only on the process id, so tests in one process share it, and a
        // stopped run may leave it behind. Without overwrite_existing, a leftover file would make
        // copy_file throw.
        std::filesystem::copy_file(std::string(SORTIE_AUDIO_TEST_DATA) + "/tone_440_left.ogg",
                                   assets / "Resources/Sounds/tone.ogg",
                                   std::filesystem::copy_options::overwrite_existing);
        t.Device().assetsPath = assets.string();
        // The cache is static and outlives a single test. Clearing it here and in the destructor
        // makes each test look up its clips in its own folder.
        Resources::ClearCache();
        service = AudioService::Install(t.GetWorld(), std::make_unique<DummyAudioDevice>());
        // A borrowed pointer: the device was handed over in a unique_ptr, so it must not be
        // deleted here.
        device = service->DeviceAs<DummyAudioDevice>();
    }
    ~AudioSourceTest() override {
        Resources::ClearCache();
        std::filesystem::remove_all(assets);
    }

    // AddComponent runs before the clip is set, so the source wakes with nothing to play. Tests
    // that want sound call Play themselves.
    AudioSource* MakeSource(const std::string& name, std::shared_ptr<const AudioClip> clip, bool loop = true) {
        SceneObject* o = t.GetWorld().CreateObject(name);
        auto* s = o->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }
    // Copies the samples out, so a result can be kept and compared without depending on how long
    // the device's buffer stays valid.
    std::vector<float> Render(int frames) {
        auto span = device->Render(frames);
        return {span.begin(), span.end()};
    }

    TestWorld t;
    std::filesystem::path assets;
    AudioService* service = nullptr;
    DummyAudioDevice* device = nullptr;
};
}  // namespace

TEST_F(AudioSourceTest, ContentSetsTheFieldsAndLoadsTheClipByPath) {
    SceneObject* o = t.Spawn(R"({"name": "Radio", "components": [{"type": "AudioSource",
        "clip": "Sounds/tone", "volume": 0.5, "pitch": 2, "loop": true, "spatialBlend": 0.25,
        "minDistance": 3, "maxDistance": 40, "mute": false, "playOnAwake": true}]})");
    ASSERT_NE(o, nullptr);
    auto* s = o->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->clip);
    EXPECT_EQ(s->clip->Name(), "tone");
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    EXPECT_FLOAT_EQ(s->pitch, 2.0f);
    EXPECT_TRUE(s->loop);
    EXPECT_FLOAT_EQ(s->spatialBlend, 0.25f);
    EXPECT_FLOAT_EQ(s->minDistance, 3.0f);
    EXPECT_FLOAT_EQ(s->maxDistance, 40.0f);
    EXPECT_TRUE(s->IsPlaying());  // played on awake

    // Half a second is 24000 frames, so one counted crossing stands for 2 Hz. Pitch 2 doubles the
    // 440 Hz tone to 880, and the tolerance of 20 allows ten crossings either way.
    auto left = Channel(Render(48000 / 2), 0);
    EXPECT_NEAR(Frequency(left, 48000), 880.0, 20.0);
    ASSERT_EQ(device->Played().size(), 1u);
    EXPECT_EQ(device->Played()[0].clip, "tone");

    // A clip that cannot be found costs only the clip: the object and its source are still made,
    // and the log names the path.
    SceneObject* copy = t.Spawn(R"({"name": "Broken", "components": [{"type": "AudioSource",
        "clip": "Sounds/none"}]})");
    EXPECT_FALSE(copy->GetComponent<AudioSource>()->clip);
    EXPECT_TRUE(t.Logs().Contains("Sounds/none"));
    EXPECT_FALSE(copy->GetComponent<AudioSource>()->IsPlaying());
}

TEST_F(AudioSourceTest, PositionsComeFromTheTransformsEachFrame) {
    SceneObject* ears = t.GetWorld().CreateObject("Camera");
    ears->AddComponent<AudioListener>();
    ears->GetTransform()->SetPosition({10, 0, 0});
    // A constant signal turns each output sample into 0.5 times the channel's gain, so one frame
    // is enough to read the gain.
    AudioSource* s = MakeSource("Engine", Constant("hum", 0.5f, 48000));
    s->spatialBlend = 1.0f;
    s->minDistance = 5.0f;
    s->GetTransform()->SetPosition({12, 0, 0});  // to the listener's right
    s->Play();
    // The Step carries the transforms to the audio side. The first block after it is thrown away,
    // so the gains are read a full block after the move.
    t.Step();
    Render(kBlock);
    auto out = Render(kBlock);
    EXPECT_LT(out[0], 0.05f);
    // The source is 2 units away, inside minDistance 5, so nothing is lost to distance. Panned
    // fully right, the gain is about 1.414 and the sample about 0.707.
    EXPECT_GT(out[1], 0.5f);

    ears->GetTransform()->SetRotation(Quaternion::Euler(0, 180, 0));  // turned round
    t.Step();
    Render(kBlock);
    out = Render(kBlock);
    EXPECT_GT(out[0], 0.5f);
    EXPECT_LT(out[1], 0.05f);

    s->GetTransform()->SetPosition({10, 0, 20});  // far ahead: quiet and centred
    t.Step();
    Render(kBlock);
    out = Render(kBlock);
    // The distance is 20 and minDistance 5, so the gain is 5 / 20 = 0.25 and each side gets 0.5 *
    // 0.25 = 0.125.
    EXPECT_NEAR(out[0], 0.5f * 5.0f / 20.0f, 1e-4f);
    EXPECT_NEAR(out[1], out[0], 1e-4f);
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysOnAwakeAgain) {
    AudioSource* s = MakeSource("Music", Constant("song", 0.5f, 48000));
    EXPECT_FALSE(s->IsPlaying());  // the clip was set after the component woke
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    s->SetEnabled(false);
    EXPECT_FALSE(s->IsPlaying());
    // Play on a disabled source must not start it, nor may the one-shot below. The two calls
    // together are expected to leave one log line.
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    s->PlayOneShot(Constant("beep", 0.5f, 100));
    EXPECT_EQ(t.Logs().Count("while the source is disabled"), 1);
    EXPECT_EQ(Render(kBlock)[0], 0.0f);
    // The clip is in place this time, so enabling starts it without a call to Play.
    s->SetEnabled(true);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(Render(kBlock)[0], 0.5f, 1e-5f);

    // Deactivating the owner has to stop the sound just as disabling the component does.
    s->Owner()->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, PauseUnPauseAndTheStaticListenerControls) {
    AudioSource* s = MakeSource("Music", Constant("song", 0.5f, 48000));
    s->Play();
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(Render(kBlock)[0], 0.0f);
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.5f);
    // The clip's 0.5 times the listener volume of 0.5. That volume stays in force for the rest of
    // the test, so the last check expects 0.25 again.
    EXPECT_NEAR(Render(kBlock)[0], 0.25f, 1e-5f);
    AudioListener::SetPaused(true);
    EXPECT_TRUE(AudioListener::Paused());
    EXPECT_EQ(Render(kBlock)[0], 0.0f);
    AudioListener::SetPaused(false);
    // The application's pause is a second, separate way to silence the output. A Step follows each
    // change so that the audio side sees it before the next render.
    t.GetWorld().SetApplicationPaused(true);
    t.Step();
    EXPECT_EQ(Render(kBlock)[0], 0.0f);
    t.GetWorld().SetApplicationPaused(false);
    t.Step();
    EXPECT_NEAR(Render(kBlock)[0], 0.25f, 1e-5f);
}

TEST_F(AudioSourceTest, DestroyingTheSourceCutsItsSoundsAndFreesItsEmitter) {
    AudioSource* s = MakeSource("Gun", Constant("hum", 0.25f, 48000));
    s->Play();
    s->PlayOneShot(Constant("bang", 0.25f, 48000), 2.0f);
    // The looping clip gives 0.25 and the one-shot 0.25 * 2.0 = 0.5. Both sound through the same
    // source and add up to 0.75.
    EXPECT_NEAR(Render(kBlock)[0], 0.75f, 1e-5f);
    Destroy(s->Owner());
    t.Step();
    EXPECT_EQ(Render(kBlock)[0], 0.0f);
    // The emitter slot went back: many sources made and destroyed never run out.
    for (int i = 0; i < 3000; ++i) {
        // DestroyImmediate removes each source within its own pass, while the world steps and
        // renders only on every hundredth pass. Up to 100 sources therefore come and go between
        // two renders, and each must still get an emitter.
        AudioSource* each = MakeSource("Shot", Constant("pop", 0.1f, 10), false);
        each->Play();
        EXPECT_TRUE(each->IsPlaying());
        DestroyImmediate(each->Owner());
        if (i % 100 == 0) {
            t.Step();
            Render(kBlock);
        }
    }
    EXPECT_FALSE(t.Logs().Contains("emitters are in use"));
}

TEST_F(AudioSourceTest, ScheduledPlayUsesTheAudioClock) {
    Render(kBlock * 4);
    // The clock follows rendered frames, not world steps: 2048 frames at 48000 per second is about
    // 0.0427 s, with no Step taken.
    EXPECT_DOUBLE_EQ(AudioSettings::DspTime(), kBlock * 4 / 48000.0);
    EXPECT_DOUBLE_EQ(Time::AudioClock(), AudioSettings::DspTime());
    EXPECT_EQ(AudioSettings::OutputSampleRate(), 48000);

    AudioSource* s = MakeSource("Fire", Constant("shot", 0.5f, 100), false);
    s->PlayScheduled(AudioSettings::DspTime() + 0.01);  // 480 frames on
    Render(kBlock * 2);
    ASSERT_EQ(device->Played().size(), 1u);
    // Frames count from the device's first render, so the start is at 2048 + 480 = 2528. As 480 is
    // no multiple of 512, the sound must begin inside a block and not at its edge.
    EXPECT_EQ(device->Played()[0].frame, kBlock * 4 + 480);
}

// No service is installed in this world. Every call must do nothing and the static getters fall
// back to fixed values: clock 0, rate 0, volume 1.
TEST(AudioSourceWithoutServiceTest, SourcesAreInertAndTheClockReadsZero) {
    TestWorld t;
    auto* s = t.GetWorld().CreateObject("Lonely")->AddComponent<AudioSource>();
    s->clip = Constant("hum", 0.5f, 100);
    s->Play();
    s->PlayOneShot(s->clip);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(AudioSettings::DspTime(), 0.0);
    EXPECT_EQ(AudioSettings::OutputSampleRate(), 0);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
}
