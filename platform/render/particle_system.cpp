// ParticleSystem: emission shapes and the simulation step.
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/random.h"

namespace {
// Simulates and emits particles in one flat list, with Simulate as the hub. A step first ages,
// moves and removes the particles already there, then lets EmitBursts and the rate accumulator
// call Emit, so new particles stay at age 0 until the next step. Play resets the clock and the
// accumulator that timed emission runs on. The const functions at the end derive position, tile,
// size and colour from a particle's age on demand and store nothing.
constexpr float kGravity = 9.81f;
// Bounds the particles that the rate may ask for in one step, and keeps the float count within int
// range before it is converted.
constexpr int kMaxEmitPerStep = 100000;
constexpr int kMaxSheetTiles = 256;

// A value between `value` and `max` when max is above it, else the value.
float Between(float value, float max) { return max > value ? Random::Range(value, max) : value; }
}  // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::LateUpdate() { Simulate(Time::DeltaTime()); }

// Restarts the timing but keeps live particles. A play time of exactly 0 is also what lets
// EmitBursts fire bursts set at time 0.
void ParticleSystem::Play() {
    playing_ = true;
    emitting_ = true;
    playTime_ = 0;
    emitDebt_ = 0;
}

// Without `clear`, live particles still move and die, because Simulate steps them whatever
// playing_ says.
void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    // Room is negative when maxParticles was lowered below the live count; the test below then
    // emits nothing.
    const int room = std::max(0, maxParticles) - ParticleCount();
    count = std::min(count, room);
    if (count <= 0) return;
    const Transform* t = GetTransform();
    // Local particles start at the emitter's origin, in its own axes.
    const bool local = simulationSpace == ParticleSpace::Local;
    const Vector3 origin = t && !local ? t->Position() : Vector3::Zero();
    const Quaternion rotation = t && !local ? t->Rotation() : Quaternion::Identity();
    const float radius = std::max(0.0f, shapeRadius);
    // The clamp stops short of 90 degrees, where the tangent has no finite value.
    const float spread = std::tan(Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
    for (int i = 0; i < count; ++i) {
        Vector3 localPos, localDir;
        if (shape == ParticleShape::Sphere) {
            localDir = Random::OnUnitSphere();
            // The cube root spreads particles evenly through the volume: a draw of 0.125 lands at
            // half the radius, which encloses an eighth of the ball.
            localPos = localDir * (radius * std::cbrt(Random::Value()));
        } else {
            const Vector2 disc = Random::InsideUnitCircle();
            localPos = {disc.x * radius, disc.y * radius, 0};
            // Direction leans with the distance from the axis: straight ahead at the centre, the
            // full shapeAngle at the rim.
            localDir = Vector3{disc.x * spread, disc.y * spread, 1}.Normalized();
        }
        Particle p;
        p.position = origin + rotation * localPos;
        p.velocity = rotation * localDir * Between(startSpeed, startSpeedMax);
        p.lifetime = Between(startLifetime, startLifetimeMax);
        p.startSize = Between(startSize, startSizeMax);
        p.startColor = startColor;
        p.rotation = Between(startRotation, startRotationMax);
        p.angularSpeed = Between(rotationSpeed, rotationSpeedMax);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0)) return;
    Vector3 fall{0, -kGravity * gravityModifier * seconds, 0};
    if (simulationSpace == ParticleSpace::Local)
        if (const Transform* t = GetTransform()) fall = t->InverseTransformDirection(fall);
    for (Particle& p : particles_) {
        p.age += seconds;
        // Velocity changes before position, so a particle at rest with gravityModifier 1 moves
        // 0.0981 m down in its first 0.1 s step.
        p.velocity += fall;
        p.position += p.velocity * seconds;
        p.rotation += p.angularSpeed * seconds;
    }
    // Keeps the order of the survivors, which the oldest-first promise of Particles() rests on.
    std::erase_if(particles_, [](const Particle& p) { return !(p.age < p.lifetime); });

    if (emitting_) {
        const float before = playTime_;
        playTime_ += seconds;
        EmitBursts(before, playTime_);
        float emitSeconds = seconds;
        if (!looping && playTime_ >= duration) {
            // Only the part of the step inside the duration emits: with duration 5, a 0.25 s step
            // from 4.9 counts 0.1 s.
            emitSeconds = std::max(0.0f, seconds - (playTime_ - duration));
            emitting_ = false;
        }
        // Carries fractions between steps: at 10 per second and 0.016 s steps the debt grows by
        // 0.16, and the seventh step reaches 1.12, emits one and keeps 0.12.
        emitDebt_ += std::max(0.0f, emissionRate) * emitSeconds;
        const int n = Mathf::TruncToInt(std::min(std::floor(emitDebt_), static_cast<float>(kMaxEmitPerStep)));
        // The whole count is paid off even if Emit finds no room, so a full system builds up no
        // backlog.
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
    // Checked after emission, so particles born in the last emitting step keep the play alive.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::EmitBursts(float from, float to) {
    if (bursts.empty()) return;
    // Play time in cycles of `duration`; a looping system bursts again in each cycle.
    const float cycle = duration > 0 ? duration : 0;
    // A single play has no bursts after its duration; once both ends are clamped to it the
    // interval is empty and the next test returns.
    if (!looping && cycle > 0) {
        from = std::min(from, cycle);
        to = std::min(to, cycle);
    }
    if (!(to > from)) return;
    const float firstCycle = cycle > 0 && looping ? std::floor(from / cycle) : 0;
    const float lastCycle = cycle > 0 && looping ? std::floor(to / cycle) : 0;
    // A step may straddle two cycles: with duration 5, going from 4.9 to 5.1 visits cycles 0 and
    // 1, and a burst at time 0 fires at 5. Visiting at most two bounds the work when the duration
    // is tiny.
    for (float c = firstCycle; c <= lastCycle && c - firstCycle < 2; ++c) {
        const float base = c * cycle;
        for (const ParticleBurst& b : bursts) {
            const int cycles = std::clamp(b.cycles, 1, 1000);
            for (int k = 0; k < cycles; ++k) {
                // A burst at time 0 fires at the start of the play.
                const float at = base + std::max(0.0f, b.time) + static_cast<float>(k) * std::max(0.0f, b.interval);
                // The interval excludes `from` and includes `to`, so a burst on the boundary of
                // two steps fires once. Time 0 has no earlier step to include it, hence the extra
                // case.
                if ((at > from || (at == 0 && from == 0)) && at <= to) Emit(b.count);
            }
        }
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSpace::World) return p.position;
    const Transform* t = GetTransform();
    return t ? t->TransformPoint(p.position) : p.position;
}

