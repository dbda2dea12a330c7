// XoshiroSource: the default, seedable random source (xoshiro128**: fast, 128 bits of state,
// good statistical quality; not for secrets, see CryptoRandom). Not thread-safe by itself;
// Random serialises access to the installed source.
#pragma once

#include <cstdint>

#include "platform/math/random_source.h"

class XoshiroSource final : public IRandomSource {
public:
    // The full generator state, for saving and replaying a sequence.
    struct State {
        uint32_t s[4] = {};
        friend bool operator==(const State&, const State&) = default;
    };

    explicit XoshiroSource(uint32_t seed = 0x5EED5EEDu) { Seed(seed); }

    // Restarts the sequence; the same seed always gives the same numbers.
    void Seed(uint32_t seed);
    State GetState() const { return state_; }
    // An all-zero state would only ever produce zeros; it is replaced by the state of seed 0.
    void SetState(const State& state);

    uint32_t NextU32() override;

private:
    State state_;
};
