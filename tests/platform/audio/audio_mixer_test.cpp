// AudioMixer through the dummy device: pitch, mute, scheduling, looping, one-shots, pause,
// panning and fall-off, master controls, clip lifetime and the command queue.
#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include "platform/audio/dummy_audio_device.h"
#include "platform/core/log.h"
#include "tests/platform/audio/audio_test_util.h"

using namespace audio_test;

namespace {
// Renders an AudioMixer by hand through a dummy device, so audio time moves only when a test asks
// for frames and results can be checked to the sample. Calls on the mixer are queued and take
// effect in the next rendered block, while IsPlaying answers at once. A typical test makes an
// emitter, plays a generated clip, renders, and then measures level, frequency or the device's
// list of started sounds. Constant clips make gains readable, and ramps show the position within a
// clip.
constexpr int kRate = 48000;
// Gain changes are spread over one block, so tests that need the settled level render one block
// first and measure the next.
constexpr int kBlock = 512;

class MixerTest : public ::testing::Test {
protected:
    explicit MixerTest(AudioMixer::Options options = {}) : mixer(options) { device.Open(mixer); }
    // The device is closed while the mixer it reads from still exists, since this body runs before
    // the members are destroyed.
    ~MixerTest() override { device.Close(); }

    // Renders in device-sized blocks and returns the interleaved result.
    std::vector<float> Render(int frames) {
        std::vector<float> out;
        out.reserve(size_t(frames) * 2);
        while (frames > 0) {
            // The last block may be shorter: 24000 frames are 46 blocks of 512 and one of 448.
            const int n = std::min(frames, kBlock);
            auto block = device.Render(n);
            out.insert(out.end(), block.begin(), block.end());
            frames -= n;
        }
        return out;
    }
    std::vector<float> RenderLeft(int frames) { return Channel(Render(frames), 0); }

    EmitterId Emitter(EmitterParams params = {}) {
        EmitterId id = mixer.CreateEmitter();
        mixer.SetParams(id, params);
        return id;
    }

    // Declared before the mixer so that it is built first and destroyed last, and can catch
    // messages from the mixer's whole life.
    LogCapture log;
    AudioMixer mixer;
    DummyAudioDevice device;
};

// Returns the index of the first sample that is not exactly 0, or -1 if there is none. It relies
// on silence being true zeros.
int FirstNonZero(const std::vector<float>& samples) {
    for (size_t i = 0; i < samples.size(); ++i)
        if (samples[i] != 0.0f) return int(i);
    return -1;
}
}  // namespace

TEST_F(MixerTest, PitchResamplesTheClip) {
    auto tone = Sine("a440", 440.0f, 2.0);
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        EmitterParams p;
        p.pitch = pitch;
        EmitterId id = Emitter(p);
        mixer.Play(id, tone);
        auto left = RenderLeft(kRate / 2);
        EXPECT_NEAR(Frequency(left, kRate), 440.0 * pitch, 4.0) << "pitch " << pitch;
        EXPECT_NEAR(Peak(left), 0.5f, 0.01f);
        // Without this, the tone of this round would still sound in the next one and spoil its
        // frequency count.
        mixer.DestroyEmitter(id);
    }
}

TEST_F(MixerTest, ClipsAtOtherRatesPlayAtTheirOwnSpeed) {
    auto tone = Sine("low", 1000.0f, 1.0, 22050);
    EmitterId id = Emitter();
    mixer.Play(id, tone);
    // If the clip's own rate were ignored, its samples would be read at 48000 per second and the
    // tone would come out near 2177 Hz.
    EXPECT_NEAR(Frequency(RenderLeft(kRate / 2), kRate), 1000.0, 8.0);
}

