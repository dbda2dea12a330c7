// AudioController: the game's one persistent sound player (it lives in the menu scene's content
// and is kept across scene loads; later copies destroy themselves). It owns the music source,
// the shared effects source and the shared clips, and it carries the two switch lists through
// which every sound source in the game follows the music and sound switches of the profile.
//
// A follower registers a SetVolume call-back once, with the object it belongs to; the call-back
// runs at once with the current switch and again on every SetMusic / SetSound. Entries are kept
// as handles: once their object has ended they are skipped and pruned, so a switch never
// reaches an object that has ended. A null owner marks a follower that lives for the process.
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class AudioController : public Behaviour {
public:
    // true: the switch is on.
    using SetVolume = std::function<void(bool)>;

    // The live copy, or nullptr.
    static AudioController* Instance();

    Handle<AudioSource> musicAudio;  // the menu music
    Handle<AudioSource> soundAudio;  // shared one-shot effects
    std::shared_ptr<const AudioClip> click;
    std::shared_ptr<const AudioClip> talentJump;
    std::shared_ptr<const AudioClip> talentUpgrade;
    std::shared_ptr<const AudioClip> win;
    std::shared_ptr<const AudioClip> fail;
    std::shared_ptr<const AudioClip> headshoot;
    std::shared_ptr<const AudioClip> explosion;

    // Calls `setVolume` with the music switch (Configure::Music), then appends it.
    static void AddMusic(const Object* owner, SetVolume setVolume);
    // Calls `setVolume` with the sound switch (Configure::Sound), then appends it.
    static void AddSound(const Object* owner, SetVolume setVolume);
    // A sound follower that mutes `source` while the sound switch is off.
    static void AddSoundSource(const Object* owner, Handle<AudioSource> source);
    // Call every live follower in registration order. The switch itself is stored by the
    // caller (Configure::SetMusic / SetSound).
    static void SetMusic(bool on);
    static void SetSound(bool on);
    // Live followers (ended ones are pruned first).
    static size_t MusicFollowerCount();
    static size_t SoundFollowerCount();

    // Plays a clip once on the live copy's soundAudio; nothing without a copy, source or clip.
    static void PlayOneShot(const std::shared_ptr<const AudioClip>& clip);
    static void PlayClick();

    // Forgets both lists and the live copy (tests; the lists otherwise live for the process).
    static void ResetProcessState();

    void Awake() override;
    bool IsDuplicate() const { return duplicate_; }

private:
    bool duplicate_ = false;
};
