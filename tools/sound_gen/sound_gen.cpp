// sound_gen: synthesises the shared sound clips (click, talentJump, talentUpgrade, win, fail,
// headshoot, explosion), the looping menu music and the shooter kit's clips (fire, reload, ready
// and empty sounds per weapon kind, impacts by surface, shells, the player's voice and steps)
// and the zombie's death cries,
// as 16-bit mono WAV files at 22050 Hz.
// Everything is computed from fixed seeds, so a run always writes the same files.
//
//   sound_gen <output folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Builds each sound as a buffer of float samples in memory and writes it out as a WAV file. A clip
// function sizes a silent Buffer, lays voices over it with AddNote, often darkens it with LowPass
// and sets its final level with Normalize; families of clips share a builder such as Shot,
// Mechanism or Impact and differ in the numbers they pass. main walks a table of names and clip
// functions and hands each result to WriteWav. Noise generators are local to a clip, so the order
// of the table has no effect on how a clip sounds.
constexpr int kRate = 22050;
constexpr float kPi = 3.14159265358979f;
using Buffer = std::vector<float>;

// A small deterministic noise source (xorshift), values in [-1, 1].
class Noise {
public:
    // A xorshift state of 0 would stay 0 for good, so seed 0 is replaced by 1.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The low 24 bits give 0 to 16777215; dividing by 8388607.5 maps that to 0 to 2, and
        // subtracting 1 centres it on zero.
        return static_cast<float>(state_ & 0xFFFFFF) / 8388607.5f - 1.0f;
    }

private:
    uint32_t state_;
};

// Truncates to whole samples: 0.05 s is 1102.5 samples and gives 1102.
int Samples(float seconds) { return static_cast<int>(seconds * kRate); }

// Equal temperament with note 69 at 440 Hz; 12 notes are an octave, so 57 gives 220 Hz. Fractions
// are allowed and serve for detuning.
float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Adds `voice(t)` scaled by a decaying envelope into `out` from `start` seconds on; `wrap`
// folds the tail back to the start (for loops).
template <class Voice>
void AddNote(Buffer& out, float start, float length, float attack, float decay, float gain, Voice voice,
             bool wrap = false) {
    // With `wrap` the buffer must not be empty, since the index is taken modulo its size.
    const int first = Samples(start);
    const int count = Samples(length);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Rises in a straight line to 1 during the attack, then falls exponentially. `decay` is a
        // time constant, not a length: that many seconds after the attack the level is down to
        // about 37 percent.
        float env = t < attack ? t / attack : std::exp(-(t - attack) / decay);
        // Fades the last 10 ms (about 220 samples) towards zero, whatever level the decay has
        // left, so that a note cut off at `length` doesn't end in a click.
        const float release = std::min(1.0f, static_cast<float>(count - i) / (0.01f * kRate));
        env *= release;
        int index = first + i;
        if (wrap) index %= static_cast<int>(out.size());
        // Without `wrap`, the part of a note that falls outside the buffer is dropped, so a clip
        // never grows to fit its notes.
        if (index < 0 || index >= static_cast<int>(out.size())) continue;
        // Adds rather than assigns, which is what lets notes overlap. The voice is called once per
        // kept sample in rising time order; voices that carry state, such as noise or a running
        // phase, depend on that.
        out[static_cast<size_t>(index)] += gain * env * voice(t);
    }
}

// Both waves take the phase in cycles, not radians, so callers pass f * t without 2 * pi. Triangle
// gives -1 at phase 0, 0 at 0.25 and 1 at 0.5; Saw gives 0 at phase 0, climbs towards 1 and jumps
// to -1 at 0.5.
float Triangle(float phase) { return 4.0f * std::fabs(phase - std::floor(phase + 0.5f)) - 1.0f; }
float Saw(float phase) { return 2.0f * (phase - std::floor(phase + 0.5f)); }

// One-pole low-pass over the whole buffer.
void LowPass(Buffer& b, float cutoffHz) {
    // The share of the gap to the input that the output closes with each sample. A cutoff of 900
    // Hz gives about 0.23, one of 3500 Hz about 0.63; a lower cutoff follows more slowly and so
    // loses more of the highs.
    const float a = 1.0f - std::exp(-2.0f * kPi * cutoffHz / kRate);
    float y = 0;
    // Works from right to left: y moves towards the input sample first, then x is overwritten with
    // the new y.
    for (float& x : b) x = y += a * (x - y);
}

