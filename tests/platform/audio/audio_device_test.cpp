// Audio outputs: the null device's real-time clock, the SDL device (SDL's dummy driver in CI)
// and the fall-back to the null device when an output cannot open.
#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "tests/platform/audio/audio_test_util.h"

using namespace audio_test;

namespace {
// Polls until the condition holds or five seconds pass (a functional wait, not a timing test).
template <class F>
bool WaitFor(F condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class FailingDevice : public IAudioDevice {
public:
    const char* DeviceName() const override { return "broken"; }
    bool Open(AudioMixer&) override { return false; }
    void Close() override {}
};

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_.empty()) unsetenv(name_);
        else setenv(name_, old_.c_str(), 1);
    }

private:
    const char* name_;
    std::string old_;
};
}  // namespace

// The same expectations for every output that runs on its own thread.
static void ExpectRealTimeOutput(IAudioDevice& device) {
    AudioMixer mixer;
    ASSERT_TRUE(device.Open(mixer));
    // The game thread keeps posting while the device thread mixes.
    EmitterId id = mixer.CreateEmitter();
    mixer.Play(id, Constant("blip", 0.5f, 2400));  // 50 ms
    EXPECT_TRUE(mixer.IsPlaying(id));
    for (int i = 0; i < 200 && mixer.IsPlaying(id); ++i) {
        EmitterParams p;
        p.volume = float(i % 10) / 10.0f;
        mixer.SetParams(id, p);
        mixer.SetPosition(id, {float(i), 0, 0});
        mixer.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(WaitFor([&] { return !mixer.IsPlaying(id); }));
    const double t0 = mixer.DspTime();
    EXPECT_TRUE(WaitFor([&] { return mixer.DspTime() >= t0 + 0.05; }));
    device.Close();
    const int64_t frames = mixer.FramesMixed();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(mixer.FramesMixed(), frames);  // nothing mixes after Close
}

TEST(AudioDeviceTest, NullDeviceMixesInRealTime) {
    NullAudioDevice device;
    ExpectRealTimeOutput(device);
}

TEST(AudioDeviceTest, SdlDeviceOnTheDummyDriver) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudioDevice device;
    ExpectRealTimeOutput(device);
}

TEST(AudioDeviceTest, OutputsThatCannotOpenFallBackToTheNullDevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    for (bool sdl : {true, false}) {
        LogCapture log;
        World world;
        AudioService* service = sdl ? AudioService::Install(world, AudioOutput::System)
                                    : AudioService::Install(world, std::make_unique<FailingDevice>());
        ASSERT_NE(service, nullptr);
        EXPECT_STREQ(service->Device().DeviceName(), "null");
        EXPECT_EQ(log.Count("did not open"), 1);
        EXPECT_TRUE(WaitFor([&] { return world.Time().audioClock() > 0.02; }));
    }
}

TEST(AudioDeviceTest, ASecondServiceIsRefused) {
    LogCapture log;
    World world;
    AudioService* first = AudioService::Install(world, AudioOutput::Null);
    EXPECT_EQ(AudioService::Install(world, AudioOutput::Null), first);
    EXPECT_TRUE(log.Contains("already has an audio service"));
}
