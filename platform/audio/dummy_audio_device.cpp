// DummyAudioDevice: on-demand mixing and the record of voice starts.
#include "platform/audio/dummy_audio_device.h"

#include <algorithm>

#include "platform/audio/audio_mixer.h"

// Mixing happens only inside Render; Open turns on the mixer's start log, which Render drains into
// played_ after each mix and Close turns off again.
bool DummyAudioDevice::Open(AudioMixer& mixer) {
    mixer_ = &mixer;
    mixer_->SetStartLogging(true);
    return true;
}

void DummyAudioDevice::Close() {
    if (mixer_) mixer_->SetStartLogging(false);
    mixer_ = nullptr;
}

std::span<const float> DummyAudioDevice::Render(int frames) {
    frames = std::max(frames, 0);
    // Clears the previous block too; a negative count, clamped above, gives an empty span.
    buffer_.assign(size_t(frames) * 2, 0.0f);
    if (!mixer_) return buffer_;
    mixer_->Mix(buffer_.data(), frames);
    VoiceStart start;
    while (mixer_->PopStart(start))
        played_.push_back(
            {start.clipName, start.frame, double(start.frame) / mixer_->SampleRate(), start.emitter, start.oneShot});
    return buffer_;
}
