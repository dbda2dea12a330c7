// AudioSettings: the audio clock and output rate of the current world.
#include "platform/audio/audio_settings.h"

#include "platform/audio/audio_service.h"
#include "platform/core/time.h"

double AudioSettings::DspTime() { return Time::AudioClock(); }

int AudioSettings::OutputSampleRate() {
    AudioService* service = AudioService::Current();
    return service ? service->Mixer().SampleRate() : 0;
}
