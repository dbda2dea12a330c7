// NullAudioDevice: the output used when there is no sound card (CI, headless runs). A thread of
// its own mixes into a scratch buffer at the pace of the wall clock, in blocks like a sound card,
// so the audio clock advances in real time and sounds start, end and report is-playing as they
// would with real output. Nothing is heard.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/audio/audio_device.h"

class NullAudioDevice : public IAudioDevice {
public:
    // Frames per mixed block (about 10 ms at 48 kHz).
    static constexpr int kBlockFrames = 512;

    ~NullAudioDevice() override;
    const char* DeviceName() const override { return "null"; }
    bool Open(AudioMixer& mixer) override;
    void Close() override;

private:
    void Run(AudioMixer* mixer);

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};
