// AudioSource: the component's calls forwarded to its mixer emitter.
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_service.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

// Forwards the component's calls to one mixer emitter, which is created only when a sound is first
// started. The start calls check that the source is active, then make sure of the emitter and send
// its settings ahead of the start command. The other calls go to the mixer with whatever id is
// held. Without an audio service nothing plays.
AudioMixer* AudioSource::Mixer() const {
    AudioService* service = AudioService::Of(GetWorld());
    return service ? &service->Mixer() : nullptr;
}

EmitterParams AudioSource::CurrentParams() const {
    EmitterParams p;
    p.volume = volume;
    p.pitch = pitch;
    p.mute = mute;
    p.loop = loop;
    p.spatialBlend = spatialBlend;
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    return p;
}

void AudioSource::SyncToMixer() {
    AudioMixer* mixer = Mixer();
    // A source that has not started anything yet has no emitter, so the per-frame sync skips it.
    if (!mixer || !mixer->IsValid(emitter_)) return;
    const EmitterParams params = CurrentParams();
    // Sends only what changed since the last sync; a false sentAny_ forces both sends.
    if (!sentAny_ || !(params == sentParams_)) {
        mixer->SetParams(emitter_, params);
        sentParams_ = params;
    }
    const Vector3 position = GetTransform()->Position();
    if (!sentAny_ || !(position == sentPosition_)) {
        mixer->SetPosition(emitter_, position);
        sentPosition_ = position;
    }
    sentAny_ = true;
}

AudioMixer* AudioSource::Prepared() {
    AudioMixer* mixer = Mixer();
    if (!mixer) return nullptr;
    if (!mixer->IsValid(emitter_)) {
        emitter_ = mixer->CreateEmitter();
        // The remembered values describe an earlier emitter, while the new one has default
        // settings at the origin.
        sentAny_ = false;
        if (!emitter_) return nullptr;
    }
    // Commands are applied in posting order, so syncing here makes the sound start with the
    // current volume and position.
    SyncToMixer();
    return mixer;
}

bool AudioSource::CanPlay(const char* what) {
    if (Enabled() && Owner() && Owner()->ActiveInHierarchy()) return true;
    // The flag is shared by all the start calls, so a refused Play also silences the warning for a
    // later refused PlayOneShot.
    if (!reportedInactive_) {
        Log::Warning(std::string("AudioSource on '") + (Owner() ? Owner()->Name() : std::string("?")) + "': cannot " +
                     what + " while the source is disabled or its object is inactive");
        reportedInactive_ = true;
    }
    return false;
}

void AudioSource::StartMain(double audioTime) {
    if (AudioMixer* mixer = Prepared()) mixer->Play(emitter_, clip, audioTime);
}

void AudioSource::Play() {
    if (CanPlay("Play")) StartMain(-1.0);
}

void AudioSource::PlayScheduled(double audioTime) {
    if (CanPlay("PlayScheduled")) StartMain(audioTime);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (AudioMixer* mixer = Prepared()) mixer->PlayOneShot(emitter_, std::move(oneShot), volumeScale);
}

void AudioSource::Stop() {
    if (AudioMixer* mixer = Mixer()) mixer->Stop(emitter_);
}

void AudioSource::Pause() {
    if (AudioMixer* mixer = Mixer()) mixer->Pause(emitter_);
}

void AudioSource::UnPause() {
    if (AudioMixer* mixer = Mixer()) mixer->UnPause(emitter_);
}

bool AudioSource::IsPlaying() const {
    AudioMixer* mixer = Mixer();
    return mixer && mixer->IsPlaying(emitter_);
}

void AudioSource::OnEnable() {
    if (AudioService* service = AudioService::Of(GetWorld())) service->AddSource(this);
    // Testing the clip here keeps a source without one from being reported by the mixer as an
    // empty play.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Disabling stops the sound but keeps the emitter, so enabling again can reuse it; OnDestroy
    // gives it back.
    Stop();
    if (AudioService* service = AudioService::Of(GetWorld())) service->RemoveSource(this);
}

void AudioSource::OnDestroy() {
    if (AudioMixer* mixer = Mixer()) mixer->DestroyEmitter(emitter_);
    emitter_ = {};
}
