// AudioMixer: the command queue between the game and device threads, and the voice renderer
// (linear-interpolation resampling into stereo, with per-block gain ramps).
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace {
// Turns game thread calls into numbered commands, which Mix applies on the device thread before it
// renders a block. Both sides keep their own record of an emitter under the same index. The device
// reports back through atomics, among them the last command applied, the serial of a main voice
// that ran out and the voice count of each clip; Update needs the first and last of these to
// release clips. Rendering adds the voices into a cleared buffer, main voices before one-shots,
// and clamps the sum.
constexpr float kInvFraction = 1.0f / 4294967296.0f;  // 32.32 fixed point fraction to float

// Renders one voice's frames from a clip with C channels. `position` and `step` are source
// frames in 32.32 fixed point. Returns false once a non-looping voice has run past its end.
template <int C>
bool RenderFrames(const float* data, uint64_t frames, uint64_t& position, uint64_t step, bool loop, float* out,
                  int count, float& gainLeft, float& gainRight, float deltaLeft, float deltaRight) {
    // A clip has at most 2^31 frames, so this is at most 2^63 and leaves room to step past the end
    // without wrapping. The clip must have at least one frame, or lastFrame below would wrap;
    // Retain turns empty clips away.
    const uint64_t end = frames << 32;
    const uint64_t lastFrame = (frames - 1) << 32;  // positions below it have a next frame
    int k = 0;
    while (k < count) {
        if (position >= end) {
            if (!loop) return false;
            // Keeps the overshoot so the loop stays in time: in a 4-frame clip, position 4.25
            // becomes 0.25. The remainder also covers a step longer than the whole clip.
            position %= end;
            continue;
        }
        if (position < lastFrame) {
            // A run in which every frame has its successor inside the clip: no bounds checks.
            uint64_t fit = step ? (lastFrame - 1 - position) / step + 1 : uint64_t(count - k);
            // With 4 frames, position 0 and a step of 1.0, fit is 3: positions 0, 1 and 2 have a
            // successor and frame 3 is left to the code below. A step of 0 stays in place, so the
            // rest of the block fits.
            const int run = int(std::min<uint64_t>(fit, uint64_t(count - k)));
            for (int j = 0; j < run; ++j) {
                const size_t i = size_t(position >> 32) * C;
                // The cast keeps the low 32 bits, the fraction: position 2.25 reads frames 2 and 3
                // with f = 0.25.
                const float f = float(uint32_t(position)) * kInvFraction;
                if constexpr (C == 1) {
                    const float s = data[i] + (data[i + 1] - data[i]) * f;
                    out[0] += s * gainLeft;
                    out[1] += s * gainRight;
                } else {
                    out[0] += (data[i] + (data[i + 2] - data[i]) * f) * gainLeft;
                    out[1] += (data[i + 1] + (data[i + 3] - data[i + 1]) * f) * gainRight;
                }
                out += 2;
                gainLeft += deltaLeft;
                gainRight += deltaRight;
                position += step;
            }
            k += run;
            continue;
        }
        // The last frame leads into the loop start, or into silence.
        const size_t i = size_t(position >> 32) * C;
        const float f = float(uint32_t(position)) * kInvFraction;
        for (int c = 0; c < 2; ++c) {
            const size_t channel = C == 1 ? 0 : size_t(c);
            // A loop blends towards its first frame so the seam has no jump; a single play fades
            // to zero within its last frame.
            const float next = loop ? data[channel] : 0.0f;
            const float s = data[i + channel] + (next - data[i + channel]) * f;
            out[c] += s * (c == 0 ? gainLeft : gainRight);
        }
        out += 2;
        gainLeft += deltaLeft;
        gainRight += deltaRight;
        position += step;
        ++k;
    }
    // Reports a voice that ended exactly with this block now, so its end is not delayed until the
    // next one.
    return loop || position < end;
}
}  // namespace

AudioMixer::AudioMixer() : AudioMixer(Options{}) {}

