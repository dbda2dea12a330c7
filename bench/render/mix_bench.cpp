// BM_Mix32Voices: one second of 32 looping 3D voices mixed at 48 kHz stereo, in 512-frame device
// blocks, with the sources moving every block (so gains are recomputed and ramped each time).
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/core/log.h"

namespace {
constexpr int kRate = 48000;
constexpr int kBlock = 512;
constexpr int kVoices = 32;

std::shared_ptr<const AudioClip> Tone(int index, int channels, int rate) {
    std::vector<float> s(size_t(rate) * size_t(channels));  // one second
    const double hz = 110.0 + 37.0 * index;
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.1f * float(std::sin(2.0 * std::numbers::pi * hz * double(i / size_t(channels)) / rate));
    return AudioClip::Create("tone" + std::to_string(index), std::move(s), channels, rate);
}

void BM_Mix32Voices(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    AudioMixer mixer;
    std::vector<EmitterId> ids;
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (int v = 0; v < kVoices; ++v) {
        // A realistic spread: mono and stereo clips at 44.1 and 48 kHz, varied pitch.
        clips.push_back(Tone(v, v % 4 == 0 ? 2 : 1, v % 2 ? 44100 : kRate));
        EmitterId id = mixer.CreateEmitter();
        EmitterParams p;
        p.spatialBlend = 1.0f;
        p.loop = true;
        p.minDistance = 2.0f;
        p.maxDistance = 60.0f;
        p.pitch = 0.8f + 0.4f * float(v) / kVoices;
        p.volume = 0.8f;
        mixer.SetParams(id, p);
        mixer.Play(id, clips.back());
        ids.push_back(id);
    }
    std::vector<float> out(size_t(kBlock) * 2);
    float angle = 0.0f;
    for (auto _ : state) {
        for (int frames = 0; frames < kRate; frames += kBlock) {
            angle += 0.01f;
            for (int v = 0; v < kVoices; ++v) {
                const float a = angle + float(v) * 0.2f;
                mixer.SetPosition(ids[size_t(v)], {10.0f * std::cos(a), 0.0f, 10.0f * std::sin(a)});
            }
            mixer.Update();
            mixer.Mix(out.data(), kBlock);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("1 s of audio per iteration");
}
BENCHMARK(BM_Mix32Voices)->Unit(benchmark::kMillisecond);
}  // namespace
