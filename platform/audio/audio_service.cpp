// AudioService: installation with its device, the clock hook, and the per-frame hand-over of
// listener and source poses.
#include "platform/audio/audio_service.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

// Ties one mixer and one output device to a world. Installing builds the service, opens the device
// on its mixer, points the world's audio clock at that mixer and hands the service to the world.
// Sources and listeners then register here, and after each late update their poses go to the mixer
// before its own Update runs. A pause set by the caller and one copied from the world are kept
// apart and combined into the mixer's single master pause.
AudioService::AudioService(World& world, const AudioMixer::Options& options) : world_(&world), mixer_(options) {}

// Closes the device while the mixer it was opened on still exists, and clears the clock hook
// because that holds a raw pointer to the same mixer.
AudioService::~AudioService() {
    if (device_) device_->Close();
    world_->Time().audioClock = nullptr;
}

AudioService* AudioService::Install(World& world, AudioOutput output, const AudioMixer::Options& options) {
    std::unique_ptr<IAudioDevice> device;
    if (output == AudioOutput::System) device = std::make_unique<SdlAudioDevice>();
    else device = std::make_unique<NullAudioDevice>();
    return Install(world, std::move(device), options);
}

AudioService* AudioService::Install(World& world, std::unique_ptr<IAudioDevice> device,
                                    const AudioMixer::Options& options) {
    // On a second install the options go unused and the device passed in is destroyed without
    // being opened.
    if (AudioService* existing = world.GetService<AudioService>()) {
        Log::Warning("audio: the world already has an audio service; keeping the first one");
        return existing;
    }
    return Attach(world, std::unique_ptr<AudioService>(new AudioService(world, options)), std::move(device));
}

AudioService* AudioService::Attach(World& world, std::unique_ptr<AudioService> service,
                                   std::unique_ptr<IAudioDevice> device) {
    // A null device counts as a failed open, so both cases end on the null device.
    if (!device || !device->Open(service->mixer_)) {
        Log::Warning(std::string("audio: the ") + (device ? device->DeviceName() : "missing") +
                     " output did not open; sound is silent (the audio clock still runs)");
        device = std::make_unique<NullAudioDevice>();
        device->Open(service->mixer_);
    }
    service->device_ = std::move(device);
    // The captured address stays good after the move below, since the mixer is a member of the
    // heap-allocated service and only the pointer to it moves.
    AudioMixer* mixer = &service->mixer_;
    world.Time().audioClock = [mixer] { return mixer->DspTime(); };
    return static_cast<AudioService*>(world.AddService(std::move(service)));
}

AudioService* AudioService::Of(World* world) { return world ? world->GetService<AudioService>() : nullptr; }

AudioService* AudioService::Current() { return Of(World::Current()); }

void AudioService::SetPaused(bool paused) {
    listenerPaused_ = paused;
    ApplyPause();
}

void AudioService::ApplyPause() {
    // Either flag is enough: if the caller paused and the application then resumes, the result is
    // still true and no command is posted.
    const bool paused = listenerPaused_ || applicationPaused_;
    if (paused != mixer_.MasterPaused()) mixer_.SetMasterPaused(paused);
}

void AudioService::AddSource(AudioSource* source) {
    Handle<AudioSource> handle(source);
    if (std::find(sources_.begin(), sources_.end(), handle) == sources_.end()) sources_.push_back(handle);
}

void AudioService::RemoveSource(AudioSource* source) { std::erase(sources_, Handle<AudioSource>(source)); }

void AudioService::AddListener(AudioListener* listener) {
    // Removing first puts a listener that is added again at the back, where it is the one heard:
    // adding A to [A, B] gives [B, A].
    RemoveListener(listener);
    listeners_.push_back(Handle<AudioListener>(listener));
}

void AudioService::RemoveListener(AudioListener* listener) { std::erase(listeners_, Handle<AudioListener>(listener)); }

void AudioService::OnPlatformEvents(World& world) {
    if (world.ApplicationPaused() == applicationPaused_) return;
    applicationPaused_ = world.ApplicationPaused();
    ApplyPause();
}

void AudioService::OnAfterLateUpdate(World&) {
    // Dead handles go first, so back() below refers to a live listener. If none is left, the mixer
    // is sent no new pose.
    std::erase_if(listeners_, [](const Handle<AudioListener>& h) { return !h; });
    if (!listeners_.empty()) {
        if (listeners_.size() > 1 && !reportedListeners_) {
            Log::Warning("audio: " + std::to_string(listeners_.size()) +
                         " audio listeners are enabled; the last one enabled is heard");
            reportedListeners_ = true;
        }
        Transform* ears = listeners_.back()->GetTransform();
        mixer_.SetListener(ears->Position(), ears->Right());
    }
    std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
    for (const Handle<AudioSource>& source : sources_) source->SyncToMixer();
    mixer_.Update();
}
