// ParticleSystem: emission shapes and the simulation step.
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/random.h"

namespace {
constexpr float kGravity = 9.81f;
constexpr int kMaxEmitPerStep = 100000;
}  // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::LateUpdate() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Play() {
    playing_ = true;
    emitting_ = true;
    playTime_ = 0;
    emitDebt_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    const int room = std::max(0, maxParticles) - ParticleCount();
    count = std::min(count, room);
    if (count <= 0) return;
    const Transform* t = GetTransform();
    const Vector3 origin = t ? t->Position() : Vector3::Zero();
    const Quaternion rotation = t ? t->Rotation() : Quaternion::Identity();
    const float radius = std::max(0.0f, shapeRadius);
    const float spread = std::tan(Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
    for (int i = 0; i < count; ++i) {
        Vector3 localPos, localDir;
        if (shape == ParticleShape::Sphere) {
            localDir = Random::OnUnitSphere();
            localPos = localDir * (radius * std::cbrt(Random::Value()));
        } else {
            const Vector2 disc = Random::InsideUnitCircle();
            localPos = {disc.x * radius, disc.y * radius, 0};
            localDir = Vector3{disc.x * spread, disc.y * spread, 1}.Normalized();
        }
        Particle p;
        p.position = origin + rotation * localPos;
        p.velocity = rotation * localDir * startSpeed;
        p.lifetime = startLifetime;
        p.startSize = startSize;
        p.startColor = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (!(seconds > 0)) return;
    const Vector3 fall{0, -kGravity * gravityModifier * seconds, 0};
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += fall;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return !(p.age < p.lifetime); });

    if (emitting_) {
        playTime_ += seconds;
        float emitSeconds = seconds;
        if (!looping && playTime_ >= duration) {
            emitSeconds = std::max(0.0f, seconds - (playTime_ - duration));
            emitting_ = false;
        }
        emitDebt_ += std::max(0.0f, emissionRate) * emitSeconds;
        const int n = Mathf::TruncToInt(std::min(std::floor(emitDebt_), static_cast<float>(kMaxEmitPerStep)));
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = p.lifetime > 0 ? p.age / p.lifetime : 1;
    return p.startSize * Mathf::Lerp(sizeOverLifeStart, sizeOverLifeEnd, t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float t = p.lifetime > 0 ? p.age / p.lifetime : 1;
    return p.startColor * Color::Lerp(colorOverLifeStart, colorOverLifeEnd, t);
}
