// SdlAudioDevice: the sound card through SDL2's audio subsystem, opened as float32 stereo at the
// mixer's rate (SDL converts if the hardware differs). SDL's audio thread calls the mixer.
#pragma once

#include <cstdint>

#include "platform/audio/audio_device.h"

class SdlAudioDevice : public IAudioDevice {
public:
    // Frames per callback (about 10 ms at 48 kHz); the schedule granularity of the audio clock.
    static constexpr int kBlockFrames = 512;

    ~SdlAudioDevice() override;
    const char* DeviceName() const override { return "sdl"; }
    // False with one log line when SDL has no audio driver or no device opens.
    bool Open(AudioMixer& mixer) override;
    void Close() override;

private:
    static void Callback(void* user, uint8_t* stream, int length);

    uint32_t device_ = 0;
    bool subsystem_ = false;
};
