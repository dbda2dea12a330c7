// Decal: life, fading and retiring.
#include "platform/render/decal.h"

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

void Decal::OnEnable() {
    Restart();
    RenderComponent::OnEnable();
}

// Its own world's scaled clock (the current world's without one): read at every enable, since
// enabling a mark starts its life again, so it is read without a look-up.
double Decal::Clock() const {
    const World* w = Owner() ? Owner()->GetWorld() : nullptr;
    return w ? w->Time().time : Time::TimeSinceStart();
}

void Decal::Restart() {
    bornAt_ = Clock();
    retired_ = false;
}

float Decal::Age() const { return static_cast<float>(Clock() - bornAt_); }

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