void Normalize(Buffer& b, float peak) {
    // Scales by the largest absolute sample, so the gains within a clip set only the balance
    // between its parts and `peak` alone sets the final level. It has to come after mixing and
    // filtering, which both change the peak. A silent buffer is left as it is, avoiding a division
    // by zero.
    float m = 0;
    for (float x : b) m = std::max(m, std::fabs(x));
    if (m > 0)
        for (float& x : b) x *= peak / m;
}

bool WriteWav(const std::filesystem::path& path, const Buffer& b) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    // Both helpers write the bytes as they lie in memory. WAV fields are little-endian, so the
    // output is right on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(b.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes: a 44-byte header less 8 is 36. The click
    // has 1102 samples, so `bytes` is 2204, this field 2240 and the whole file 2248 bytes.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // Length of the format block that follows, up to the "data" tag.
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    // Bytes per second, then bytes per sample frame (2) and bits per sample (16). These three and
    // the factor 2 in `bytes` must change together if the sample format or channel count does.
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float x : b) {
        // Keeps the rounded value within 16 bits: 1.0 becomes 32767 and -1.0 becomes -32767, while
        // anything louder would wrap round to the opposite sign.
        const float c = std::clamp(x, -1.0f, 1.0f);
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    return static_cast<bool>(out);
}

// --- the clips --------------------------------------------------------------------------------

Buffer Click() {
    Buffer b(static_cast<size_t>(Samples(0.05f)));
    Noise n(7);
    // The noise dies away twice as fast as the tone under it (6 ms against 12 ms), so the ear gets
    // a sharp tick and then a short 1800 Hz ring.
    AddNote(b, 0, 0.05f, 0.001f, 0.006f, 0.6f, [&](float) { return n.Next(); });
    AddNote(b, 0, 0.05f, 0.001f, 0.012f, 0.8f, [](float t) { return std::sin(2 * kPi * 1800 * t); });
    Normalize(b, 0.7f);
    return b;
}

Buffer TalentJump() {
    Buffer b(static_cast<size_t>(Samples(0.09f)));
    AddNote(b, 0, 0.09f, 0.002f, 0.03f, 1.0f, [](float t) {
        // Since f itself grows with t, the pitch heard is the slope of f * t, 950 + 10000 * t: it
        // ends near 1850 Hz at 0.09 s, not at the 1400 Hz that f reaches.
        const float f = 950 + 5000 * t;  // a short upward chirp
        return 0.6f * std::sin(2 * kPi * f * t) + 0.25f * std::sin(4 * kPi * f * t);
    });
    Normalize(b, 0.6f);
    return b;
}

// A bell-like tone: a sine with two soft inharmonic partials.
auto Bell(float f) {
    return [f](float t) {
        // The upper partials carry their own faster decay on top of the note's envelope, so the
        // tone starts bright and mellows into a plain sine.
        return std::sin(2 * kPi * f * t) + 0.35f * std::sin(2 * kPi * f * 2.76f * t) * std::exp(-t * 6) +
               0.2f * std::sin(2 * kPi * f * 5.4f * t) * std::exp(-t * 12);
    };
}

Buffer TalentUpgrade() {
    Buffer b(static_cast<size_t>(Samples(1.1f)));
    const float notes[] = {72, 76, 79, 84};
    // Each note starts 70 ms after the one before and is shortened by the same amount, so all four
    // end with the buffer at 1.1 s. The last runs from 0.21 s for 0.89 s, and later notes ring
    // longer.
    for (int i = 0; i < 4; ++i)
        AddNote(b, 0.07f * i, 1.1f - 0.07f * i, 0.004f, 0.25f + 0.1f * i, 1.0f, Bell(Midi(notes[i])));
    Normalize(b, 0.7f);
    return b;
}

// A brass-like voice: a low-passed saw with a little vibrato.
auto Brass(float f) {
    return [f](float t) {
        // The vibrato runs at 5.5 Hz and is faded in over the first third of a second, so short
        // notes stay nearly straight.
        const float vib = 1.0f + 0.004f * std::sin(2 * kPi * 5.5f * t) * std::min(1.0f, t * 3);
        return 0.7f * Saw(f * vib * t) + 0.3f * Triangle(2 * f * vib * t);
    };
}

