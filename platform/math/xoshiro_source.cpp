// xoshiro128** generator, seeded through splitmix64 so that nearby seeds give unrelated streams.
#include "platform/math/xoshiro_source.h"

namespace {

// Draws 32-bit numbers from four words of state, which Seed or SetState fills and NextU32 rewrites
// on each call, so a saved state replays the same numbers from that point.
uint32_t RotateLeft(uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void XoshiroSource::Seed(uint32_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    state_.s[0] = static_cast<uint32_t>(a);
    state_.s[1] = static_cast<uint32_t>(a >> 32);
    state_.s[2] = static_cast<uint32_t>(b);
    state_.s[3] = static_cast<uint32_t>(b >> 32);
}

void XoshiroSource::SetState(const State& state) {
    if (state == State{}) {
        Seed(0);
        return;
    }
    state_ = state;
}

uint32_t XoshiroSource::NextU32() {
    uint32_t* s = state_.s;
    // The result comes from the old s[1], and t must be saved before s[1] changes. With s[1] = 1,
    // 5 rotates to 640 and times 9 gives 5760.
    const uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}
