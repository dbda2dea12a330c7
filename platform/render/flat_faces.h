// FlatFaces: a flat-shaded mesh rebuilt with far fewer vertices for drawing flat. Every face of a
// flat-shaded mesh has its own copies of its corners, only to carry the face's normal and colour;
// drawn with flat interpolation, a triangle takes both from its last corner alone (the provoking
// vertex), so corners at one place (and, when skinned, with the same bones and weights) can be one
// vertex wherever they are not a triangle's last. The software renderer shades each vertex on
// the app's thread, so a soldier of 778 triangles goes from 1,540 vertices to 539.
#pragma once

#include <memory>

#include "platform/render/mesh_data.h"

// The welded copy of `mesh`, marked `flatFaces`, for untextured drawing: each triangle keeps its
// winding and has its face's normal and colour on its last corner; a vertex keeps the texture
// coordinates of one of the corners it stands for. Null when some triangle's corners differ in
// normal or colour (a smooth or blended mesh, which must stay as it is) or the mesh is empty or broken.
std::shared_ptr<const MeshData> WeldFlatFaces(const MeshData& mesh);
