// SurfaceGeometrySource: the default navigation geometry source; it collects the boxes of every
// active, enabled NavMeshSurface marker of a scene. Boxes with a negative or non-finite size
// are logged and left out.
#pragma once

#include "platform/nav/nav_geometry_source.h"

class SurfaceGeometrySource : public NavGeometrySource {
public:
    const char* SourceName() const override { return "surface markers"; }
    void Gather(const Scene& scene, NavGeometry& out) override;
};
