// AudioMixer: the software mixer behind every sound. It has two sides on two threads:
//
//  * The game thread (the main thread) creates emitters and posts commands: settings, position,
//    play (now or at an audio-clock time), one-shot, pause, resume, stop, the listener and the
//    master volume. Posting never blocks; commands reach the mixer in the order they were
//    posted. What the game thread reads back (is-playing, the audio clock) comes from atomics
//    written by the mix, combined with the game thread's own record of what it asked for, so
//    IsPlaying is true straight after Play.
//  * The device thread calls Mix, which applies the queued commands and renders interleaved
//    float stereo at the output rate. Mix takes no lock and allocates nothing.
//
// Clips are kept alive by the mixer while any command or voice still refers to them; they are
// released on the game thread (in Update), never inside Mix.
//
// The audio clock counts the frames actually mixed: DspTime() = frames mixed / sample rate. A
// sound scheduled at audio time t starts on output frame round(t * rate), or at the start of the
// next mixed block if that frame has already gone out.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_emitter.h"
#include "platform/audio/spatializer.h"
#include "platform/audio/spsc_ring.h"

// One voice start, as seen by the mix (used by recording devices).
struct VoiceStart {
    char clipName[64] = {};  // the clip's name, cut to 63 bytes
    int64_t frame = 0;       // output frame (audio clock * rate) of the voice's first sample
    uint32_t emitter = 0;    // emitter slot index
    bool oneShot = false;
};

class AudioMixer {
public:
    struct Options {
        int sampleRate = 48000;       // output frames per second
        int maxEmitters = 1024;       // sources alive at once
        int maxOneShots = 64;         // one-shot voices playing at once (the oldest is cut)
        int commandCapacity = 8192;   // commands between two mixes before posting falls back to a backlog
        int startLogCapacity = 1024;  // recorded voice starts between two drains
    };

    AudioMixer();
    explicit AudioMixer(const Options& options);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int SampleRate() const { return sampleRate_; }

    // ---- game thread ----------------------------------------------------------------------------
    // A new emitter with default settings at the origin; an empty id (one log line) when all
    // maxEmitters slots are in use.
    EmitterId CreateEmitter();
    // Stops every voice of the emitter and frees its slot; the id goes stale.
    void DestroyEmitter(EmitterId id);
    bool IsValid(EmitterId id) const;

