// Sound switches: followers are called at once and on every flip, in registration order; ended
// followers are skipped; the controller keeps one live copy across scene loads and mutes its own
// sources; and the shipped clips load and play.
#include "foundation/add_to_audio.h"
#include "foundation/audio_controller.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/dummy_audio_device.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

// Drives the static sound and music switches and reads the result from what follower callbacks
// record and from the mute flags of real AudioSource components. The text below describes the
// object most controller tests spawn: a root whose references point at two child sources, one for
// music and one for effects. A switch's starting state comes from Configure, so a test that needs
// it off sets it there before it spawns or registers anything, and flips it later through
// AudioController.
const char* kController = R"({
  "name": "Audio",
  "components": [{"type": "AudioController", "musicAudio": {"ref": "Audio/Music"}, "soundAudio": {"ref": "Audio/Sound"},
                  "click": "Sounds/click", "win": "Sounds/win"}],
  "children": [
    {"name": "Music", "components": [{"type": "AudioSource", "loop": true, "playOnAwake": false}]},
    {"name": "Sound", "components": [{"type": "AudioSource", "playOnAwake": false}]}
  ]
})";

class AudioControllerTest : public FoundationTest {
protected:
    // Nothing on the way is checked for null, so `child` must name a direct child that exists, as
    // "Music" and "Sound" do in the text above.
    AudioSource* Source(SceneObject* root, const char* child) {
        return root->GetTransform()->Find(child)->Owner()->GetComponent<AudioSource>();
    }
};

TEST_F(AudioControllerTest, AFollowerAddedWhileSoundIsOffStartsMuted) {
    // Set before any follower exists, so the `false` below can only come from the call made at
    // registration, not from a flip.
    Configure::SetSound(false);
    std::vector<bool> calls;
    AudioController::AddSound(nullptr, [&](bool on) { calls.push_back(on); });
    EXPECT_EQ(calls, std::vector<bool>{false});
    std::vector<bool> music;
    AudioController::AddMusic(nullptr, [&](bool on) { music.push_back(on); });
    // The music switch was left alone, so its follower starts with true: the two switches are
    // independent.
    EXPECT_EQ(music, std::vector<bool>{true});
}

TEST_F(AudioControllerTest, FlippingCallsEveryLiveFollowerInRegistrationOrder) {
    std::string seen;
    for (const char* name : {"a", "b", "c"})
        AudioController::AddSound(nullptr, [&seen, name](bool on) { seen += std::string(name) + (on ? "1" : "0"); });
    // Each registration has already called its follower once; clearing drops those calls and
    // leaves only the flips.
    seen.clear();
    AudioController::SetSound(false);
    AudioController::SetSound(true);
    // Off reaches a, b and c before on reaches any of them, hence three zeros and then three ones.
    EXPECT_EQ(seen, "a0b0c0a1b1c1");
    AudioController::SetMusic(false);
    EXPECT_EQ(seen, "a0b0c0a1b1c1");
}

TEST_F(AudioControllerTest, FollowersOfEndedObjectsAreSkippedAndPruned) {
    SceneObject* weapon = world.GetWorld().CreateObject("Weapon");
    SceneObject* enemy = world.GetWorld().CreateObject("Enemy");
    std::string seen;
    AudioController::AddSound(weapon, [&](bool) { seen += "weapon;"; });
    AudioController::AddSound(enemy, [&](bool) { seen += "enemy;"; });
    seen.clear();
    // The owner must be gone before the flip, since the flip is what has to pass over its
    // follower.
    DestroyImmediate(weapon);
    AudioController::SetSound(false);
    EXPECT_EQ(seen, "enemy;");
    // Two were registered; the ended owner's entry no longer counts.
    EXPECT_EQ(AudioController::SoundFollowerCount(), 1u);
}

TEST_F(AudioControllerTest, TheControllerMutesItsSourcesWithTheSwitches) {
    Configure::SetMusic(false);
    SceneObject* root = world.Spawn(kController);
    ASSERT_NE(root, nullptr);
    AudioController* controller = root->GetComponent<AudioController>();
    EXPECT_EQ(AudioController::Instance(), controller);
    // Read straight after the spawn, without a Step: the stored music switch is already applied.
    EXPECT_TRUE(Source(root, "Music")->mute);
    EXPECT_FALSE(Source(root, "Sound")->mute);
    AudioController::SetMusic(true);
    AudioController::SetSound(false);
    EXPECT_FALSE(Source(root, "Music")->mute);
    EXPECT_TRUE(Source(root, "Sound")->mute);
    // A follower whose source is gone does nothing.
    DestroyImmediate(Source(root, "Sound"));
    // There is no value left to check; the flip only has to get past the destroyed source while
    // the controller itself still lives.
    AudioController::SetSound(true);
}

