// MeshPrimitives: the built-in meshes, generated on the CPU without any GPU, so physics and
// navigation can read level geometry headless. Sizes (local space, metres):
//   Cube      1 x 1 x 1, centred; each face maps the whole texture
//   Sphere    radius 0.5
//   Capsule   radius 0.5, height 2 along Y (hemisphere centres at y = +-0.5)
//   Cylinder  radius 0.5, height 2 along Y, with caps
//   Plane     10 x 10 in XZ facing +Y, 10 x 10 cells
//   Quad      1 x 1 in XY facing -Z (towards a camera looking along +Z)
// Round primitives also come in coarser detail levels, which the GL back end draws for objects
// that are small on screen. The meshes are made once and shared; thread-safe.
#pragma once

#include <memory>
#include <string_view>

#include "platform/render/mesh_data.h"

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

class MeshPrimitives {
public:
    static constexpr int kDetailLevels = 4;  // 0: 24 segments x 16 rings, 1: 12 x 8, 2: 8 x 6, 3: 6 x 4
    // The shared mesh at a detail level (clamped to 0..kDetailLevels - 1); only spheres,
    // capsules and cylinders differ between levels.
    static std::shared_ptr<const MeshData> Get(PrimitiveType type, int detail = 0);
    // "Cube", "Sphere", ... (exact case); false for anything else.
    static bool TryParse(std::string_view name, PrimitiveType& out);
    static const char* Name(PrimitiveType type);
    // A fresh copy, built with the given detail (segments around, rings from pole to pole).
    static MeshData Build(PrimitiveType type, int segments = 24, int rings = 16);
};
