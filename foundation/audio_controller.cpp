// AudioController: the switch lists, the single live copy and the shared effects.
#include "foundation/audio_controller.h"

#include <vector>

#include "foundation/configure.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

// Keeps sound sources in step with the music and sound switches through two process-wide lists of
// call-backs. Add applies the stored switch to a new follower and then lists it; CallAll prunes a
// list and passes a changed switch to the rest. Awake settles which controller is the live one and
// registers its own two sources as ordinary followers.
struct Follower {
    Handle<Object> owner;
    // A handle made from a null owner looks the same as one whose object has ended; this flag
    // tells them apart, so followers without an owner are not pruned.
    bool owned = false;
    AudioController::SetVolume setVolume;
    bool Ended() const { return owned && !owner; }
};

struct AudioState {
    Handle<AudioController> instance;
    std::vector<Follower> music;
    std::vector<Follower> sound;
};
AudioState& State() {
    static AudioState s;
    return s;
}

void Add(std::vector<Follower>& list, const Object* owner, AudioController::SetVolume setVolume, bool on) {
    // Calling an empty std::function throws, so it is kept out of the list.
    if (!setVolume) {
        Log::Warning("AudioController: empty switch call-back ignored");
        return;
    }
    // Must come before the push, which moves the call-back away.
    setVolume(on);
    list.push_back({Handle<Object>(const_cast<Object*>(owner)), owner != nullptr, std::move(setVolume)});
}

void Prune(std::vector<Follower>& list) {
    std::erase_if(list, [](const Follower& f) { return f.Ended(); });
}

void CallAll(std::vector<Follower>& list, bool on) {
    Prune(list);
    // A copy: a call-back may register further followers while the switch is applied.
    const std::vector<Follower> followers = list;
    // Ended is tested again because an earlier call-back may have ended a later owner. A follower
    // added during the pass is not in the copy and gets only the value stored in Configure, so
    // callers need to store the switch before applying it.
    for (const Follower& f : followers)
        if (!f.Ended()) f.setVolume(on);
}

AudioController::SetVolume MuteWhenOff(Handle<AudioSource> source) {
    return [source](bool on) {
        if (AudioSource* s = source.Get()) s->mute = !on;
    };
}

}  // namespace

AudioController* AudioController::Instance() { return State().instance.Get(); }

void AudioController::AddMusic(const Object* owner, SetVolume setVolume) {
    Add(State().music, owner, std::move(setVolume), Configure::Music());
}

void AudioController::AddSound(const Object* owner, SetVolume setVolume) {
    Add(State().sound, owner, std::move(setVolume), Configure::Sound());
}

void AudioController::AddSoundSource(const Object* owner, Handle<AudioSource> source) {
    AddSound(owner, MuteWhenOff(source));
}

void AudioController::SetMusic(bool on) { CallAll(State().music, on); }
void AudioController::SetSound(bool on) { CallAll(State().sound, on); }

size_t AudioController::MusicFollowerCount() {
    Prune(State().music);
    return State().music.size();
}
size_t AudioController::SoundFollowerCount() {
    Prune(State().sound);
    return State().sound.size();
}

void AudioController::PlayOneShot(const std::shared_ptr<const AudioClip>& clip) {
    AudioController* self = Instance();
    if (!self || !clip) return;
    if (AudioSource* source = self->soundAudio.Get()) source->PlayOneShot(clip);
}

void AudioController::PlayClick() {
    if (AudioController* self = Instance()) PlayOneShot(self->click);
}

void AudioController::ResetProcessState() { State() = AudioState{}; }

void AudioController::Awake() {
    AudioState& s = State();
    if (s.instance && s.instance.Get() != this) {
        // Set before the object is destroyed; nothing may touch this copy afterwards, hence the
        // immediate return.
        duplicate_ = true;
        DestroyImmediate(Owner());
        return;
    }
    s.instance = Handle<AudioController>(this);
    DontDestroyOnLoad(Owner());
    AddMusic(this, MuteWhenOff(musicAudio));
    AddSound(this, MuteWhenOff(soundAudio));
}