Buffer Win() {
    Buffer b(static_cast<size_t>(Samples(2.1f)));
    // Each row is note, start and length in seconds. The loop below adds 0.05 s to each length, so
    // neighbours overlap a little: the first note sounds until 0.19 s while the second enters at
    // 0.15 s.
    const float melody[][3] = {{67, 0.0f, 0.14f}, {72, 0.15f, 0.14f}, {76, 0.30f, 0.14f},
                               {79, 0.45f, 0.3f}, {76, 0.78f, 0.12f}, {79, 0.92f, 1.05f}};
    for (auto& m : melody) AddNote(b, m[1], m[2] + 0.05f, 0.015f, 0.5f, 0.8f, Brass(Midi(m[0])));
    // A C major chord under the last melody note, starting with it at 0.92 s.
    for (float n : {60.0f, 64.0f, 67.0f, 72.0f}) AddNote(b, 0.92f, 1.05f, 0.05f, 0.7f, 0.3f, Brass(Midi(n)));
    LowPass(b, 3500);
    Normalize(b, 0.75f);
    return b;
}

Buffer Fail() {
    Buffer b(static_cast<size_t>(Samples(1.8f)));
    const float notes[] = {67, 66, 65};
    // The shift by 5 turns the notes into 62, 61 and 60, a fall by semitones that the last note
    // continues at 59. Each lasts 0.3 s in a slot of 0.32 s, which leaves a short gap.
    for (int i = 0; i < 3; ++i) AddNote(b, 0.32f * i, 0.3f, 0.01f, 0.25f, 0.8f, Brass(Midi(notes[i] - 5)));
    // The last note sags in pitch.
    AddNote(b, 0.96f, 0.84f, 0.02f, 0.5f, 0.9f, [](float t) {
        // The heard pitch falls twice as fast as this factor, since f is multiplied by t again:
        // about 10 percent lower by the end of the note at 0.84 s.
        const float f = Midi(59) * (1.0f - 0.06f * t);
        return 0.7f * Saw(f * t) + 0.3f * Triangle(0.5f * f * t);
    });
    LowPass(b, 1800);
    Normalize(b, 0.75f);
    return b;
}

Buffer Headshoot() {
    Buffer b(static_cast<size_t>(Samples(0.5f)));
    AddNote(b, 0, 0.5f, 0.001f, 0.12f, 0.8f, [](float t) {
        return std::sin(2 * kPi * 2600 * t) + 0.5f * std::sin(2 * kPi * 3950 * t) + 0.3f * std::sin(2 * kPi * 6100 * t);
    });
    // A thump under the ring: its pitch is 160 - 800 * t, dropping from 160 Hz to 40 Hz over its
    // 0.15 s.
    AddNote(b, 0, 0.15f, 0.001f, 0.04f, 1.0f, [](float t) { return std::sin(2 * kPi * (160 - 400 * t) * t); });
    Normalize(b, 0.7f);
    return b;
}

Buffer Explosion() {
    Buffer b(static_cast<size_t>(Samples(2.2f)));
    Noise n(1234);
    // The rumble gets a buffer of its own because LowPass works on a whole buffer; filtering after
    // the mix would dull the crack as well.
    Buffer rumble(b.size());
    AddNote(rumble, 0, 2.2f, 0.004f, 0.45f, 1.0f, [&](float) { return n.Next(); });
    // Two passes in series cut the highs more steeply than one.
    LowPass(rumble, 900);
    LowPass(rumble, 600);
    Buffer crack(b.size());
    AddNote(crack, 0, 0.3f, 0.001f, 0.05f, 0.5f, [&](float) { return n.Next(); });
    // Low-passing noise takes away much of its level; the factor 2.5 brings the rumble back up
    // against the crack.
    for (size_t i = 0; i < b.size(); ++i) b[i] = 2.5f * rumble[i] + crack[i];
    // The deep tone slides from 70 Hz to about 20 Hz over its 1.4 s.
    AddNote(b, 0, 1.4f, 0.003f, 0.35f, 0.9f, [](float t) { return std::sin(2 * kPi * (70 - 18 * t) * t); });
    Normalize(b, 0.85f);
    return b;
}