// Sizes the tables once, raising each capacity to a minimum. Emitter tables get one extra entry
// because index 0 is the empty id; commands without an emitter, such as the master volume, also
// carry index 0 and need a valid entry there.
AudioMixer::AudioMixer(const Options& options)
    : sampleRate_(std::clamp(options.sampleRate, 8000, 384000)),
      commands_(size_t(std::max(options.commandCapacity, 16))),
      startLog_(size_t(std::max(options.startLogCapacity, 16))) {
    const int emitters = std::max(options.maxEmitters, 1);
    slots_.resize(size_t(emitters) + 1);
    freeSlots_.reserve(size_t(emitters));
    // Filled from high to low because slots are taken from the back, so the first emitter gets
    // index 1.
    for (int i = emitters; i >= 1; --i) freeSlots_.push_back(uint32_t(i));
    endedSerial_ = std::make_unique<std::atomic<uint32_t>[]>(size_t(emitters) + 1);
    emitters_.resize(size_t(emitters) + 1);
    oneShots_.resize(size_t(std::max(options.maxOneShots, 1)));
}

AudioMixer::~AudioMixer() = default;

// ---- game thread ------------------------------------------------------------------------------

const AudioMixer::Slot* AudioMixer::SlotOf(EmitterId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.used && slot.generation == id.generation ? &slot : nullptr;
}

bool AudioMixer::IsValid(EmitterId id) const { return SlotOf(id) != nullptr; }

EmitterId AudioMixer::CreateEmitter() {
    if (freeSlots_.empty()) {
        if (!reportedFull_) {
            Log::Error("AudioMixer: all " + std::to_string(slots_.size() - 1) +
                       " emitters are in use; further sources stay silent");
            reportedFull_ = true;
        }
        return {};
    }
    const uint32_t index = freeSlots_.back();
    freeSlots_.pop_back();
    Slot& slot = slots_[index];
    slot.used = true;
    slot.state = Slot::State::Stopped;
    slot.reportedEmptyClip = false;
    slot.reportedBadPosition = false;
    Post(MakeCommand(CommandType::Create, index));
    return {index, slot.generation};
}

// Raising the generation makes existing copies of the id stale at once. The slot can be reused
// straight away because its Destroy command is queued ahead of any later Create.
void AudioMixer::DestroyEmitter(EmitterId id) {
    if (!SlotOf(id)) return;
    Slot& slot = slots_[id.index];
    slot.used = false;
    ++slot.generation;  // the play serial is kept, so an old "ended" report never matches a new play
    freeSlots_.push_back(id.index);
    Post(MakeCommand(CommandType::Destroy, id.index));
}

void AudioMixer::SetParams(EmitterId id, const EmitterParams& params) {
    if (!SlotOf(id)) return;
    Command c = MakeCommand(CommandType::Params, id.index);
    // Cleaned here so the device thread can rely on the ranges, for example on a pitch that is not
    // negative when it is turned into an unsigned step.
    c.params = params.Sanitized();
    Post(c);
}

void AudioMixer::SetPosition(EmitterId id, const Vector3& position) {
    if (!SlotOf(id)) return;
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        Slot& slot = slots_[id.index];
        if (!slot.reportedBadPosition) {
            Log::Warning("AudioMixer: emitter " + std::to_string(id.index) +
                         " was given a non-finite position; it keeps its last position");
            slot.reportedBadPosition = true;
        }
        return;
    }
    Command c = MakeCommand(CommandType::Position, id.index);
    c.a = position;
    Post(c);
}

AudioMixer::Command AudioMixer::MakeCommand(CommandType type, uint32_t emitter) {
    Command c;
    c.type = type;
    c.emitter = emitter;
    return c;
}

