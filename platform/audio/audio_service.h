// AudioService: the world's sound system. It owns the mixer and the output device, exposes the
// audio clock to the world's time, and after the late call-backs of every frame hands the
// listener's and the sources' poses to the mixer. app/ installs it (the SDL device in the window
// build, the null device headless); tests install it with a DummyAudioDevice. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/engine_service.h"
#include "platform/core/handle.h"

class AudioListener;
class AudioSource;
class World;

enum class AudioOutput {
    System,  // the sound card through SDL; the null device (one log line) when none opens
    Null,    // no sound, real-time clock
};

class AudioService : public EngineService {
public:
    // Adds the service to the world with an output of that kind.
    static AudioService* Install(World& world, AudioOutput output, const AudioMixer::Options& options = {});
    // Adds the service with a device of the caller's choice (a DummyAudioDevice in tests). A
    // device that fails to open is replaced by the null device.
    static AudioService* Install(World& world, std::unique_ptr<IAudioDevice> device,
                                 const AudioMixer::Options& options = {});
    // The service of a world (nullptr for none or no world), and of the current world.
    static AudioService* Of(World* world);
    static AudioService* Current();

    ~AudioService() override;
    const char* ServiceName() const override { return "audio"; }

    AudioMixer& Mixer() { return mixer_; }
    IAudioDevice& Device() { return *device_; }
    // The device as its concrete type, or nullptr (DeviceAs<DummyAudioDevice>() in tests).
    template <class T>
    T* DeviceAs() {
        return dynamic_cast<T*>(device_.get());
    }

    // Master volume (0..1) and pause, as set through AudioListener.
    void SetVolume(float volume) { mixer_.SetMasterVolume(volume); }
    float Volume() const { return mixer_.MasterVolume(); }
    void SetPaused(bool paused);
    bool Paused() const { return listenerPaused_; }

    // Called by the components when they are enabled and disabled.
    void AddSource(AudioSource* source);
    void RemoveSource(AudioSource* source);
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);

    // The audio also pauses while the application is paused.
    void OnPlatformEvents(World& world) override;
    void OnAfterLateUpdate(World& world) override;

private:
    AudioService(World& world, const AudioMixer::Options& options);
    static AudioService* Attach(World& world, std::unique_ptr<AudioService> service,
                                std::unique_ptr<IAudioDevice> device);
    void ApplyPause();

    World* world_;
    AudioMixer mixer_;
    std::unique_ptr<IAudioDevice> device_;
    std::vector<Handle<AudioSource>> sources_;
    std::vector<Handle<AudioListener>> listeners_;  // the last one enabled is heard
    bool listenerPaused_ = false;
    bool applicationPaused_ = false;
    bool reportedListeners_ = false;
};
