// ReadGltf: glTF 2.0 files (binary .glb, or .gltf text with its buffers embedded as data URIs
// or in files beside it) into a Model. The JSON is read with nlohmann-json and every buffer,
// view and accessor is checked before it is read: ranges inside their buffers, counts within
// limits, indices inside the vertex range, numbers finite. What is broken is dropped with one
// log line naming the file (a primitive with a bad index, an animation channel with bad keys,
// a node cycle); a file that is not glTF, truncated or broken at its root gives null.
// Supported: triangle primitives with POSITION, NORMAL (made smooth when missing), TEXCOORD_0,
// COLOR_0, JOINTS_0/WEIGHTS_0; materials' base colour factor and texture (PNG or JPEG),
// alphaMode BLEND (transparent), doubleSided and KHR_materials_unlit; nodes with TRS or a
// matrix; skins; animations of translation, rotation and scale (LINEAR, STEP, CUBICSPLINE).
// An animation's "extras": {"loop": false} makes its clip hold its last pose (clips loop
// otherwise). glTF is right-handed: z is mirrored and the winding reversed; its colours are
// linear and become sRGB-encoded like ours.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/model/model.h"

// `file` is the full path (log lines, and the folder of external buffers and images).
std::shared_ptr<Model> ReadGltf(const std::string& file, const std::vector<uint8_t>& bytes);

// Limits beyond which a file is taken as broken rather than read.
namespace GltfLimits {
inline constexpr size_t kMaxElements = 1u << 22;  // accessor elements (vertices, indices, keys)
inline constexpr size_t kMaxObjects = 1u << 16;   // nodes, meshes, accessors, ... each
inline constexpr size_t kMaxJoints = 1024;        // per skin
}  // namespace GltfLimits