// Finds or creates the record that keeps a clip alive while the device may use it. For a missing
// or empty clip it returns nullptr and warns once per created emitter, with `what` completing the
// sentence.
AudioMixer::ClipUse* AudioMixer::Retain(uint32_t emitter, const std::shared_ptr<const AudioClip>& clip,
                                        const char* what) {
    if (!clip || clip->Empty()) {
        Slot& slot = slots_[emitter];
        if (!slot.reportedEmptyClip) {
            Log::Warning("AudioMixer: emitter " + std::to_string(emitter) + " was asked to " + what + " " +
                         (clip ? "the empty clip '" + clip->Name() + "'" : std::string("no clip")) + "; nothing plays");
            slot.reportedEmptyClip = true;
        }
        return nullptr;
    }
    auto& use = clips_[clip.get()];
    if (!use) {
        // Held by pointer so its address stays the same as the map grows; queued commands and
        // voices refer to it directly.
        use = std::make_unique<ClipUse>();
        use->clip = clip;
    }
    return use.get();
}

// Restarts the main voice, replacing what it was playing. A clip that cannot play still stops the
// old one but leaves the one-shots alone.
void AudioMixer::Play(EmitterId id, std::shared_ptr<const AudioClip> clip, double startTime) {
    if (!SlotOf(id)) return;
    Slot& slot = slots_[id.index];
    ClipUse* use = Retain(id.index, clip, "play");
    if (!use) {
        slot.state = Slot::State::Stopped;
        Command stop = MakeCommand(CommandType::Stop, id.index);
        stop.flag = true;  // the one-shots go on
        Post(stop);
        return;
    }
    slot.state = Slot::State::Playing;
    Command c = MakeCommand(CommandType::Play, id.index);
    // A new serial makes an end report from an earlier play no longer match, so IsPlaying is true
    // at once, even before the device sees the command.
    c.serial = ++slot.playSerial;
    c.clip = use;
    c.startFrame = 0;
    // Zero, negative and non-finite times all mean as soon as possible. At 48000 Hz, 2.5 s becomes
    // frame 120000; the cap keeps the product within int64_t.
    if (std::isfinite(startTime) && startTime > 0.0)
        c.startFrame = std::llround(std::min(startTime, 1.0e12) * double(sampleRate_));
    Post(c);
}

// Leaves the slot's state alone, so IsPlaying and IsPaused speak only of the main voice.
void AudioMixer::PlayOneShot(EmitterId id, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!SlotOf(id)) return;
    ClipUse* use = Retain(id.index, clip, "play a one-shot of");
    if (!use) return;
    Command c = MakeCommand(CommandType::OneShot, id.index);
    c.clip = use;
    c.value = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 4.0f) : 1.0f;
    Post(c);
}

// Without the flag set, the command ends the main voice and the emitter's one-shots.
void AudioMixer::Stop(EmitterId id) {
    if (!SlotOf(id)) return;
    slots_[id.index].state = Slot::State::Stopped;
    Post(MakeCommand(CommandType::Stop, id.index));
}

void AudioMixer::Pause(EmitterId id) {
    if (!SlotOf(id)) return;
    Slot& slot = slots_[id.index];
    if (slot.state == Slot::State::Playing) slot.state = Slot::State::Paused;
    // Sent even when the main voice is not playing, because the pause also holds the emitter's
    // one-shots.
    Post(MakeCommand(CommandType::Pause, id.index));
}

void AudioMixer::UnPause(EmitterId id) {
    if (!SlotOf(id)) return;
    Slot& slot = slots_[id.index];
    if (slot.state == Slot::State::Paused) slot.state = Slot::State::Playing;
    Post(MakeCommand(CommandType::UnPause, id.index));
}

bool AudioMixer::IsPlaying(EmitterId id) const {
    const Slot* slot = SlotOf(id);
    if (!slot || slot->state != Slot::State::Playing) return false;
    // The slot still says Playing after a sound runs out; only the device knows, and it stores the
    // serial of the play that ended.
    return endedSerial_[id.index].load(std::memory_order_acquire) != slot->playSerial;
}

bool AudioMixer::IsPaused(EmitterId id) const {
    const Slot* slot = SlotOf(id);
    return slot && slot->state == Slot::State::Paused;
}

