// Ragdoll: turns an animated character into a falling body. On a character's root object whose
// bones carry kinematic rigid bodies joined to each other (see Joint), GoLimp() switches off the
// animators on the object and below it and makes every one of those bodies dynamic, pushed by a
// velocity change, so the character falls as one body. Content can also ask for it after
// `limpAfter` seconds of scaled time (negative: only when GoLimp is called). Main thread.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

class Ragdoll : public Behaviour {
public:
    float limpAfter = -1;           // seconds after Start; negative for never by itself
    Vector3 push = Vector3::Zero();  // metres per second given to every body as it goes limp

    // Idempotent: a second call does nothing.
    void GoLimp();
    bool IsLimp() const { return limp_; }

    void Start() override;
    void Update() override;

private:
    bool limp_ = false;
    float waited_ = 0;
};

// Registers Ragdoll for content ("limpAfter", "push").
void RegisterModelComponents();
