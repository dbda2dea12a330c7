// AudioClip: construction checks and the WAV (SDL) and Ogg Vorbis (stb_vorbis) decoders.
#include "platform/audio/audio_clip.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <SDL.h>

#include "platform/audio/vorbis_decoder.h"
#include "platform/core/log.h"

namespace {
// Builds immutable clips from generated samples, WAV or Ogg Vorbis. FromFile reads the bytes,
// FromBytes picks a decoder by signature, and the decoders reduce the sound to one or two channels
// before handing it to Create, which makes the final checks. A failure at any stage is logged and
// returns MakeEmpty's clip, so callers get a usable object rather than nullptr.
constexpr int kMinFrequency = 1000;
constexpr int kMaxFrequency = 384000;

bool ValidFormat(int channels, int frequency) {
    return channels >= 1 && channels <= 2 && frequency >= kMinFrequency && frequency <= kMaxFrequency;
}

// Folds a Vorbis stream of more than two channels into stereo: front left and front right,
// plus half the centre channel. Vorbis orders 3 and 5+ channels as left, centre, right, ...;
// 4 channels are front left, front right, rear left, rear right (the rears are dropped).
std::vector<float> FoldVorbisToStereo(const float* in, int64_t frames, int channels) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    // With a centre channel the order is left, centre, right, so right is at index 2; otherwise it
    // is at index 1.
    const bool hasCentre = channels == 3 || channels >= 5;
    const int rightIndex = hasCentre ? 2 : 1;
    for (int64_t f = 0; f < frames; ++f) {
        const float* frame = in + f * channels;
        float centre = hasCentre ? frame[1] * 0.5f : 0.0f;
        // For a 5-channel frame starting 0.2, 0.4, 0.1, half the centre is 0.2, giving left 0.4
        // and right 0.3. Channels from index 3 on are not read.
        out[size_t(f) * 2] = frame[0] + centre;
        out[size_t(f) * 2 + 1] = frame[rightIndex] + centre;
    }
    return out;
}
}  // namespace

// Divides by channels unchecked, so callers must pass at least 1. The frame count is taken from
// data_, which is declared before frames_ and so already holds the moved samples. The private
// Token limits construction to the class's own functions while std::make_shared can still reach
// the constructor.
AudioClip::AudioClip(Token, std::string name, std::vector<float> data, int channels, int frequency)
    : name_(std::move(name)),
      data_(std::move(data)),
      channels_(channels),
      frequency_(frequency),
      frames_(static_cast<int64_t>(data_.size()) / channels) {}

// Bypasses Create's checks with a fixed valid format, so a failed clip still has a non-zero
// channel count and frequency to divide by.
std::shared_ptr<const AudioClip> AudioClip::MakeEmpty(std::string name) {
    return std::make_shared<const AudioClip>(Token{}, std::move(name), std::vector<float>{}, 1, 48000);
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                                   int frequency) {
    // Must come before the length check, which takes a remainder by channels and would divide by
    // zero for 0 channels.
    if (!ValidFormat(channels, frequency)) {
        Log::Error("AudioClip '" + name + "': unsupported format (" + std::to_string(channels) + " channels, " +
                   std::to_string(frequency) + " Hz); expected 1 or 2 channels at 1000..384000 Hz; clip left empty");
        return MakeEmpty(std::move(name));
    }
    // Three samples in stereo are refused, as they make one and a half frames. An empty vector
    // passes and gives an empty clip without a log line.
    if (samples.size() % size_t(channels) != 0 || int64_t(samples.size() / size_t(channels)) > kMaxFrames) {
        Log::Error("AudioClip '" + name + "': " + std::to_string(samples.size()) +
                   " samples is not a whole number of frames within the length limit; clip left empty");
        return MakeEmpty(std::move(name));
    }
    // Infinities are zeroed too. Finite samples outside -1..1 are kept as they are.
    for (float& s : samples)
        if (!std::isfinite(s)) s = 0.0f;  // a NaN would poison the whole mix
    return std::make_shared<const AudioClip>(Token{}, std::move(name), std::move(samples), channels, frequency);
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name, std::span<const uint8_t> bytes) {
    // SDL takes the size as an int, so anything above INT_MAX has to be refused before the cast
    // below.
    if (bytes.empty() || bytes.size() > size_t(INT_MAX)) {
        Log::Error("AudioClip '" + name + "': WAV data is empty or too large; clip left empty");
        return MakeEmpty(std::move(name));
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec wav{};
    Uint8* pcm = nullptr;
    Uint32 pcmBytes = 0;
    // The argument 1 makes SDL close rw itself, whether or not the load succeeds, so it must not
    // be closed again here.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &pcm, &pcmBytes)) {
        Log::Error("AudioClip '" + name + "': cannot decode WAV: " + SDL_GetError() + "; clip left empty");
        return MakeEmpty(std::move(name));
    }
    const int outChannels = wav.channels >= 2 ? 2 : 1;
    std::vector<float> data;
    bool ok = wav.freq >= kMinFrequency && wav.freq <= kMaxFrequency;
    if (ok) {
        // SDL folds extra channels into stereo and turns every sample format into float.
        SDL_AudioStream* stream =
            SDL_NewAudioStream(wav.format, wav.channels, wav.freq, AUDIO_F32SYS, Uint8(outChannels), wav.freq);
        // The flush marks the end of input; without it the converter may hold back the last
        // samples and the available count would miss them.
        ok = stream && SDL_AudioStreamPut(stream, pcm, int(pcmBytes)) == 0 && SDL_AudioStreamFlush(stream) == 0;
        if (ok) {
            int available = SDL_AudioStreamAvailable(stream);
            data.resize(size_t(available) / sizeof(float));
            int got = SDL_AudioStreamGet(stream, data.data(), int(data.size() * sizeof(float)));
            ok = got >= 0;
            // Trims the buffer to what was really delivered, since the size above was only the
            // amount announced.
            data.resize(ok ? size_t(got) / sizeof(float) : 0);
        }
        if (stream) SDL_FreeAudioStream(stream);
    }
    // The PCM buffer belongs to SDL and is released before the error check, so both outcomes free
    // it.
    SDL_FreeWAV(pcm);
    if (!ok) {
        Log::Error("AudioClip '" + name + "': cannot convert WAV (" + std::to_string(wav.freq) + " Hz, " +
                   std::to_string(int(wav.channels)) + " channels): " + SDL_GetError() + "; clip left empty");
        return MakeEmpty(std::move(name));
    }
    // Drops a trailing half frame that Create would otherwise reject with the whole clip: 7 stereo
    // samples become 6.
    data.resize(data.size() - data.size() % size_t(outChannels));
    return Create(std::move(name), std::move(data), outChannels, wav.freq);
}

