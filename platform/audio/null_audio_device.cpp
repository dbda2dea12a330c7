// NullAudioDevice: a real-time paced mixing thread without output.
#include "platform/audio/null_audio_device.h"

#include <chrono>
#include <vector>

#include "platform/audio/audio_mixer.h"

// A worker thread mixes a fixed block whenever the wall clock says one is due, and discards the
// samples. Open starts the worker and Close stops and joins it. They share stopping_ under mutex_,
// and wake_ cuts the wait short.
NullAudioDevice::~NullAudioDevice() { Close(); }

bool NullAudioDevice::Open(AudioMixer& mixer) {
    Close();
    stopping_ = false;
    AudioMixer* target = &mixer;
    thread_ = std::thread([this, target] { Run(target); });
    return true;
}

void NullAudioDevice::Close() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so it cannot slip in between the worker's check and its wait and
        // lose the wake-up.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void NullAudioDevice::Run(AudioMixer* mixer) {
    using Clock = std::chrono::steady_clock;
    std::vector<float> scratch(size_t(kBlockFrames) * 2);
    const auto start = Clock::now();
    const double rate = mixer->SampleRate();
    int64_t mixed = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        // Whole blocks that are due; after a stall (a suspended process) the clock catches up.
        while (mixed + kBlockFrames <= int64_t(elapsed * rate)) {
            lock.unlock();
            mixer->Mix(scratch.data(), kBlockFrames);
            lock.lock();
            mixed += kBlockFrames;
            if (stopping_) return;
        }
        // Counted from the start, so delays do not add up: at 48000 Hz with 1024 frames mixed,
        // 1536 / 48000 = 0.032 s.
        const double nextDue = double(mixed + kBlockFrames) / rate;
        wake_.wait_until(lock,
                         start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(nextDue)));
    }
}