// Eight bars at 112 beats per minute over Am - F - C - G (twice, the second time with a
// counter-melody): a soft pad, a plucked bass, an arpeggio and light drums. Note tails wrap
// around, so the end joins the start without a click.
Buffer MenuMusic() {
    const float beat = 60.0f / 112.0f;
    const int bars = 8;
    // Exactly 32 beats, about 17.14 s. The length has to stay a whole number of bars, as the
    // wrapped notes are laid on the same grid.
    Buffer b(static_cast<size_t>(Samples(beat * 4 * bars)));
    const float chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    const float roots[4] = {45, 41, 48, 43};
    // One generator serves all the off-beat ticks and its state runs on, so no two ticks use the
    // same stretch of noise.
    Noise n(99);
    for (int bar = 0; bar < bars; ++bar) {
        const int c = bar % 4;
        const float t0 = bar * 4 * beat;
        for (float note : chords[c])
            for (float detune : {-0.06f, 0.06f}) {
                // Two saws 0.12 semitones apart drift in and out of phase and thicken the pad; for
                // the 220 Hz note they beat about 1.5 times a second.
                const float f = Midi(note + detune);
                // The pad outlasts its bar by 0.6 s while the next one swells in over 0.35 s,
                // which blends the chords. In the last bar the surplus wraps to the start of the
                // buffer.
                AddNote(
                    b, t0, 4 * beat + 0.6f, 0.35f, 3.0f, 0.09f, [f](float t) { return Saw(f * t); }, true);
            }
        for (int step = 0; step < 8; ++step) {
            // The bass plays an octave below the root, with the fourth and eighth steps a fifth
            // higher. Over the first chord that is note 33 (55 Hz), and 40 on those two steps.
            const float f = Midi(roots[c] - 12 + (step % 4 == 3 ? 7 : 0));
            AddNote(
                b, t0 + step * beat / 2, beat / 2, 0.005f, 0.18f, 0.35f,
                [f](float t) { return Triangle(f * t) + 0.3f * Saw(f * t) * std::exp(-t * 20); }, true);
        }
        // Indices into the bar's chord, played an octave up in half beats. The first bar gives 69,
        // 72, 76, 72, 69, 76, 72, 76.
        const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int step = 0; step < 8; ++step) {
            const float f = Midi(chords[c][pattern[step]] + 12);
            AddNote(b, t0 + step * beat / 2, beat, 0.003f, 0.16f, 0.16f, Bell(f), true);
        }
        // The second pass through the chords adds one melody note per beat, a row of `line` for
        // each chord.
        if (bar >= 4) {
            const float line[4][4] = {{76, 74, 72, 71}, {72, 74, 76, 77}, {79, 76, 74, 72}, {74, 71, 67, 71}};
            for (int k = 0; k < 4; ++k)
                AddNote(b, t0 + k * beat, beat * 1.2f, 0.03f, 0.5f, 0.12f, Brass(Midi(line[c][k])), true);
        }
        // On each beat a drum whose pitch starts at 145 Hz and quickly settles near 55 Hz, and
        // half a beat later a 60 ms tick of noise.
        for (int k = 0; k < 4; ++k) {
            AddNote(
                b, t0 + k * beat, 0.25f, 0.002f, 0.07f, 0.55f,
                [](float t) { return std::sin(2 * kPi * (55 + 90 * std::exp(-t * 30)) * t); }, true);
            AddNote(
                b, t0 + (k + 0.5f) * beat, 0.06f, 0.001f, 0.015f, 0.08f, [&](float) { return n.Next(); }, true);
        }
    }
    LowPass(b, 5000);
    Normalize(b, 0.6f);
    return b;
}

// --- the shooter kit's clips ------------------------------------------------------------------

// A gunshot: a noise crack through a low-pass for the body, a pitched thump and a tail; the
// kinds differ in loudness, brightness and length.
struct ShotKind {
    const char* name;
    // Length and tail are in seconds, the tail being the decay constant of the noise body; cutoff
    // and thump are in Hz.
    float length, cutoff, thump, tail;
    uint32_t seed;
};
// The fire functions below pick their entry by position, so the order must stay as it is or they
// change with it.
constexpr ShotKind kShots[] = {
    {"Pistol", 0.35f, 3200, 180, 0.06f, 11},  {"Rifle", 0.45f, 2600, 120, 0.09f, 12},
    {"Smg", 0.3f, 3600, 150, 0.05f, 13},      {"Sniper", 0.9f, 1800, 80, 0.22f, 14},
    {"MachineGun", 0.4f, 2300, 110, 0.08f, 15}, {"Launcher", 0.8f, 900, 60, 0.25f, 16},
};

