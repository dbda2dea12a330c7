// Instantiate: makes objects from a template resource or deep-copies a live object (hierarchy,
// component fields, references inside the copy remapped to the copy). New objects are roots of
// the active scene unless a parent is given; their Awake/OnEnable run before this returns.
#pragma once

#include "platform/content/object_template.h"
#include "platform/core/scene_object.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

SceneObject* Instantiate(const ObjectTemplate& tpl, Transform* parent = nullptr);
SceneObject* Instantiate(const ObjectTemplate& tpl, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);
// Copies components whose types are registered; others are skipped with one log line per type.
// Without a parent the copy takes the original's world position and rotation; under a parent it
// keeps the original's local values.
SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);
