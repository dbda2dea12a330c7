// DummyAudioDevice: the test output. Nothing plays by itself: each Render(frames) call mixes
// that many frames on the calling thread into a buffer the test can inspect, and every voice
// start is recorded with its clip name and output frame.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

// A voice start heard by the dummy device.
struct PlayedSound {
    std::string clip;      // clip name (at most 63 bytes)
    int64_t frame = 0;     // output frame of its first sample
    double time = 0.0;     // the same as audio-clock seconds
    uint32_t emitter = 0;  // emitter slot index
    bool oneShot = false;
};

class DummyAudioDevice : public IAudioDevice {
public:
    const char* DeviceName() const override { return "dummy"; }
    bool Open(AudioMixer& mixer) override;
    void Close() override;

    // Mixes `frames` stereo frames and returns them interleaved (left, right, ...). The span
    // stays valid until the next Render. Without an open mixer the frames are silent.
    std::span<const float> Render(int frames);
    // Every voice start since Open (or ClearPlayed), in order.
    const std::vector<PlayedSound>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

private:
    AudioMixer* mixer_ = nullptr;
    std::vector<float> buffer_;
    std::vector<PlayedSound> played_;
};
