// CharacterModel: dresses an enemy or hostage object with its glTF character (a resource such as
// "Models/Characters/Soldier"): the model's objects are made under the object at Awake (so an
// Animator listed after this component binds to them), its materials are recoloured for the
// look, and each listed bone gets a hit collider on the enemy layer, a kinematic rigid body and
// a joint to the nearest listed bone above it: the ragdoll, which falls once its bodies are made
// dynamic. A model that cannot be loaded leaves the object bare (logged by the loader).
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/color.h"

class CharacterModel : public Behaviour {
public:
    // A material colour of the model (linear, as the model file holds it) and the look's colour.
    struct Recolour {
        Color from;
        Color to;
        template <class F>
        static void Reflect(F& f) {
            f.Field("from", &Recolour::from);
            f.Field("to", &Recolour::to);
        }
    };
    // One ragdoll body: the bone, the bone its capsule reaches to (empty: a sphere round the
    // bone's origin, `length` ahead along its local y), its radius and mass.
    struct Bone {
        std::string bone;
        std::string to;
        float radius = 0.1f;
        float length = 0;
        float mass = 5;
        template <class F>
        static void Reflect(F& f) {
            f.Field("bone", &Bone::bone);
            f.Field("to", &Bone::to);
            f.Field("radius", &Bone::radius);
            f.Field("length", &Bone::length);
            f.Field("mass", &Bone::mass);
        }
    };

    std::string model;
    std::vector<Recolour> recolour;
    std::vector<Bone> ragdoll;
    int hitLayer = 9;

    void Awake() override;

private:
    void BuildRagdoll(class Transform* root);
    bool built_ = false;
};
