// ParticleSystem: emits short-lived billboard particles from a cone or a sphere around its
// object. Particles live in world space (moving the emitter does not drag them along) or in the
// emitter's local space (they move with it), move with their velocity and gravity, turn, and
// change size and colour over their life. Start lifetime, speed, size and rotation and the
// turning speed are drawn between a value and its `...Max` when the maximum is above the value
// (else the value holds). Bursts emit counts at set times of each play cycle; a texture sheet of
// tiles is played through over each life. It simulates in scaled time in LateUpdate (so it
// pauses at time scale 0 and runs headless); the GL back end draws it. Play starts timed
// emission (emissionRate per second, for `duration` seconds or in a loop); Emit(count) adds
// particles at once whether playing or not. Distances in metres, times in scaled seconds,
// angles in degrees. Main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/content/field_codec.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/render_component.h"
#include "platform/render/texture_ref.h"

enum class ParticleShape {
    Cone,    // from a disc of shapeRadius facing the object's forward (+Z), spreading by shapeAngle
    Sphere,  // from inside a ball of shapeRadius, outwards in every direction
};

SORTIE_ENUM_NAMES(ParticleShape, {"Cone", ParticleShape::Cone}, {"Sphere", ParticleShape::Sphere})

enum class ParticleSpace {
    World,  // particles stay where they were emitted
    Local,  // particles move, turn and scale with the emitter's object
};

SORTIE_ENUM_NAMES(ParticleSpace, {"World", ParticleSpace::World}, {"Local", ParticleSpace::Local})

// `count` particles at `time` seconds into each play cycle, `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.1f;
    template <class F>
    static void Reflect(F& f) {
        f.Field("time", &ParticleBurst::time);
        f.Field("count", &ParticleBurst::count);
        f.Field("cycles", &ParticleBurst::cycles);
        f.Field("interval", &ParticleBurst::interval);
    }
};

struct Particle {
    Vector3 position;  // world, or the emitter's local space (simulationSpace Local)
    Vector3 velocity;  // metres per second, in the same space
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    Color startColor = Color::White();
    float rotation = 0;      // degrees, clockwise on screen
    float angularSpeed = 0;  // degrees per second
};

class ParticleSystem : public RenderComponent<ParticleSystem> {
public:
    float duration = 5;  // seconds of emission per play when not looping
    bool looping = true;
    bool playOnAwake = true;
    float emissionRate = 10;  // particles per second while playing
    int maxParticles = 1000;  // emission stops at this many live particles
    float startLifetime = 5;  // seconds
    float startSpeed = 5;     // metres per second
    float startSize = 1;      // metres
    float startRotation = 0;  // degrees
    // Upper ends of the random ranges; a maximum not above its value means no range.
    float startLifetimeMax = 0, startSpeedMax = 0, startSizeMax = 0, startRotationMax = 0;
    // Turning over life, degrees per second (drawn up to rotationSpeedMax as above).
    float rotationSpeed = 0, rotationSpeedMax = 0;
    Color startColor = Color::White();
    std::vector<ParticleBurst> bursts;
    // A texture of sheetTilesX by sheetTilesY tiles, read left to right from the top row, played
    // sheetCycles times over each life.
    int sheetTilesX = 1, sheetTilesY = 1;
    float sheetCycles = 1;
    ParticleSpace simulationSpace = ParticleSpace::World;
    // Size and colour multipliers at birth and at death, blended linearly over each life.
    float sizeOverLifeStart = 1;
    float sizeOverLifeEnd = 1;
    Color colorOverLifeStart = Color::White();
    Color colorOverLifeEnd = Color::White();
    float gravityModifier = 0;  // times 9.81 m/s^2 downwards
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;  // cone half-angle, degrees
    float shapeRadius = 1;  // metres
    std::string texture;    // resource path; empty draws a soft round dot
    bool additive = false;  // blend by adding light (fire, sparks) instead of by alpha

    void Play();
    // Ends emission; live particles finish their lives unless `clear` removes them now.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Adds up to `count` particles now (fewer when maxParticles would be exceeded).
    void Emit(int count);
    // Advances the particles and timed emission by `seconds`.
    void Simulate(float seconds);

    // True from Play until Stop, or until a non-looping play has ended and its last particle died.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Live particles, oldest first; editable (for example the newest particle's velocity).
    std::vector<Particle>& Particles() { return particles_; }
    const std::vector<Particle>& Particles() const { return particles_; }

    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    // The particle's place in the world (its position as it is in world space).
    Vector3 WorldPosition(const Particle& p) const;
    // The sheet tile shown now, 0 at the top left; 0 without a sheet.
    int SheetTile(const Particle& p) const;

    void Awake() override;
    void LateUpdate() override;

    // The texture resource, or null for the default one.
    const std::shared_ptr<const Image>& Texture() const { return textureRef_.Get(texture); }

private:
    TextureRef textureRef_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    void EmitBursts(float from, float to);

    float playTime_ = 0;
    float emitDebt_ = 0;
};
