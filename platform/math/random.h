// Random: the process-wide random generator. Every game system draws from here, so one seed
// (InitState) replays a whole run and one scripted source (SetSource) steers a test. Thread-safe:
// calls are serialised on one lock, so services may draw from their worker threads.
// Ranges: ints exclude their upper bound, floats include both ends, units lie in [0, 1].
#pragma once

#include <cstdint>

#include "platform/math/crypto_random.h"
#include "platform/math/random_source.h"
#include "platform/math/scripted_random.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/xoshiro_source.h"

class Random {
public:
    // A value in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // A value in [min, max], both ends included (also when max < min).
    static float Range(float min, float max);
    // A value in [0, 1].
    static float Value();
    // Uniform point inside / on the unit sphere and inside the unit circle.
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Vector2 InsideUnitCircle();

    // Reseeds the default generator (does not uninstall a scripted source).
    static void InitState(uint32_t seed);
    // The default generator's state, to resume a sequence later.
    static XoshiroSource::State GetState();
    static void SetState(const XoshiroSource::State& state);

    // Draws from `source` (not owned) until ResetSource or until the source is destroyed;
    // nullptr means the default generator. Install and remove sources while no other thread
    // is drawing.
    static void SetSource(IRandomSource* source);
    static void ResetSource() { SetSource(nullptr); }

private:
    friend class IRandomSource;
    // Called by a dying source: falls back to the default generator if it was installed.
    static void Detach(IRandomSource* source);
};
