// The process-wide generator: the installed source behind one lock, with the geometric helpers
// built from a fixed number of unit draws (no rejection loops, so a scripted source can never
// make them spin).
#include "platform/math/random.h"

#include <cmath>
#include <mutex>

#include "platform/math/mathf.h"

namespace {

struct RandomState {
    std::mutex mutex;
    XoshiroSource defaultSource;
    IRandomSource* current = &defaultSource;
};

RandomState& State() {
    static RandomState* state = new RandomState();  // outlives every static that might use it
    return *state;
}

Vector3 OnUnitSphereLocked(IRandomSource& source) {
    const float z = source.NextUnit() * 2.0f - 1.0f;
    const float phi = source.NextUnit() * 2.0f * Mathf::PI;
    const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

}  // namespace

IRandomSource::~IRandomSource() { Random::Detach(this); }

float IRandomSource::NextUnit() { return static_cast<float>(NextU32() * (1.0 / 4294967295.0)); }

int IRandomSource::NextInt(int minInclusive, int maxExclusive) {
    // Lemire's multiply-and-reject: unbiased for every span up to 2^32 - 1. A fair source
    // rejects with a chance below span / 2^32 per draw, so the retry cap is never reached by
    // one; it only stops a stuck source (a test double returning a constant) from spinning.
    constexpr int kMaxRetries = 64;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint64_t product = static_cast<uint64_t>(NextU32()) * span;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = static_cast<uint32_t>(-span) % span;
        for (int retry = 0; low < threshold && retry < kMaxRetries; ++retry) {
            product = static_cast<uint64_t>(NextU32()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(minInclusive + static_cast<int64_t>(product >> 32));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().current->NextInt(minInclusive, maxExclusive);
}

float Random::Range(float min, float max) {
    const float t = Value();
    const float v = min + (max - min) * t;
    // Rounding of (max - min) * t may land a hair outside; the ends are part of the range.
    return Mathf::Clamp(v, Mathf::Min(min, max), Mathf::Max(min, max));
}

float Random::Value() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return Mathf::Clamp01(State().current->NextUnit());
}

Vector3 Random::OnUnitSphere() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return OnUnitSphereLocked(*State().current);
}

Vector3 Random::InsideUnitSphere() {
    std::lock_guard<std::mutex> lock(State().mutex);
    IRandomSource& source = *State().current;
    const Vector3 direction = OnUnitSphereLocked(source);
    return direction * std::cbrt(Mathf::Clamp01(source.NextUnit()));
}

Vector2 Random::InsideUnitCircle() {
    std::lock_guard<std::mutex> lock(State().mutex);
    IRandomSource& source = *State().current;
    const float angle = source.NextUnit() * 2.0f * Mathf::PI;
    const float radius = std::sqrt(Mathf::Clamp01(source.NextUnit()));
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

void Random::InitState(uint32_t seed) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().defaultSource.Seed(seed);
}

XoshiroSource::State Random::GetState() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().defaultSource.GetState();
}

void Random::SetState(const XoshiroSource::State& state) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().defaultSource.SetState(state);
}

void Random::SetSource(IRandomSource* source) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().current = source != nullptr ? source : &State().defaultSource;
}

void Random::Detach(IRandomSource* source) {
    RandomState& state = State();
    // The default source dies only with the state itself, which is never destroyed.
    if (source == &state.defaultSource) return;
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.current == source) state.current = &state.defaultSource;
}