Buffer Shot(const ShotKind& k) {
    Buffer b(static_cast<size_t>(Samples(k.length)));
    Noise n(k.seed);
    // As in Explosion, only the body is low-passed; the 40 ms crack is mixed in unfiltered to keep
    // the attack sharp.
    Buffer body(b.size());
    AddNote(body, 0, k.length, 0.0008f, k.tail, 1.0f, [&](float) { return n.Next(); });
    LowPass(body, k.cutoff);
    Buffer crack(b.size());
    AddNote(crack, 0, 0.04f, 0.0005f, 0.008f, 0.6f, [&](float) { return n.Next(); });
    for (size_t i = 0; i < b.size(); ++i) b[i] = 2.0f * body[i] + crack[i];
    // The thump lasts 60 percent of the clip and sinks by 80 Hz per second: for the first entry
    // from 180 Hz to about 163 Hz in 0.21 s.
    AddNote(b, 0, k.length * 0.6f, 0.001f, k.tail * 0.6f, 0.9f,
            [&](float t) { return std::sin(2 * kPi * (k.thump - 40 * t) * t); });
    Normalize(b, 0.85f);
    return b;
}

// Two metallic clicks (magazine out, magazine in) with a slide between; `gap` sets the pace.
Buffer Mechanism(float length, float gap, float pitch, uint32_t seed) {
    Buffer b(static_cast<size_t>(Samples(length)));
    Noise n(seed);
    // Clicks fall at three times, the last counted back from the end so that its 0.08 s fits in
    // the clip. With length 1.2 and gap 0.54 they land at 0.05, 0.59 and 1.08 s. `length` must be
    // above 0.12 or the last would start before the buffer.
    for (float at : {0.05f, 0.05f + gap, length - 0.12f}) {
        AddNote(b, at, 0.06f, 0.0005f, 0.01f, 0.5f, [&](float) { return n.Next(); });
        AddNote(b, at, 0.08f, 0.0005f, 0.02f, 0.7f, [&](float t) {
            return std::sin(2 * kPi * pitch * t) + 0.4f * std::sin(2 * kPi * pitch * 2.7f * t);
        });
    }
    Buffer slide(b.size());
    // The slide fills the pause after the first click: with a gap of 0.54 s it runs from 0.1 s to
    // about 0.53 s, ending before the second click.
    AddNote(slide, 0.1f, gap * 0.8f, 0.02f, 0.1f, 0.2f, [&](float) { return n.Next(); });
    LowPass(slide, 1500);
    for (size_t i = 0; i < b.size(); ++i) b[i] += slide[i];
    Normalize(b, 0.6f);
    return b;
}

// The gap is a fixed share of the length, so a longer reload spreads its clicks further apart
// instead of adding silence at the end.
Buffer ReloadOf(float length, float pitch, uint32_t seed) { return Mechanism(length, length * 0.45f, pitch, seed); }
Buffer PistolReload() { return ReloadOf(1.2f, 2400, 21); }
Buffer RifleReload() { return ReloadOf(1.6f, 1900, 22); }
Buffer SmgReload() { return ReloadOf(1.4f, 2100, 23); }
Buffer SniperReload() { return ReloadOf(2.0f, 1600, 24); }
Buffer MachineGunReload() { return ReloadOf(2.4f, 1400, 25); }
Buffer LauncherReload() { return ReloadOf(2.2f, 900, 26); }
Buffer PistolFire() { return Shot(kShots[0]); }
Buffer RifleFire() { return Shot(kShots[1]); }
Buffer SmgFire() { return Shot(kShots[2]); }
Buffer SniperFire() { return Shot(kShots[3]); }
Buffer MachineGunFire() { return Shot(kShots[4]); }
Buffer LauncherFire() { return Shot(kShots[5]); }

// A short bolt or slide pull.
Buffer ReadyOf(float pitch, uint32_t seed) { return Mechanism(0.45f, 0.18f, pitch, seed); }
// The ready sounds share one length and gap and differ only in click pitch and noise seed.
Buffer PistolReady() { return ReadyOf(2600, 31); }
Buffer RifleReady() { return ReadyOf(2000, 32); }
Buffer SniperReady() { return ReadyOf(1700, 33); }
Buffer LauncherReady() { return ReadyOf(1000, 34); }

// The dry click of an empty weapon.
Buffer NoAmmo() {
    Buffer b(static_cast<size_t>(Samples(0.12f)));
    AddNote(b, 0, 0.12f, 0.0005f, 0.015f, 1.0f, [](float t) { return std::sin(2 * kPi * 3100 * t); });
    Normalize(b, 0.5f);
    return b;
}

Buffer GrenadePull() {
    Buffer b(static_cast<size_t>(Samples(0.4f)));
    // A high ping and, 0.2 s later, a lower one that rings twice as long.
    AddNote(b, 0.02f, 0.1f, 0.0005f, 0.02f, 0.7f, [](float t) { return std::sin(2 * kPi * 3400 * t); });
    AddNote(b, 0.22f, 0.15f, 0.0005f, 0.04f, 0.6f, [](float t) { return std::sin(2 * kPi * 2200 * t); });
    Normalize(b, 0.6f);
    return b;
}