void AudioMixer::SetListener(const Vector3& position, const Vector3& right) {
    // A NaN or infinity in any component makes the sum non-finite, so one test covers three
    // values. The previous listener then stays in force.
    if (!std::isfinite(position.x + position.y + position.z) || !std::isfinite(right.x + right.y + right.z)) return;
    Command c = MakeCommand(CommandType::Listener, 0);
    c.a = position;
    c.b = right.Normalized();
    // A zero axis has no direction to pan by, so the world's right is used.
    if (c.b.SqrMagnitude() == 0.0f) c.b = Vector3::Right();
    Post(c);
}

void AudioMixer::SetMasterVolume(float volume) {
    // The game thread's own copy; the device thread works with mixVolume_, which changes only when
    // the command is applied.
    masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    Command c = MakeCommand(CommandType::MasterVolume, 0);
    c.value = masterVolume_;
    Post(c);
}

void AudioMixer::SetMasterPaused(bool paused) {
    masterPaused_ = paused;
    Command c = MakeCommand(CommandType::MasterPause, 0);
    c.flag = paused;
    Post(c);
}

// Numbers the command and records that number on its clip, so Update can tell when the device has
// passed the last command naming it.
void AudioMixer::Post(Command command) {
    command.sequence = nextSequence_++;
    if (command.clip) command.clip->lastCommand = command.sequence;
    FlushBacklog();
    // A new command may go straight to the queue only when nothing older waits; otherwise a Stop
    // could overtake its Play.
    if (backlog_.empty() && commands_.Push(command)) return;
    if (!reportedBacklog_) {
        Log::Warning(
            "AudioMixer: the command queue is full (is the device mixing?); later commands wait in a "
            "backlog");
        reportedBacklog_ = true;
    }
    backlog_.push_back(command);
}

void AudioMixer::FlushBacklog() {
    size_t sent = 0;
    while (sent < backlog_.size() && commands_.Push(backlog_[sent])) ++sent;
    backlog_.erase(backlog_.begin(), backlog_.begin() + std::ptrdiff_t(sent));
}

// Retries waiting commands and releases unused clips. It has to be called regularly, since clips
// are freed here rather than when a voice ends.
void AudioMixer::Update() {
    FlushBacklog();
    // Read before the voice counts. In the other order, a voice could start between the two reads,
    // and its clip would be erased while playing.
    const uint64_t applied = appliedSequence_.load(std::memory_order_acquire);
    for (auto it = clips_.begin(); it != clips_.end();) {
        const ClipUse& use = *it->second;
        // Only the mixer holds the clip, no queued command names it and no voice plays it.
        if (use.clip.use_count() == 1 && use.lastCommand <= applied && use.voices.load(std::memory_order_acquire) == 0)
            it = clips_.erase(it);
        else ++it;
    }
}

// ---- device thread ----------------------------------------------------------------------------

void AudioMixer::Apply(const Command& c) {
    MixEmitter& e = emitters_[c.emitter];
    switch (c.type) {
        case CommandType::Create:
            // Overwrites the old voice without ending it. That loses no voice count, because the
            // slot's earlier Destroy has already ended its voices.
            e = MixEmitter{};
            e.alive = true;
            break;
        case CommandType::Destroy:
            // One-shots go too, since the index may soon belong to another emitter whose settings
            // they would follow.
            StopEmitterVoices(c.emitter);
            e.alive = false;
            break;
        case CommandType::Params:
            e.params = c.params;
            break;
        case CommandType::Position:
            e.position = c.a;
            break;
        case CommandType::Play:
            e.paused = false;
            StartVoice(e.main, c.clip, c.emitter, c.serial, c.startFrame, 1.0f);
            break;
        case CommandType::OneShot:
            StartVoice(*OneShotSlot(), c.clip, c.emitter, 0, 0, c.value);
            break;
        case CommandType::Stop:
            if (c.flag) EndVoice(e.main, false);  // the main voice only
            else StopEmitterVoices(c.emitter);
            e.paused = false;
            break;
        case CommandType::Pause:
            e.paused = true;
            break;
        case CommandType::UnPause:
            e.paused = false;
            break;
        case CommandType::Listener:
            listener_.position = c.a;
            listener_.right = c.b;
            break;
        case CommandType::MasterVolume:
            mixVolume_ = c.value;
            break;
        case CommandType::MasterPause:
            mixPaused_ = c.flag;
            break;
    }
}

