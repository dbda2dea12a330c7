// NavGeometrySource: one supplier of static level geometry for the navigation baker. The
// navigation service asks each of its sources, in the order they were added, to append the
// triangles of a freshly loaded scene. Runs on the main thread while the scene loads.
#pragma once

class NavGeometry;
class Scene;

class NavGeometrySource {
public:
    virtual ~NavGeometrySource() = default;
    virtual const char* SourceName() const = 0;
    // Appends the world-space triangles of `scene`'s active static objects.
    virtual void Gather(const Scene& scene, NavGeometry& out) = 0;
};
