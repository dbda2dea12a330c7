// AudioClip: a decoded sound held in memory as interleaved 32-bit float PCM (one or two
// channels) at its own sample rate. Clips are immutable once made and shared between the game
// thread and the mixer through std::shared_ptr<const AudioClip>. Loading never throws: bad data
// gives one log line and an empty clip (no samples) that plays as silence.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class AudioClip {
public:
    // Longest clip accepted, in sample frames per channel (about 12 hours at 48 kHz).
    static constexpr int64_t kMaxFrames = int64_t(1) << 31;

    // A generated sound. `samples` is interleaved (frames * channels values); channels is 1 or 2,
    // frequency 1000..384000 Hz. Anything else, or a length that is not a whole number of frames,
    // is logged and gives an empty clip.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                                   int frequency);
    // Decodes RIFF/WAVE bytes (any format SDL reads: 8/16/24/32-bit PCM, float, ADPCM).
    static std::shared_ptr<const AudioClip> FromWav(std::string name, std::span<const uint8_t> bytes);
    // Decodes Ogg Vorbis bytes.
    static std::shared_ptr<const AudioClip> FromOgg(std::string name, std::span<const uint8_t> bytes);
    // Picks the decoder from the data's signature ("RIFF" or "OggS").
    static std::shared_ptr<const AudioClip> FromBytes(std::string name, std::span<const uint8_t> bytes);
    // Reads and decodes a file; the clip is named after the file without folder and ending.
    static std::shared_ptr<const AudioClip> FromFile(const std::string& path);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    // Sample frames per channel.
    int64_t Samples() const { return frames_; }
    // Duration in seconds.
    double Length() const { return frequency_ > 0 ? double(frames_) / frequency_ : 0.0; }
    bool Empty() const { return frames_ == 0; }
    // Interleaved samples, Samples() * Channels() values in [-1, 1] for decoded files.
    const std::vector<float>& Data() const { return data_; }

private:
    struct Token {};

public:
    AudioClip(Token, std::string name, std::vector<float> data, int channels, int frequency);

private:
    static std::shared_ptr<const AudioClip> MakeEmpty(std::string name);

    std::string name_;
    std::vector<float> data_;
    int channels_ = 1;
    int frequency_ = 48000;
    int64_t frames_ = 0;
};