// Impacts by surface: a noise burst shaped by a cutoff, with a ring for hard surfaces.
Buffer Impact(float cutoff, float ring, float decay, uint32_t seed) {
    Buffer b(static_cast<size_t>(Samples(0.3f)));
    Noise n(seed);
    AddNote(b, 0, 0.3f, 0.0005f, decay, 1.0f, [&](float) { return n.Next(); });
    LowPass(b, cutoff);
    // A ring of 0 means none. It is added after the low-pass, so the surface's cutoff dulls only
    // the noise; it also decays half as fast as the noise and is heard after it.
    if (ring > 0)
        AddNote(b, 0, 0.3f, 0.0005f, decay * 2, 0.3f, [&](float t) { return std::sin(2 * kPi * ring * t); });
    Normalize(b, 0.6f);
    return b;
}
Buffer ImpactDirt() { return Impact(900, 0, 0.03f, 41); }
Buffer ImpactStone() { return Impact(2600, 1300, 0.02f, 42); }
Buffer ImpactMetal() { return Impact(4000, 2900, 0.05f, 43); }
Buffer ImpactWood() { return Impact(1500, 420, 0.03f, 44); }
Buffer ImpactFlesh() { return Impact(600, 0, 0.04f, 45); }

Buffer ShellDrop() {
    Buffer b(static_cast<size_t>(Samples(0.25f)));
    // Three bounces, coming closer together (70 ms, then 60 ms) and softer: the gains are 1, 0.79
    // and 0.61.
    for (float at : {0.0f, 0.07f, 0.13f})
        AddNote(b, at, 0.1f, 0.0005f, 0.02f, 1.0f - at * 3, [](float t) {
            return std::sin(2 * kPi * 5200 * t) + 0.5f * std::sin(2 * kPi * 7900 * t);
        });
    Normalize(b, 0.4f);
    return b;
}

// Footsteps by surface: a heel and a lighter toe, a short noise pair shaped by a cutoff, with a
// faint ring on metal and a hollow knock on wood. Two takes per surface keep the walk from
// sounding like a loop.
Buffer Step(float cutoff, float ring, float gap, uint32_t seed) {
    Buffer b(static_cast<size_t>(Samples(0.22f)));
    Noise n(seed);
    AddNote(b, 0, 0.08f, 0.002f, 0.025f, 1.0f, [&](float) { return n.Next(); });
    // `gap` is the delay of the toe after the heel. Both are 80 ms long, so with gaps of 0.05 to
    // 0.07 s they overlap.
    AddNote(b, gap, 0.08f, 0.002f, 0.02f, 0.55f, [&](float) { return n.Next(); });
    LowPass(b, cutoff);
    // Mixed in after the filter, so the ring keeps its pitch and level whatever the cutoff.
    if (ring > 0)
        AddNote(b, 0, 0.15f, 0.001f, 0.04f, 0.12f, [&](float t) { return std::sin(2 * kPi * ring * t); });
    Normalize(b, 0.35f);
    return b;
}
// The two takes of a surface differ in cutoff, gap and seed, and on metal and wood in the ring
// too.
Buffer StepStone0() { return Step(1800, 0, 0.05f, 71); }
Buffer StepStone1() { return Step(1600, 0, 0.06f, 72); }
Buffer StepDirt0() { return Step(700, 0, 0.06f, 73); }
Buffer StepDirt1() { return Step(600, 0, 0.07f, 74); }
Buffer StepMetal0() { return Step(3000, 1900, 0.05f, 75); }
Buffer StepMetal1() { return Step(2800, 2300, 0.06f, 76); }
Buffer StepWood0() { return Step(1100, 210, 0.05f, 77); }
Buffer StepWood1() { return Step(1000, 180, 0.06f, 78); }

Buffer Land() {
    Buffer b(static_cast<size_t>(Samples(0.25f)));
    Noise n(51);
    AddNote(b, 0, 0.25f, 0.002f, 0.05f, 1.0f, [&](float) { return n.Next(); });
    LowPass(b, 500);
    Normalize(b, 0.6f);
    return b;
}

