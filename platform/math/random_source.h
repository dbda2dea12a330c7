// IRandomSource: where the process-wide generator (Random) gets its numbers. The default is a
// seeded XoshiroSource; tests install a ScriptedRandom. A source that is destroyed while
// installed uninstalls itself, so Random never reads a dead source.
#pragma once

#include <cstdint>

class IRandomSource {
public:
    IRandomSource() = default;
    IRandomSource(const IRandomSource&) = delete;
    IRandomSource& operator=(const IRandomSource&) = delete;
    virtual ~IRandomSource();

    // 32 uniformly distributed bits.
    virtual uint32_t NextU32() = 0;
    // A value in [0, 1], both ends included. The default divides NextU32 by 2^32 - 1.
    virtual float NextUnit();
    // A value in [minInclusive, maxExclusive); only called with maxExclusive > minInclusive.
    // The default maps NextU32 without bias.
    virtual int NextInt(int minInclusive, int maxExclusive);
};
