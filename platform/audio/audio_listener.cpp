// AudioListener: registration with the audio service and the static master controls.
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_service.h"
#include "platform/core/world.h"

// Forwards listener calls to the audio service and keeps no state here. The static controls go to
// the current service, while enabling and disabling use the service of the component's own world.
// Without a service, setters do nothing and getters return full volume and not paused.
float AudioListener::Volume() {
    AudioService* service = AudioService::Current();
    return service ? service->Volume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioService* service = AudioService::Current()) service->SetVolume(volume);
}

bool AudioListener::Paused() {
    AudioService* service = AudioService::Current();
    return service && service->Paused();
}

void AudioListener::SetPaused(bool paused) {
    if (AudioService* service = AudioService::Current()) service->SetPaused(paused);
}

void AudioListener::OnEnable() {
    if (AudioService* service = AudioService::Of(GetWorld())) service->AddListener(this);
}

void AudioListener::OnDisable() {
    if (AudioService* service = AudioService::Of(GetWorld())) service->RemoveListener(this);
}
