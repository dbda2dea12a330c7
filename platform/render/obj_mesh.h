// Reading Wavefront OBJ files into MeshData, the format of loaded meshes ("Models/crate" finds
// assets/Resources/Models/crate.obj through Resources::Load<MeshData>). Supported: v, vt, vn and
// f lines (v, v/vt, v//vn, v/vt/vn, negative indices, polygons split into fans); everything else
// is ignored. OBJ files are right-handed, so z is mirrored into our left-handed space and the
// face order reversed; faces without normals get flat normals.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/mesh_data.h"

// nullptr with one log line when the text holds no usable triangle or a face index is out of range.
std::shared_ptr<MeshData> ParseObjMesh(const std::string& name, std::string_view text);

// Registers the ".obj" loader for MeshData with Resources (idempotent).
void RegisterObjMeshLoader();
