// CryptoRandom: unpredictable bytes for tokens and identifiers, from the operating system
// (getrandom). Tests replace the source to get fixed bytes or to simulate a failing system.
// Thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

class CryptoRandom {
public:
    // Fills out[0..count) and returns true. When the system cannot supply the bytes (or out is
    // null with count > 0) it returns false and the buffer is zeroed, never half random.
    static bool Bytes(uint8_t* out, size_t count);

    // Fills the buffer and returns success, like Bytes.
    using Source = std::function<bool(uint8_t* out, size_t count)>;
    // Replaces the system source; an empty function restores it.
    static void SetSourceForTests(Source source);
};
