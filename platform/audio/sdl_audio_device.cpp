// SdlAudioDevice: SDL2 audio device set-up and the callback into the mixer.
#include "platform/audio/sdl_audio_device.h"

#include <string>

#include <SDL.h>

#include "platform/audio/audio_mixer.h"
#include "platform/core/log.h"

// Connects SDL's audio thread to the mixer: Open starts the subsystem, then a device that calls
// Callback for each block. Close releases both in reverse order. device_ and subsystem_ record
// what is held, so Close also serves a half-finished Open or a repeated call. The mixer must
// outlive the open device.
SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(AudioMixer& mixer) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: SDL audio is unavailable: ") + SDL_GetError());
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = mixer.SampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBlockFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // Allowing no changes makes SDL convert for the hardware, so Callback can rely on float
    // stereo.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Warning(std::string("audio: cannot open an SDL audio device: ") + SDL_GetError());
        Close();
        return false;
    }
    Log::Info(std::string("audio: SDL device open (driver ") + SDL_GetCurrentAudioDriver() + ", " +
              std::to_string(have.freq) + " Hz, " + std::to_string(have.samples) + " frames per block)");
    // SDL opens devices paused; callbacks begin after this.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback
        device_ = 0;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

void SdlAudioDevice::Callback(void* user, uint8_t* stream, int length) {
    // A stereo float frame is 8 bytes, so 4096 bytes make 512 frames.
    static_cast<AudioMixer*>(user)->Mix(reinterpret_cast<float*>(stream), length / int(sizeof(float) * 2));
}