    void SetParams(EmitterId id, const EmitterParams& params);
    // World position in metres; a non-finite position is refused with one log line.
    void SetPosition(EmitterId id, const Vector3& position);
    // Starts the main voice from the clip's beginning (restarting it if it plays). With
    // startTime >= 0 the start waits for that audio-clock time (seconds). An empty clip is
    // refused with one log line per emitter and leaves the emitter stopped.
    void Play(EmitterId id, std::shared_ptr<const AudioClip> clip, double startTime = -1.0);
    // Starts the clip once on a new voice layered over the main one, at volume * volumeScale;
    // it follows the emitter's settings and position, and is not looped.
    void PlayOneShot(EmitterId id, std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Stops the main voice and the emitter's one-shots.
    void Stop(EmitterId id);
    // Holds the main voice and the one-shots where they are (a scheduled start waits too).
    void Pause(EmitterId id);
    void UnPause(EmitterId id);
    // True from Play until Stop, or until a non-looping main voice has played to its end; false
    // while paused. One-shots do not count.
    bool IsPlaying(EmitterId id) const;
    bool IsPaused(EmitterId id) const;

    // The listener's world position and right axis (normalised here; a zero axis keeps +X).
    void SetListener(const Vector3& position, const Vector3& right);
    // Scales the whole mix, 0..1.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }
    // While paused every voice holds still and the output is silent; the audio clock goes on.
    void SetMasterPaused(bool paused);
    bool MasterPaused() const { return masterPaused_; }

    // Seconds of audio mixed so far (the audio clock).
    double DspTime() const { return double(FramesMixed()) / sampleRate_; }
    int64_t FramesMixed() const { return framesMixed_.load(std::memory_order_acquire); }

    // Once per frame: re-posts commands that did not fit the queue and releases clips that no
    // voice or queued command uses any more.
    void Update();

    // ---- device thread ----------------------------------------------------------------------------
    // Renders `frames` stereo frames (2 * frames floats, left first) into `out`, overwriting it.
    void Mix(float* out, int frames);

    // Voice starts are logged (for a recording device) while enabled. The log is drained by the
    // thread that calls Mix; starts beyond its capacity between two drains are dropped.
    void SetStartLogging(bool enabled) { logStarts_.store(enabled, std::memory_order_relaxed); }
    bool PopStart(VoiceStart& out) { return startLog_.Pop(out); }

private:
    // A clip held for the mix: the game side owns the reference; the mix counts its voices.
    struct ClipUse {
        std::shared_ptr<const AudioClip> clip;
        std::atomic<int> voices{0};
        uint64_t lastCommand = 0;  // sequence number of the last command naming this clip
    };

    enum class CommandType : uint8_t {
        Create,
        Destroy,
        Params,
        Position,
        Play,
        OneShot,
        Stop,
        Pause,
        UnPause,
        Listener,
        MasterVolume,
        MasterPause
    };
    struct Command {
        uint64_t sequence = 0;
        CommandType type = CommandType::Stop;
        uint32_t emitter = 0;
        uint32_t serial = 0;  // play serial of the main voice
        ClipUse* clip = nullptr;
        int64_t startFrame = -1;
        float value = 0.0f;  // one-shot scale or master volume
        bool flag = false;   // master pause; for Stop: the main voice only
        EmitterParams params;
        Vector3 a;
        Vector3 b;
    };

    struct Voice {
        ClipUse* clip = nullptr;  // null when idle
        uint64_t position = 0;    // source frames, 32.32 fixed point
        int64_t startFrame = 0;   // output frame to start at while waiting
        int64_t startedAt = 0;    // output frame the voice started at (for cutting the oldest)
        bool waiting = false;     // not started yet (scheduled, or posted since the last block)
        float volumeScale = 1.0f;
        float gainLeft = 0.0f;  // gains reached at the end of the last block
        float gainRight = 0.0f;
        uint32_t emitter = 0;
        uint32_t serial = 0;
        bool fresh = true;  // first block: no gain ramp
    };

    struct MixEmitter {
        bool alive = false;
        bool paused = false;
        EmitterParams params;
        Vector3 position;
        Voice main;
        StereoGain target;  // this block's spatial gains (computed once per block)
        int64_t targetBlock = -1;
    };

    // Game-side record of one emitter slot.
    struct Slot {
        uint32_t generation = 1;
        bool used = false;
        enum class State : uint8_t { Stopped, Playing, Paused } state = State::Stopped;
        bool wasPlayingWhenPaused = false;
        uint32_t playSerial = 0;
        bool reportedEmptyClip = false;
        bool reportedBadPosition = false;
    };

    const Slot* SlotOf(EmitterId id) const;
    void Post(Command command);
    static Command MakeCommand(CommandType type, uint32_t emitter);
    // The held clip for a command, or nullptr (one log line per emitter) for a missing or
    // empty clip. `what` completes "was asked to ...".
    ClipUse* Retain(uint32_t emitter, const std::shared_ptr<const AudioClip>& clip, const char* what);

    void Apply(const Command& command);
    void StartVoice(Voice& voice, ClipUse* clip, uint32_t emitter, uint32_t serial, int64_t startFrame,
                    float volumeScale);
    void EndVoice(Voice& voice, bool naturalEnd);
    Voice* OneShotSlot();
    void StopEmitterVoices(uint32_t emitter);
    const StereoGain& TargetGain(MixEmitter& emitter);
    // Mixes one voice into out[0, frames); returns false once the voice has ended.
    bool MixVoice(Voice& voice, MixEmitter& emitter, bool loop, bool oneShot, float* out, int frames);
    void FlushBacklog();
    void LogStart(const Voice& voice, int64_t frame, bool oneShot);

    const int sampleRate_;

    // Game side.
    std::vector<Slot> slots_;  // index 0 unused
    std::vector<uint32_t> freeSlots_;
    std::unordered_map<const AudioClip*, std::unique_ptr<ClipUse>> clips_;
    std::vector<Command> backlog_;  // commands waiting for room in the queue
    uint64_t nextSequence_ = 1;
    float masterVolume_ = 1.0f;
    bool masterPaused_ = false;
    bool reportedFull_ = false;
    bool reportedBacklog_ = false;

    // Shared.
    SpscRing<Command> commands_;
    SpscRing<VoiceStart> startLog_;
    std::unique_ptr<std::atomic<uint32_t>[]> endedSerial_;  // per slot: serial of the main voice that ended
    std::atomic<uint64_t> appliedSequence_{0};
    std::atomic<int64_t> framesMixed_{0};
    std::atomic<bool> logStarts_{false};

    // Device side.
    std::vector<MixEmitter> emitters_;
    std::vector<Voice> oneShots_;
    ListenerPose listener_;
    float mixVolume_ = 1.0f;
    bool mixPaused_ = false;
    int64_t block_ = 0;
    int64_t blockStart_ = 0;
};
