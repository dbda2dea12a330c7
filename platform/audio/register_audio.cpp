// RegisterAudioComponents: the content fields of the audio components and the clip loader.
#include "platform/audio/register_audio.h"

#include <filesystem>

#include "platform/audio/audio_clip_field.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/content/component_registry.h"
#include "platform/content/resources.h"

// Makes clips loadable and audio components creatable from content: the loader turns a file's
// bytes into a clip, and the registry ties field names to members.
void RegisterAudioComponents() {
    Resources::RegisterLoader<AudioClip>(
        {".wav", ".ogg"}, [](const std::string& path, const std::vector<uint8_t>& bytes) -> std::shared_ptr<AudioClip> {
            // The clip takes the file name without folder or extension: "sfx/hit.wav" gives "hit".
            auto clip = AudioClip::FromBytes(std::filesystem::path(path).stem().string(), bytes);
            if (clip->Empty()) return nullptr;  // already logged by the decoder; Resources reports the path
            // Only const is dropped; both pointers share one ownership count.
            return std::const_pointer_cast<AudioClip>(clip);
        });
    // Content files refer to these strings, so changing one breaks the files that use it.
    ComponentRegistry::Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("playOnAwake", &AudioSource::playOnAwake);
    ComponentRegistry::Register<AudioListener>("AudioListener");
}