// A voiced grunt: a falling saw through a low-pass.
Buffer Voice(float length, float from, float to, uint32_t seed) {
    Buffer b(static_cast<size_t>(Samples(length)));
    Noise n(seed);
    AddNote(b, 0, length, 0.02f, length * 0.5f, 1.0f, [&](float t) {
        const float f = from + (to - from) * t / length;
        // A little noise over the saw makes the voice breathy; the low-pass below then takes the
        // edge off both.
        return Saw(f * t) + 0.15f * n.Next();
    });
    LowPass(b, 1200);
    Normalize(b, 0.6f);
    return b;
}
Buffer PainLittle() { return Voice(0.3f, 220, 170, 61); }
Buffer PainBig() { return Voice(0.6f, 260, 140, 62); }
Buffer Die() { return Voice(1.1f, 240, 90, 63); }
Buffer Breath() { return Voice(0.9f, 120, 110, 64); }
// Enemy soldiers' death cries: three voices, lower and longer than the player's.
Buffer EnemyDeath0() { return Voice(0.9f, 200, 80, 65); }
Buffer EnemyDeath1() { return Voice(0.7f, 310, 150, 66); }
Buffer EnemyDeath2() { return Voice(1.2f, 170, 70, 67); }

// Level ambiences, looped by the level's "Sound" object: wind over open ground and the hum of
// machines in the factory and aboard the ship. Each starts and ends at rest so the loop is seamless.
Buffer Ambience(float seconds, float cutoff, float humHz, uint32_t seed) {
    Buffer b(static_cast<size_t>(Samples(seconds)));
    Noise n(seed);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Two swells fit exactly into the clip, moving the noise level between 0.2 and 1. They
        // shape only the noise; the hum stays steady, and a humHz of 0 leaves it out.
        const float swell = 0.6f + 0.4f * std::sin(2 * kPi * t / seconds * 2);
        b[i] = swell * n.Next() + (humHz > 0 ? 0.5f * std::sin(2 * kPi * humHz * t) : 0.0f);
    }
    // The second pass steepens the cut, which leaves a soft roar instead of a hiss.
    LowPass(b, cutoff);
    LowPass(b, cutoff);
    // Fades 0.25 s (5512 samples) at both ends, from a gain of 0 at the very first and last
    // sample. This follows the filtering, which would otherwise smear the ends away from zero. The
    // check against b.size() keeps a clip shorter than the fade within bounds.
    const size_t fade = static_cast<size_t>(Samples(0.25f));
    for (size_t i = 0; i < fade && i < b.size(); ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
    Normalize(b, 0.35f);
    return b;
}
Buffer AmbienceWind() { return Ambience(6.0f, 380, 0, 81); }
Buffer AmbienceMachines() { return Ambience(6.0f, 700, 60, 82); }

// The bomb's count-down beep: a short bright tone.
Buffer BombBeep() {
    Buffer b(static_cast<size_t>(Samples(0.09f)));
    AddNote(b, 0, 0.09f, 0.001f, 0.03f, 1.0f, [](float t) { return std::sin(2 * kPi * 2400 * t); });
    Normalize(b, 0.45f);
    return b;
}

// The zombie's throat: a low, wavering saw with a rattle, through a darker low-pass.
Buffer ZombieVoice(float length, float from, float to, float wobbleHz, uint32_t seed) {
    Buffer b(static_cast<size_t>(Samples(length)));
    Noise n(seed);
    float phase = 0;
    // The envelope scales with the clip: a 1.3 s cry swells for about 0.2 s and then decays with a
    // constant of 0.78 s.
    AddNote(b, 0, length, length * 0.15f, length * 0.6f, 1.0f, [&](float t) {
        const float f = (from + (to - from) * t / length) * (1.0f + 0.08f * std::sin(2 * kPi * wobbleHz * t));
        // Summing f / kRate sample by sample makes the heard pitch equal f at each moment, through
        // both the slide and the 8 percent wobble. It relies on AddNote calling the voice once per
        // sample, in order.
        phase += f / kRate;
        // Swings the level between 0.2 and 1, 23 times a second, which is heard as a rattle rather
        // than as a tone.
        const float rattle = 0.6f + 0.4f * std::sin(2 * kPi * 23 * t);
        return rattle * (Saw(phase) + 0.35f * n.Next());
    });
    LowPass(b, 700);
    Normalize(b, 0.6f);
    return b;
}
Buffer ZombieDeath0() { return ZombieVoice(1.3f, 120, 55, 2.3f, 83); }
Buffer ZombieDeath1() { return ZombieVoice(1.1f, 135, 60, 4.2f, 84); }
Buffer ZombieDeath2() { return ZombieVoice(1.5f, 105, 50, 1.7f, 85); }