void AudioMixer::StartVoice(Voice& voice, ClipUse* clip, uint32_t emitter, uint32_t serial, int64_t startFrame,
                            float volumeScale) {
    // Restarting the same clip can bring its count to 0 for a moment. Update does not erase it
    // then, as the command that names it is not yet marked as applied.
    EndVoice(voice, false);
    clip->voices.fetch_add(1, std::memory_order_relaxed);
    voice.clip = clip;
    voice.position = 0;
    voice.startFrame = startFrame;
    voice.waiting = true;
    // A provisional age for OneShotSlot; MixVoice replaces it with the frame the sound really
    // starts on.
    voice.startedAt = framesMixed_.load(std::memory_order_relaxed);
    voice.volumeScale = volumeScale;
    voice.emitter = emitter;
    voice.serial = serial;
    voice.fresh = true;
}

// Frees the voice; on an empty one it does nothing, so repeated calls are harmless. Only a main
// voice that ran out publishes its serial, because for stops and replacements the game thread has
// already updated its own state.
void AudioMixer::EndVoice(Voice& voice, bool naturalEnd) {
    if (!voice.clip) return;
    if (naturalEnd && &voice == &emitters_[voice.emitter].main)
        endedSerial_[voice.emitter].store(voice.serial, std::memory_order_release);
    // Release order pairs with the acquire in Update, so the device's last reads of the clip come
    // before the clip can be erased.
    voice.clip->voices.fetch_sub(1, std::memory_order_release);
    voice.clip = nullptr;
}

// Returns the first free voice, or the one with the earliest start after ending it.
AudioMixer::Voice* AudioMixer::OneShotSlot() {
    Voice* oldest = &oneShots_[0];
    for (Voice& v : oneShots_) {
        if (!v.clip) return &v;
        if (v.startedAt < oldest->startedAt) oldest = &v;
    }
    EndVoice(*oldest, false);  // every one-shot voice is busy: the oldest sound makes room
    return oldest;
}

void AudioMixer::StopEmitterVoices(uint32_t emitter) {
    EndVoice(emitters_[emitter].main, false);
    for (Voice& v : oneShots_)
        if (v.clip && v.emitter == emitter) EndVoice(v, false);
}

// Computes the spatial gain at most once per block and emitter, so a main voice and its one-shots
// share it. Reuse is valid because settings change only before a block is rendered.
const StereoGain& AudioMixer::TargetGain(MixEmitter& e) {
    if (e.targetBlock != block_) {
        e.target = Spatializer::Gains(e.params, e.position, listener_);
        e.targetBlock = block_;
    }
    return e.target;
}

void AudioMixer::LogStart(const Voice& voice, int64_t frame, bool oneShot) {
    if (!logStarts_.load(std::memory_order_relaxed)) return;
    VoiceStart start;
    const std::string& name = voice.clip->clip->Name();
    const size_t length = std::min(name.size(), sizeof(start.clipName) - 1);
    std::copy_n(name.data(), length, start.clipName);
    start.clipName[length] = '\0';
    start.frame = frame;
    start.emitter = voice.emitter;
    start.oneShot = oneShot;
    startLog_.Push(start);
}

