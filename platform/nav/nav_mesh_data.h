// NavMeshData: one baked navigation mesh (a single Detour tile) with the query object and
// filter that read it. Internal to platform/nav: it exposes Detour types, which game code never
// sees. Owned by the navigation service; main thread only.
#pragma once

#include <memory>
#include <string>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/math/vector3.h"
#include "platform/nav/nav_bake_settings.h"

class NavGeometry;

class NavMeshData {
public:
    // Voxelises the geometry for the agent size in `settings` and builds the polygon mesh.
    // nullptr with `error` set when the geometry holds no walkable floor or a step fails.
    static std::unique_ptr<NavMeshData> Build(const NavGeometry& geometry, const NavBakeSettings& settings,
                                              std::string& error);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    dtNavMesh* Mesh() const { return mesh_; }
    dtNavMeshQuery* Query() const { return query_; }
    const dtQueryFilter& Filter() const { return filter_; }
    const NavBakeSettings& Settings() const { return settings_; }
    int PolygonCount() const { return polygonCount_; }

    // The nearest point of the mesh inside the box of `halfExtents` around `point`; false (and
    // `ref` 0) when no polygon is inside it.
    bool FindNearest(const Vector3& point, const Vector3& halfExtents, Vector3& nearest, dtPolyRef& ref) const;

private:
    NavMeshData() = default;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    NavBakeSettings settings_;
    int polygonCount_ = 0;
};
