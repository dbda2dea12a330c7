// Decal: life, fading and retiring.
#include "platform/render/decal.h"

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

void Decal::OnEnable() {
    Restart();
    RenderComponent::OnEnable();
}

void Decal::Restart() {
    bornAt_ = Time::TimeSinceStart();
    retired_ = false;
}

float Decal::Age() const { return static_cast<float>(Time::TimeSinceStart() - bornAt_); }

float Decal::Alpha() const {
    if (retired_) return 0;
    if (!(lifetime > 0) || !(fadeTime > 0)) return 1;
    return Mathf::Clamp01((lifetime - Age()) / fadeTime);
}

void Decal::Update() {
    if (lifetime > 0 && Age() >= lifetime) Retire();
}

void Decal::Retire() {
    if (retired_) return;
    retired_ = true;
    SetRenderListed(this, false);
    if (destroyObject) Destroy(Owner());
    else SetEnabled(false);
}