TEST_F(AudioControllerTest, ASecondCopyDestroysItselfAndRegistersNothing) {
    world.UseScenes({{"Menu", std::string(R"({"objects": [)") + kController + "]}"}, {"Level", R"({"objects": []})"}});
    world.LoadScene(0);
    AudioController* first = AudioController::Instance();
    ASSERT_NE(first, nullptr);
    // Taken after the first load, as the baseline that the reload of the same scene must not
    // raise.
    const size_t music = AudioController::MusicFollowerCount(), sound = AudioController::SoundFollowerCount();

    world.LoadScene(1);
    EXPECT_EQ(AudioController::Instance(), first);  // kept across the load
    world.LoadScene(0);
    // Gives the second copy frames in which to go away before the controllers are counted.
    world.Step(2);
    EXPECT_EQ(AudioController::Instance(), first);
    EXPECT_EQ(world.GetWorld().FindObjectsOfType<AudioController>(true).size(), 1u);
    EXPECT_EQ(AudioController::MusicFollowerCount(), music);
    EXPECT_EQ(AudioController::SoundFollowerCount(), sound);
}

TEST_F(AudioControllerTest, AddToAudioFollowsTheSoundSwitchFromItsFirstFrame) {
    Configure::SetSound(false);
    SceneObject* box = world.Spawn(R"({"name": "Radio", "components": [
        {"type": "AudioSource", "playOnAwake": false}, {"type": "AddToAudio", "myAudioSource": {"ref": "Radio"}}]})");
    AudioSource* source = box->GetComponent<AudioSource>();
    // Spawning alone does not mute; the component takes up the switch in the Step that follows,
    // and later flips reach it without one.
    EXPECT_FALSE(source->mute);
    world.Step();
    EXPECT_TRUE(source->mute);
    AudioController::SetSound(true);
    EXPECT_FALSE(source->mute);
}

TEST_F(AudioControllerTest, SharedClipsPlayOnTheEffectsSource) {
    AudioService* audio = AudioService::Install(world.GetWorld(), std::make_unique<DummyAudioDevice>());
    AudioController::PlayClick();  // no controller yet: nothing happens
    world.Spawn(kController);
    AudioController::PlayClick();
    AudioController::PlayOneShot(AudioController::Instance()->win);
    AudioController::PlayOneShot(nullptr);
    world.Step();
    auto* device = audio->DeviceAs<DummyAudioDevice>();
    device->Render(1024);
    // Four calls were made, but the click before the spawn and the null clip leave no trace.
    ASSERT_EQ(device->Played().size(), 2u);
    EXPECT_EQ(device->Played()[0].clip, "click");
    EXPECT_EQ(device->Played()[1].clip, "win");
}

TEST_F(AudioControllerTest, TheShippedClipsAreDistinctAndFitForUse) {
    // Both bounds are inclusive and in seconds.
    struct Expect {
        const char* name;
        double minSeconds, maxSeconds;
    };
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (Expect e : {Expect{"click", 0.01, 0.2}, Expect{"talentJump", 0.02, 0.3}, Expect{"talentUpgrade", 0.3, 2},
                     Expect{"win", 1, 4}, Expect{"fail", 1, 4}, Expect{"headshoot", 0.1, 1}, Expect{"explosion", 1, 4},
                     Expect{"menuMusic", 8, 40}}) {
        auto clip = Resources::Load<AudioClip>(std::string("Sounds/") + e.name);
        ASSERT_NE(clip, nullptr) << e.name;
        EXPECT_GE(clip->Length(), e.minSeconds) << e.name;
        EXPECT_LE(clip->Length(), e.maxSeconds) << e.name;
        float peak = 0;
        for (float v : clip->Data()) peak = std::max(peak, std::fabs(v));
        // Samples are compared by absolute value, so a silent or very faint clip fails.
        EXPECT_GT(peak, 0.3f) << e.name;
        for (const auto& other : clips) EXPECT_NE(other->Data(), clip->Data()) << e.name;
        // Added only after the comparison, so that a clip is never compared with itself.
        clips.push_back(clip);
    }
    // The music loops: its last sample joins its first without a jump.
    const auto& music = clips.back()->Data();
    // `clips.back()` is the music only because "menuMusic" stands last in the list above; a new
    // clip must go before it.
    EXPECT_LT(std::fabs(music.front() - music.back()), 0.05f);
}

}  // namespace