TEST_F(MixerTest, MutedSourceIsSilentButKeepsPlaying) {
    auto ramp = std::vector<float>(kRate);
    // Each sample holds its own position as a fraction of the clip, so the output level tells how
    // far playback has come.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i) / float(ramp.size());
    auto clip = AudioClip::Create("ramp", ramp, 1, kRate);
    EmitterParams p;
    p.mute = true;
    EmitterId id = Emitter(p);
    mixer.Play(id, clip);
    auto muted = Render(kRate / 4);
    EXPECT_EQ(Peak(muted), 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(id));

    p.mute = false;
    mixer.SetParams(id, p);
    // The first block takes up the unmute ramp and the second is at full gain. Its last sample
    // should be near 0.25 + 1024 / 48000, about 0.271.
    auto left = RenderLeft(kBlock * 2);
    // The clip went on while muted: after the unmute ramp it sits a quarter of the way in.
    EXPECT_NEAR(left.back(), 0.25f + float(kBlock * 2) / kRate, 0.002f);
}

TEST_F(MixerTest, ScheduledStartLandsOnItsSample) {
    EmitterId id = Emitter();
    mixer.Play(id, Constant("click", 0.5f, 100), 0.1);
    EXPECT_TRUE(mixer.IsPlaying(id));  // scheduled counts as playing
    auto left = RenderLeft(kRate / 5);
    // 0.1 s at 48000 Hz is frame 4800, which is nine blocks and 192 frames. The start therefore
    // falls inside a block and must not be rounded to its edge.
    EXPECT_EQ(FirstNonZero(left), 4800);
    ASSERT_EQ(device.Played().size(), 1u);
    EXPECT_EQ(device.Played()[0].clip, "click");
    EXPECT_EQ(device.Played()[0].frame, 4800);
    EXPECT_DOUBLE_EQ(device.Played()[0].time, 0.1);
}

TEST_F(MixerTest, ScheduledTimeAlreadyPastStartsAtTheNextBlock) {
    Render(kBlock * 3);
    EmitterId id = Emitter();
    // The clock stands at frame 1536 and the requested time is 48 frames earlier. The sound must
    // not be dropped; it starts with the next block, at frame 1536.
    mixer.Play(id, Constant("late", 0.5f, 100), mixer.DspTime() - 0.001);
    auto left = RenderLeft(kBlock);
    EXPECT_EQ(FirstNonZero(left), 0);
    ASSERT_EQ(device.Played().size(), 1u);
    EXPECT_EQ(device.Played()[0].frame, kBlock * 3);
}

TEST_F(MixerTest, LoopingClipKeepsPlayingAndOneShotClipEnds) {
    auto tone = Sine("loop", 480.0f, 0.1);  // whole periods, so the loop point is seamless
    EmitterParams p;
    p.loop = true;
    EmitterId looping = Emitter(p);
    EmitterId once = Emitter();
    mixer.Play(looping, tone);
    mixer.Play(once, tone);
    // Both voices sound together for the first 0.1 s, and the single play then ends. The tail is
    // taken from 0.5 s on, well clear of that overlap.
    auto left = RenderLeft(kRate);
    EXPECT_TRUE(mixer.IsPlaying(looping));
    EXPECT_FALSE(mixer.IsPlaying(once));
    // Past the single play only the loop is heard, at full level.
    std::vector<float> tail(left.begin() + kRate / 2, left.end());
    EXPECT_NEAR(Peak(tail), 0.5f, 0.01f);
    EXPECT_NEAR(Frequency(tail, kRate), 480.0, 4.0);
}