int ParticleSystem::SheetTile(const Particle& p) const {
    const int x = std::clamp(sheetTilesX, 1, kMaxSheetTiles), y = std::clamp(sheetTilesY, 1, kMaxSheetTiles);
    const int tiles = x * y;
    if (tiles == 1) return 0;
    const float t = p.lifetime > 0 ? Mathf::Clamp01(p.age / p.lifetime) : 1;
    // With 4 by 4 tiles and one cycle, half a life gives 0.5 * 16 = frame 8, the first tile of the
    // third row.
    const float frame = std::floor(t * std::max(0.0f, sheetCycles) * static_cast<float>(tiles));
    if (!std::isfinite(frame)) return 0;
    // Wrapped while still a float, so a large sheetCycles cannot overflow the int.
    return static_cast<int>(std::fmod(frame, static_cast<float>(tiles)));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    // A lifetime of zero or less counts as the end of life, which avoids dividing by zero.
    const float t = p.lifetime > 0 ? p.age / p.lifetime : 1;
    return p.startSize * Mathf::Lerp(sizeOverLifeStart, sizeOverLifeEnd, t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float t = p.lifetime > 0 ? p.age / p.lifetime : 1;
    return p.startColor * Color::Lerp(colorOverLifeStart, colorOverLifeEnd, t);
}