std::shared_ptr<const AudioClip> AudioClip::FromOgg(std::string name, std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > size_t(INT_MAX)) {
        Log::Error("AudioClip '" + name + "': Ogg data is empty or too large; clip left empty");
        return MakeEmpty(std::move(name));
    }
    int error = 0;
    // The frame limit is passed to the decoder, which reports its failure code through error.
    std::optional<VorbisStream> stream = DecodeVorbis(bytes, kMaxFrames, error);
    if (!stream) {
        Log::Error("AudioClip '" + name + "': cannot decode Ogg Vorbis (decoder error " + std::to_string(error) +
                   "); clip left empty");
        return MakeEmpty(std::move(name));
    }
    const int channels = stream->channels;
    const int frequency = stream->frequency;
    // A reference, so that the mono and stereo path below can move the samples into the clip
    // without copying them.
    std::vector<float>& decoded = stream->interleaved;
    if (channels < 1 || decoded.empty()) {
        Log::Error("AudioClip '" + name + "': Ogg Vorbis stream has no audio; clip left empty");
        return MakeEmpty(std::move(name));
    }
    // Create accepts at most two channels, so wider streams are folded first and passed on as
    // stereo.
    if (channels > 2) {
        int64_t frames = int64_t(decoded.size()) / channels;
        return Create(std::move(name), FoldVorbisToStereo(decoded.data(), frames, channels), 2, frequency);
    }
    return Create(std::move(name), std::move(decoded), channels, frequency);
}

std::shared_ptr<const AudioClip> AudioClip::FromBytes(std::string name, std::span<const uint8_t> bytes) {
    // The length test comes first so that memcmp does not read past data shorter than four bytes;
    // such data matches no tag and ends as an empty clip.
    auto starts = [&](const char* tag) { return bytes.size() >= 4 && std::memcmp(bytes.data(), tag, 4) == 0; };
    if (starts("RIFF")) return FromWav(std::move(name), bytes);
    if (starts("OggS")) return FromOgg(std::move(name), bytes);
    Log::Error("AudioClip '" + name + "': data is neither WAV nor Ogg Vorbis; clip left empty");
    return MakeEmpty(std::move(name));
}

std::shared_ptr<const AudioClip> AudioClip::FromFile(const std::string& path) {
    // The name is taken before opening, so a clip for a missing file is still named:
    // "Sounds/click.ogg" gives "click".
    std::string name = std::filesystem::path(path).stem().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("AudioClip: cannot open '" + path + "'; clip left empty");
        return MakeEmpty(std::move(name));
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(std::move(name), bytes);
}