bool AudioMixer::MixVoice(Voice& voice, MixEmitter& e, bool loop, bool oneShot, float* out, int frames) {
    // Returning true keeps the voice and its position; a scheduled voice also goes on waiting.
    if (e.paused) return true;
    int offset = 0;
    if (voice.waiting) {
        if (voice.startFrame >= blockStart_ + frames) return true;
        // A sound due at frame 1000 in a block covering 512 to 1023 begins 488 frames in. One
        // whose time has passed, perhaps during a pause, begins at the block's start.
        offset = int(std::max<int64_t>(0, voice.startFrame - blockStart_));
        voice.waiting = false;
        voice.startedAt = blockStart_ + offset;
        LogStart(voice, voice.startedAt, oneShot);
    }
    const AudioClip& clip = *voice.clip->clip;
    const StereoGain& spatial = TargetGain(e);
    const float scale = e.params.mute ? 0.0f : e.params.volume * voice.volumeScale * mixVolume_;
    const float targetLeft = spatial.left * scale;
    const float targetRight = spatial.right * scale;
    // A new voice starts at its target gain; otherwise it would ramp from the gain left by the
    // voice's previous sound.
    if (voice.fresh) {
        voice.gainLeft = targetLeft;
        voice.gainRight = targetRight;
        voice.fresh = false;
    }
    const int count = frames - offset;
    // Spreads a gain change over the block to avoid a click: from 0.5 to 1.0 over 500 frames adds
    // 0.001 per frame. The count is at least 1, since a voice starting after this block has
    // already returned.
    const float deltaLeft = (targetLeft - voice.gainLeft) / float(count);
    const float deltaRight = (targetRight - voice.gainRight) / float(count);
    // Source frames per output frame: a 44100 Hz clip at pitch 1 in a 48000 Hz mix advances
    // 0.91875 frames each time. Pitch 0 gives a step of 0, which holds the position.
    const double ratio = double(e.params.pitch) * clip.Frequency() / sampleRate_;
    const uint64_t step = uint64_t(ratio * 4294967296.0);
    float gainLeft = voice.gainLeft;
    float gainRight = voice.gainRight;
    const uint64_t clipFrames = uint64_t(clip.Samples());
    bool alive = clip.Channels() == 1
                     ? RenderFrames<1>(clip.Data().data(), clipFrames, voice.position, step, loop, out + offset * 2,
                                       count, gainLeft, gainRight, deltaLeft, deltaRight)
                     : RenderFrames<2>(clip.Data().data(), clipFrames, voice.position, step, loop, out + offset * 2,
                                       count, gainLeft, gainRight, deltaLeft, deltaRight);
    // Stores the exact target rather than the stepped value, so rounding does not build up from
    // block to block.
    voice.gainLeft = targetLeft;
    voice.gainRight = targetRight;
    return alive;
}

// Applies the queued commands, then writes a stereo block of frames * 2 floats. With frames at 0
// or below it only applies the commands and does not touch out.
void AudioMixer::Mix(float* out, int frames) {
    Command c;
    while (commands_.Pop(c)) {
        Apply(c);
        // Published after Apply, so when Update sees this number, the voices the command started
        // are already counted.
        appliedSequence_.store(c.sequence, std::memory_order_release);
    }
    if (frames <= 0) return;
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    blockStart_ = framesMixed_.load(std::memory_order_relaxed);
    ++block_;
    // While the master pause is on, the buffer stays silent and voices keep their positions, but
    // commands still apply and the clock below still advances.
    if (!mixPaused_) {
        for (size_t i = 1; i < emitters_.size(); ++i) {
            MixEmitter& e = emitters_[i];
            if (e.alive && e.main.clip && !MixVoice(e.main, e, e.params.loop, false, out, frames))
                EndVoice(e.main, true);
        }
        for (Voice& v : oneShots_)
            if (v.clip && !MixVoice(v, emitters_[v.emitter], false, true, out, frames)) EndVoice(v, true);
        // Voices simply add up, so two at 0.7 would reach 1.4; the sum is cut to the output range.
        for (size_t i = 0; i < size_t(frames) * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
    framesMixed_.store(blockStart_ + frames, std::memory_order_release);
}