Buffer HitMarker() {
    Buffer b(static_cast<size_t>(Samples(0.08f)));
    AddNote(b, 0, 0.08f, 0.0005f, 0.015f, 1.0f, [](float t) { return std::sin(2 * kPi * 4200 * t); });
    Normalize(b, 0.5f);
    return b;
}
// At a length of 0.2 s the three clicks crowd together, at 0.05, 0.08 and 0.1 s, and are heard
// almost as one; the higher pitch tells raising from lowering.
Buffer SightsUp() { return Mechanism(0.2f, 0.05f, 1800, 71); }
Buffer SightsDown() { return Mechanism(0.2f, 0.05f, 1500, 72); }
Buffer WeaponChange() { return Mechanism(0.35f, 0.12f, 1200, 73); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_gen <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // The error code is not looked at: an existing folder is no error, and a folder that could not
    // be made shows up when WriteWav fails to open its file.
    std::filesystem::create_directories(folder, ec);
    // Pairs an output name, without extension and possibly with a subfolder, with the function
    // that renders it. A new clip needs an entry here to be written.
    const std::pair<const char*, Buffer (*)()> clips[] = {
        {"click", Click}, {"talentJump", TalentJump}, {"talentUpgrade", TalentUpgrade}, {"win", Win},
        {"fail", Fail},   {"headshoot", Headshoot},   {"explosion", Explosion},         {"menuMusic", MenuMusic},
        {"Weapons/PistolFire", PistolFire}, {"Weapons/RifleFire", RifleFire}, {"Weapons/SmgFire", SmgFire},
        {"Weapons/SniperFire", SniperFire}, {"Weapons/MachineGunFire", MachineGunFire},
        {"Weapons/LauncherFire", LauncherFire}, {"Weapons/PistolReload", PistolReload},
        {"Weapons/RifleReload", RifleReload}, {"Weapons/SmgReload", SmgReload},
        {"Weapons/SniperReload", SniperReload}, {"Weapons/MachineGunReload", MachineGunReload},
        {"Weapons/LauncherReload", LauncherReload}, {"Weapons/PistolReady", PistolReady},
        {"Weapons/RifleReady", RifleReady}, {"Weapons/SniperReady", SniperReady},
        {"Weapons/LauncherReady", LauncherReady}, {"Weapons/NoAmmo", NoAmmo}, {"Weapons/GrenadePull", GrenadePull},
        {"Weapons/ShellDrop", ShellDrop}, {"Weapons/WeaponChange", WeaponChange}, {"Weapons/SightsUp", SightsUp},
        {"Weapons/SightsDown", SightsDown}, {"Impacts/Dirt", ImpactDirt}, {"Impacts/Stone", ImpactStone},
        {"Impacts/Metal", ImpactMetal}, {"Impacts/Wood", ImpactWood}, {"Impacts/Flesh", ImpactFlesh},
        {"Player/Land", Land}, {"Player/PainLittle", PainLittle}, {"Player/PainBig", PainBig}, {"Player/Die", Die},
        {"Player/Breath", Breath}, {"Player/HitMarker", HitMarker}, {"Enemy/Death0", EnemyDeath0},
        {"Enemy/Death1", EnemyDeath1}, {"Enemy/Death2", EnemyDeath2}, {"Bomb/Beep", BombBeep},
        {"Ambience/Wind", AmbienceWind}, {"Ambience/Machines", AmbienceMachines},
        {"Enemy/ZombieDeath0", ZombieDeath0}, {"Enemy/ZombieDeath1", ZombieDeath1},
        {"Enemy/ZombieDeath2", ZombieDeath2}, {"Player/StepStone0", StepStone0}, {"Player/StepStone1", StepStone1},
        {"Player/StepDirt0", StepDirt0}, {"Player/StepDirt1", StepDirt1}, {"Player/StepMetal0", StepMetal0},
        {"Player/StepMetal1", StepMetal1}, {"Player/StepWood0", StepWood0}, {"Player/StepWood1", StepWood1},
    };
    int failed = 0;
    for (auto& [name, make] : clips) {
        const auto path = folder / (std::string(name) + ".wav");
        // Names such as "Weapons/PistolFire" need their subfolder in place first, as opening a
        // file for writing does not create folders.
        std::filesystem::create_directories(path.parent_path(), ec);
        // Each clip is rendered only when its turn comes and its buffer is freed right after
        // writing. A failure is counted and the rest are still written; the exit code is then 1,
        // while 2 stands for wrong usage.
        if (!WriteWav(path, make())) {
            std::fprintf(stderr, "sound_gen: cannot write %s\n", path.string().c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
