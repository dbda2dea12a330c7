// CharacterModel: dresses an enemy or hostage object with its glTF character (a resource such as
// "Models/Characters/Soldier"). At Awake the model's objects are made under the object, with an
// Animator of `controller` on the model's root (clip paths start there); its materials are
// recoloured for the look; listed templates are made under its nodes (the muzzle flash); and each
// listed bone gets a hit collider on the enemy layer, a kinematic rigid body and a joint to the
// nearest listed bone above it: the ragdoll, which falls once its bodies are made dynamic. A
// model that cannot be loaded leaves the object bare (logged by the loader). Props use it with a
// model alone, to show the model's own parts and colours.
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

    // A template made under a node of the model (a muzzle flash under "Muzzle").
    struct Attach {
        std::string node;
        std::string templatePath;
        template <class F>
        static void Reflect(F& f) {
            f.Field("node", &Attach::node);
            f.Field("template", &Attach::templatePath);
        }
    };

    std::string model;
    std::string controller;  // an animator controller resource, or empty for none
    std::vector<Recolour> recolour;
    std::vector<Bone> ragdoll;
    std::vector<Attach> attach;
    int hitLayer = 9;

    void Awake() override;

private:
    void BuildRagdoll(class Transform* root);
    bool built_ = false;
};