TEST_F(MixerTest, TurningLoopOffLetsTheClipRunOut) {
    EmitterParams p;
    p.loop = true;
    EmitterId id = Emitter(p);
    mixer.Play(id, Constant("hum", 0.5f, kRate / 10));
    Render(kRate / 2);
    ASSERT_TRUE(mixer.IsPlaying(id));
    p.loop = false;
    mixer.SetParams(id, p);
    // The clip lasts 0.1 s, so 0.2 s leaves time for the pass under way to finish. Turning the
    // loop off does not cut it short.
    Render(kRate / 5);
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST_F(MixerTest, OneShotsLayerOverTheClipWithTheirVolumeScale) {
    EmitterId id = Emitter();
    mixer.Play(id, Constant("bed", 0.2f, kRate));
    mixer.PlayOneShot(id, Constant("shot", 0.2f, kBlock), 0.5f);
    mixer.PlayOneShot(id, Constant("shot", 0.2f, kBlock), 0.5f);
    auto left = RenderLeft(kBlock * 2);
    // Each one-shot adds 0.2 * 0.5 = 0.1 to the clip's 0.2.
    EXPECT_NEAR(left[10], 0.2f + 0.1f + 0.1f, 1e-5f);
    EXPECT_NEAR(left[kBlock + 10], 0.2f, 1e-5f);  // one-shots over, the clip goes on
    ASSERT_EQ(device.Played().size(), 3u);
    EXPECT_FALSE(device.Played()[0].oneShot);
    EXPECT_TRUE(device.Played()[1].oneShot);
    EXPECT_TRUE(mixer.IsPlaying(id));

    mixer.PlayOneShot(id, Constant("shot", 0.2f, kRate), 1.0f);
    mixer.Stop(id);  // stops the one-shots too
    // The last one-shot was queued but not yet rendered when Stop came, so it must not be heard
    // even for one sample.
    EXPECT_EQ(Peak(Render(kBlock)), 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST_F(MixerTest, OneShotLimitCutsTheOldest) {
    AudioMixer small({.maxOneShots = 2});
    DummyAudioDevice dummy;
    dummy.Open(small);
    EmitterId id = small.CreateEmitter();
    small.PlayOneShot(id, Constant("a", 0.1f, kRate), 1.0f);
    // Rendering between the calls gives the voices different ages, so it is clear which is the
    // oldest. With "a" cut, 0.2 + 0.4 makes 0.6; with it kept the sum would be 0.7.
    dummy.Render(kBlock);
    small.PlayOneShot(id, Constant("b", 0.2f, kRate), 1.0f);
    dummy.Render(kBlock);
    small.PlayOneShot(id, Constant("c", 0.4f, kRate), 1.0f);
    auto block = dummy.Render(kBlock);
    EXPECT_NEAR(block[0], 0.6f, 1e-5f);  // "a" was cut
    dummy.Close();
}

TEST_F(MixerTest, PauseHoldsThePositionAndUnPauseResumes) {
    auto ramp = std::vector<float>(kRate);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i) / float(ramp.size());
    EmitterId id = Emitter();
    mixer.Play(id, AudioClip::Create("ramp", ramp, 1, kRate));
    Render(kRate / 10);
    mixer.Pause(id);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_TRUE(mixer.IsPaused(id));
    // Half a second passes while paused. If the position moved on, the ramp would resume near 0.6
    // instead of 0.1.
    EXPECT_EQ(Peak(Render(kRate / 2)), 0.0f);
    mixer.UnPause(id);
    EXPECT_TRUE(mixer.IsPlaying(id));
    auto left = RenderLeft(kBlock);
    EXPECT_NEAR(left[0], 0.1f, 1e-3f);
}

TEST_F(MixerTest, PauseAndUnPauseDoNotStartAStoppedEmitter) {
    EmitterId id = Emitter();
    // Pausing a stopped emitter must leave no mark on it; otherwise UnPause would have something
    // to resume.
    mixer.Pause(id);
    mixer.UnPause(id);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_FALSE(mixer.IsPaused(id));
}

TEST_F(MixerTest, SourceOnTheRightIsLouderInTheRightChannel) {
    EmitterParams p;
    p.spatialBlend = 1.0f;
    p.loop = true;
    EmitterId id = Emitter(p);
    mixer.SetPosition(id, {1.0f, 0.0f, 0.0f});
    mixer.Play(id, Constant("hum", 0.5f, kRate));
    auto out = Render(kBlock);
    EXPECT_NEAR(out[0], 0.0f, 1e-6f);
    // A source fully to one side gets a factor of the square root of 2 there and 0 on the other
    // side. Straight ahead each side gets 1, as VolumeFallsOffWithDistance expects, so the total
    // power stays the same.
    EXPECT_NEAR(out[1], 0.5f * std::sqrt(2.0f), 1e-5f);

    // The listener turns round: its right axis is now -X, so the source is on its left.
    mixer.SetListener({0, 0, 0}, {-1, 0, 0});
    Render(kBlock);  // gain ramp
    out = Render(kBlock);
    EXPECT_NEAR(out[0], 0.5f * std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(out[1], 0.0f, 1e-6f);
}

TEST_F(MixerTest, VolumeFallsOffWithDistance) {
    EmitterParams p;
    p.spatialBlend = 1.0f;
    p.minDistance = 2.0f;
    p.maxDistance = 16.0f;
    p.loop = true;
    EmitterId id = Emitter(p);
    mixer.Play(id, Constant("hum", 0.5f, kRate));
    struct Case {
        float distance;
        float gain;
    };
    // Straight ahead (no panning): minDistance / distance between the limits.
    for (Case c : {Case{1.0f, 1.0f}, Case{4.0f, 0.5f}, Case{8.0f, 0.25f}, Case{32.0f, 0.125f}}) {
        // With limits of 2 and 16, a distance of 4 gives 2 / 4 = 0.5 and 8 gives 0.25. Nearer than
        // 2 the gain stays 1, and 32 counts as 16, giving 0.125 and not silence.
        mixer.SetPosition(id, {0.0f, 0.0f, c.distance});
        Render(kBlock);
        auto out = Render(kBlock);
        EXPECT_NEAR(out[0], 0.5f * c.gain, 1e-5f) << c.distance;
        EXPECT_NEAR(out[1], 0.5f * c.gain, 1e-5f) << c.distance;
    }
}

TEST_F(MixerTest, GainChangesRampOverABlock) {
    EmitterParams p;
    p.loop = true;
    EmitterId id = Emitter(p);
    mixer.Play(id, Constant("hum", 0.5f, kRate));
    // Lets the voice reach its full level first, so that the next block shows only the fall from
    // 0.5 to 0, with 0.25 half-way.
    Render(kBlock);
    p.volume = 0.0f;
    mixer.SetParams(id, p);
    auto left = RenderLeft(kBlock);
    EXPECT_NEAR(left[0], 0.5f, 0.01f);
    EXPECT_NEAR(left[kBlock / 2], 0.25f, 0.01f);
    EXPECT_NEAR(left[kBlock - 1], 0.0f, 0.01f);
}

TEST_F(MixerTest, MasterVolumePauseAndTheClock) {
    EmitterParams p;
    p.loop = true;
    EmitterId id = Emitter(p);
    mixer.Play(id, Constant("hum", 0.8f, kRate));
    mixer.SetMasterVolume(0.5f);
    // The master volume is set before the first block and is already in force at its tenth frame:
    // 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(RenderLeft(kBlock)[10], 0.4f, 1e-5f);

    mixer.SetMasterPaused(true);
    EXPECT_EQ(Peak(Render(kBlock)), 0.0f);
    EXPECT_EQ(mixer.FramesMixed(), 2 * kBlock);  // the clock goes on while paused
    EXPECT_DOUBLE_EQ(mixer.DspTime(), 2.0 * kBlock / kRate);
    mixer.SetMasterPaused(false);
    EXPECT_NEAR(RenderLeft(kBlock)[10], 0.4f, 1e-5f);
}

TEST_F(MixerTest, LoudMixIsClippedToFullScale) {
    for (int i = 0; i < 4; ++i) mixer.Play(Emitter(), Constant("loud", 0.9f, kRate));
    auto out = Render(kBlock);
    // Four voices of 0.9 add up to 3.6, which is cut to 1.
    EXPECT_FLOAT_EQ(out[0], 1.0f);
}

TEST_F(MixerTest, BadInputIsRefusedOnce) {
    EmitterId id = Emitter();
    mixer.Play(id, nullptr);
    // A clip without samples is refused like a null one. The three bad calls share one log line.
    mixer.Play(id, AudioClip::Create("silence", {}, 1, kRate));
    mixer.PlayOneShot(id, nullptr);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_EQ(log.Count("nothing plays"), 1);

    EmitterParams p;
    p.volume = std::nanf("");
    p.pitch = -4.0f;
    p.minDistance = -1.0f;
    mixer.SetParams(id, p);
    mixer.SetPosition(id, {std::nanf(""), 0, 0});
    mixer.SetPosition(id, {INFINITY, 0, 0});
    EXPECT_EQ(log.Count("non-finite position"), 1);
    mixer.Play(id, Constant("ok", 0.5f, kRate));
    auto out = Render(kBlock);
    for (float s : out) ASSERT_TRUE(std::isfinite(s));
    EXPECT_NEAR(out[0], 0.5f, 1e-5f);  // volume fell back to 1; pitch 0 holds the first sample
}

TEST_F(MixerTest, StaleEmitterIdsDoNothing) {
    EmitterId id = Emitter();
    mixer.DestroyEmitter(id);
    // The new emitter may take over the freed slot, so an old id must be told apart from the new
    // one; otherwise the Play below would start the wrong emitter.
    EmitterId reused = Emitter();
    mixer.Play(id, Constant("ghost", 0.5f, kRate));
    EXPECT_FALSE(mixer.IsValid(id));
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_FALSE(mixer.IsPlaying(reused));
    EXPECT_EQ(Peak(Render(kBlock)), 0.0f);
}

TEST_F(MixerTest, EmitterSlotsRunOutWithOneLogLine) {
    AudioMixer small({.maxEmitters = 2});
    EXPECT_TRUE(small.CreateEmitter());
    EXPECT_TRUE(small.CreateEmitter());
    // An id that could not be given out converts to false. The second refusal is silent, so a game
    // that keeps asking does not flood the log.
    EXPECT_FALSE(small.CreateEmitter());
    EXPECT_FALSE(small.CreateEmitter());
    EXPECT_EQ(log.Count("emitters are in use"), 1);
}

TEST_F(MixerTest, ClipsAreReleasedOnTheGameThreadAfterTheirLastVoice) {
    std::weak_ptr<const AudioClip> watch;
    EmitterId id = Emitter();
    {
        // The local pointer ends with this block, so from then on the mixer alone keeps the clip
        // alive. Its length is one device block, which lets a single Render finish both voices.
        auto clip = Constant("short", 0.5f, kBlock);
        watch = clip;
        mixer.Play(id, clip);
        mixer.PlayOneShot(id, clip);
    }
    mixer.Update();
    EXPECT_FALSE(watch.expired());  // queued commands still name it
    Render(kBlock);                 // both voices play to their end in this block
    EXPECT_FALSE(watch.expired());  // never freed inside the mix
    mixer.Update();
    EXPECT_TRUE(watch.expired());
}

TEST_F(MixerTest, FullQueueKeepsCommandsInOrder) {
    AudioMixer small({.commandCapacity = 16});
    DummyAudioDevice dummy;
    dummy.Open(small);
    EmitterId id = small.CreateEmitter();
    EmitterParams p;
    // With no render in between, 101 parameter changes and a Play far exceed the 16 places in the
    // queue. The overflow is logged once, but no command may be lost or overtake another.
    for (int i = 0; i <= 100; ++i) {
        p.volume = float(i) / 100.0f;
        small.SetParams(id, p);
    }
    small.Play(id, Constant("hum", 0.5f, kRate));
    EXPECT_EQ(log.Count("command queue is full"), 1);
    // The waiting commands need several rounds of Update and Render to get through the small
    // queue. A stale volume would show at the end as a level below 0.5.
    for (int i = 0; i < 10; ++i) {
        small.Update();
        dummy.Render(kBlock);
    }
    EXPECT_NEAR(dummy.Render(kBlock)[0], 0.5f, 1e-5f);  // the last volume (1.0) won
    dummy.Close();
}
