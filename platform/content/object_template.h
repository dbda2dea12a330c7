// ObjectTemplate: a content file's object hierarchy compiled once (types and fields looked up,
// values checked) so that each instantiation only creates objects and sets values. Templates are
// resources (Resources::Load<ObjectTemplate>("Enemy/Bandit00")); scene files hold a list of
// the same object descriptions.
//
// Object description (JSON):
//   { "name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//     "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "template": "Props/Door",               // optional: start from another template
//     "components": [ { "type": "Spinner", "enabled": true, "speed": 90 } ],
//     "children": [ ... ] }
// References to objects of the same file are {"ref": "Root/Child"} paths from the file's roots;
// they reach into the objects an included template made too ("Soldier/Hips/Weapon").
// An object that starts from a template keeps the template's name, tag and layer unless it sets
// its own; a template that includes itself (directly or through others) is left out, logged.
// Its "components" are added beside the template's. A variant changes what the template made:
//     "template": "Enemy/SoldierBase",
//     "set": { "HumanAI": { "hp": 300 } },        // fields of the first component of each type
//     "changes": [ { "path": "Hips/Spine/Weapon",   // an object inside, by its path from here
//                    "active": false, "position": [0, 0.1, 0],
//                    "set": { "MeshRenderer": { "enabled": true } },
//                    "components": [ ... ], "children": [ ... ] } ]   // added there
// A change takes the keys of an object description (but "template"), applied to the object found
// at its path; "set" and "changes" work on any object, after its own children are made. A type
// or path that is not there is logged and skipped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/component_registry.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

struct ComponentSpec {
    const ComponentType* type = nullptr;
    bool enabled = true;
    bool hasEnabled = false;
    std::vector<std::pair<const FieldInfo*, Json>> fields;
    std::string jsonPath;  // ".components[i]" after its object's path
};

struct ObjectSpec {
    // Where the description is in its file, for messages: the whole path for a root, "[i]" after
    // its parent's ".children" for a child.
    std::string jsonPath;
    bool hasName = false;
    std::string name = "Object";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    bool hasTag = false, hasLayer = false, hasActive = false;
    bool hasPosition = false, hasRotation = false, hasScale = false;
    Vector3 position = Vector3::Zero();
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale = Vector3::One();
    std::string templatePath;  // nested template this object starts from
    std::vector<ComponentSpec> components;
    std::vector<ObjectSpec> children;
    std::vector<ComponentSpec> sets;  // field changes of components already on the object
    std::string changePath;           // a change: the object it applies to, from its owner
    std::vector<ObjectSpec> changes;
};

class ObjectTemplate {
public:
    // Compiles one object description; problems are logged with `file` and the JSON path, and
    // the offending object, component or field is left out.
    static std::shared_ptr<ObjectTemplate> Compile(const Json& root, const std::string& file);
    static std::shared_ptr<ObjectTemplate> Parse(const std::string& text, const std::string& file);
    // Compiles a list of object descriptions (the "objects" of a scene file).
    static std::vector<ObjectSpec> CompileList(const Json& list, const std::string& file, const std::string& jsonPath);

    const ObjectSpec& Root() const { return root_; }
    const std::string& File() const { return file_; }

private:
    ObjectSpec root_;
    std::string file_;
};

// Creates the objects of specs (roots under `parent`, or scene roots), sets their fields,
// resolves references, then runs Awake/OnEnable. Returns the created roots.
std::vector<SceneObject*> InstantiateSpecs(World& world, const std::vector<const ObjectSpec*>& specs, Transform* parent,
                                           const std::string& file);
