// Helpers shared by the audio tests: generated clips, WAV bytes and signal measurements.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace audio_test {

// A mono sine starting at phase zero. The length is cut to whole samples, so 0.5 s at 48000 gives
// 24000. The phase is worked out from the index each time, so rounding errors do not add up over a
// long clip.
inline std::shared_ptr<const AudioClip> Sine(const std::string& name, float hz, double seconds, int rate = 48000,
                                             float amplitude = 0.5f) {
    std::vector<float> s(size_t(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * float(std::sin(2.0 * std::numbers::pi * hz * double(i) / rate));
    return AudioClip::Create(name, std::move(s), 1, rate);
}

// A mono clip whose samples are all the same, so a mixer's gain can be read from a single output
// frame.
inline std::shared_ptr<const AudioClip> Constant(const std::string& name, float value, int frames, int rate = 48000) {
    return AudioClip::Create(name, std::vector<float>(size_t(frames), value), 1, rate);
}

// One channel (0 left, 1 right) of interleaved stereo.
inline std::vector<float> Channel(std::span<const float> stereo, int channel) {
    // The channel must be 0 or 1. An odd value at the end belongs to no full frame and is dropped.
    std::vector<float> out(stereo.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = stereo[i * 2 + size_t(channel)];
    return out;
}

// Upward zero crossings per second.
inline double Frequency(const std::vector<float>& samples, int rate) {
    // A sample of exactly zero counts as the upper side, so -0.1, 0, 0.1 is one crossing. A
    // constant or silent signal has none and gives 0.
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) ++crossings;
    return crossings * double(rate) / double(samples.size());
}

inline float Peak(const std::vector<float>& samples) {
    // Starts from zero, so an empty list has a peak of 0.
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

inline double Rms(const std::vector<float>& samples) {
    // Summed in double to keep precision over many samples. An empty list gives 0 instead of a
    // division by zero.
    double sum = 0.0;
    for (float s : samples) sum += double(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / double(samples.size()));
}

// A canonical RIFF/WAVE file: `format` 1 = integer PCM, 3 = IEEE float.
inline std::vector<uint8_t> WavBytes(int format, int channels, int rate, int bits, const std::vector<uint8_t>& pcm) {
    std::vector<uint8_t> b;
    // Writes the low `bytes` bytes of v, lowest first, as RIFF requires: 48000 (0xBB80) in four
    // bytes becomes 80 BB 00 00.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    // Chunk names are exactly four characters and carry no terminator.
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out the first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for the
    // data header make 36, plus the samples.
    put(uint32_t(36 + pcm.size()), 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(uint32_t(format), 2);
    put(uint32_t(channels), 2);
    put(uint32_t(rate), 4);
    // Bytes per second, then bytes per frame: 16-bit stereo at 48000 gives 192000 and 4.
    put(uint32_t(rate * channels * bits / 8), 4);
    put(uint32_t(channels * bits / 8), 2);
    put(uint32_t(bits), 2);
    tag("data");
    put(uint32_t(pcm.size()), 4);
    // The samples go in unchanged, so the caller must supply them already little-endian and `bits`
    // wide.
    b.insert(b.end(), pcm.begin(), pcm.end());
    return b;
}

inline std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        // The cast to unsigned comes first so that negative samples split into plain bytes: -2 is
        // 0xFFFE and becomes FE FF.
        out[i * 2] = uint8_t(uint16_t(samples[i]) & 0xff);
        out[i * 2 + 1] = uint8_t(uint16_t(samples[i]) >> 8);
    }
    return out;
}

}  // namespace audio_test
