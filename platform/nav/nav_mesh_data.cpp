// NavMeshData: the Recast bake (heightfield, regions, contours, polygons, detail) and the Detour
// mesh built from it.
#include "platform/nav/nav_mesh_data.h"

#include <cmath>
#include <vector>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "platform/core/log.h"
#include "platform/nav/nav_geometry.h"

namespace {
// Recast reports through a context; its warnings and errors go to our log.
class BakeContext : public rcContext {
public:
    // The base constructor's flag switches on logging and timing together; only the logging is
    // wanted.
    BakeContext() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_PROGRESS) return;
        std::string text = "NavMesh bake: " + std::string(msg, static_cast<size_t>(len));
        if (category == RC_LOG_ERROR) Log::Error(text);
        else Log::Warning(text);
    }
};

// Recast objects must go back through their matching free function, not delete. These deleters let
// each early return in Build release whatever stages exist so far.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Walkable polygons carry this flag; the query filter includes it.
constexpr unsigned short kWalkFlag = 1;
// Grids beyond this many columns are refused rather than exhausting memory.
constexpr long long kMaxColumns = 4096LL * 4096LL;
}  // namespace

// The query holds a pointer to the mesh, so it goes first. Both calls accept null, which a
// half-built object dropped by Build relies on.
NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

// Runs the whole bake as a single tile, each stage consuming the one before. A failing stage fills
// `error` and returns null; on success `error` is left untouched.
std::unique_ptr<NavMeshData> NavMeshData::Build(const NavGeometry& geometry, const NavBakeSettings& settings,
                                                std::string& error) {
    if (geometry.Empty()) {
        error = "no static geometry";
        return nullptr;
    }
    BakeContext ctx;
    const float* verts = geometry.Vertices().data();
    const int nverts = geometry.VertexCount();
    const int* tris = geometry.Triangles().data();
    const int ntris = geometry.TriangleCount();

    rcConfig cfg{};
    cfg.cs = settings.EffectiveCellSize();
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.maxSlope;
    // Height and radius round up and climb rounds down, so the grid never makes the agent smaller
    // or more able than asked. With ch 0.2 and cs 0.3, a height of 1.9 becomes 10 cells, a step of
    // 0.5 becomes 2 and a radius of 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.stepHeight / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    // Edge length is given to Recast in cells: 12 m at a cell size of 0.25 is 48.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells, so their size on the ground grows with the cell size: 64 cells of
    // 0.25 m cover 4 square metres.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour rejects polygons with more vertices than this constant.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // The detail settings are in world units, unlike the edge length and region areas above.
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    // Recast gives every span at least one cell of height, so a floor lying exactly on a cell
    // boundary would come out one cell too high. Starting the grid just under one cell below the
    // lowest point puts floors at whole cell heights above it a few millimetres under a boundary,
    // which keeps the mesh on them (other floors are followed within one cell height).
    cfg.bmin[1] -= cfg.ch * 0.99f;
    // Room above the highest floor for the agent's height.
    cfg.bmax[1] += settings.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The product is taken in 64 bits because two int sides can overflow: 70000 x 70000 is 4.9
    // billion. The check precedes the height field, whose column array grows with this product.
    if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long long>(cfg.width) * cfg.height > kMaxColumns) {
        error = "the level (" + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                " cells) is empty or too large for " + settings.Describe();
        return nullptr;
    }

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for the height field";
        return nullptr;
    }
    // Triangles start as not walkable and the next call raises those within the slope limit. Steep
    // ones are still rasterised, so they act as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid, cfg.walkableClimb)) {
        error = "rasterisation failed";
        return nullptr;
    }
    // This filter can make spans walkable, while the next two only take walkability away, so it
    // runs first and they have the last word.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "compact height field failed";
        return nullptr;
    }
    solid.reset();
    // Floor found inside rounded solids is not floor; marked before the erosion, so agents also
    // keep their radius from these solids.
    for (const NavGeometry::SolidVolume& v : geometry.SolidVolumes()) {
        // Fewer than three corners enclose no area. A skipped solid still blocks through its
        // surface triangles, which were rasterised with the others.
        if (v.footprint.size() < 3 || v.footprint.size() > 64) continue;
        std::vector<float> footprint;
        for (const Vector3& p : v.footprint) footprint.insert(footprint.end(), {p.x, p.y, p.z});
        rcMarkConvexPolyArea(&ctx, footprint.data(), static_cast<int>(v.footprint.size()), v.minY, v.maxY, RC_NULL_AREA,
                             *chf);
    }
    // The order matters: regions grow from the distance field, which must describe the floor left
    // after erosion. The 0 is the border size, as a single tile has no neighbours to overlap.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "region building failed";
        return nullptr;
    }
    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        error = "contour building failed";
        return nullptr;
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        error = "polygon mesh building failed";
        return nullptr;
    }
    if (pmesh->npolys == 0) {
        error = "no walkable floor for " + settings.Describe();
        return nullptr;
    }
    // Vertex indices are 16 bits wide and 0xffff is reserved as the null index. Testing here gives
    // a specific message before Detour would refuse the mesh.
    if (pmesh->nverts >= 0xffff) {
        error = "the mesh has too many vertices for one tile; use a larger cell size";
        return nullptr;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    // Samples floor heights from the compact field, which therefore can't be released before this
    // point.
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error = "detail mesh building failed";
        return nullptr;
    }
    chf.reset();
    cset.reset();
    // Recast leaves polygon flags for the caller to set. With them at zero, the include filter set
    // at the end of Build would reject every polygon.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    // The parameters only borrow these arrays, so pmesh and dmesh must live until
    // dtCreateNavMeshData has copied them.
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes the agent's sizes in world units, so the unrounded settings go in rather than
    // the cell counts.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.stepHeight;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // Lets box lookups such as findNearestPoly descend a tree instead of testing each polygon in
    // the tile.
    params.buildBvTree = true;

    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
        error = "Detour mesh data could not be built";
        return nullptr;
    }
    std::unique_ptr<NavMeshData> out(new NavMeshData());
    out->settings_ = settings;
    out->polygonCount_ = pmesh->npolys;
    out->mesh_ = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands the buffer to the mesh, which then frees it along with the tile.
    if (!out->mesh_ || dtStatusFailed(out->mesh_->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
        dtFree(navData);  // the mesh takes the data only when the tile was added
        error = "Detour mesh could not be initialised";
        return nullptr;
    }
    out->query_ = dtAllocNavMeshQuery();
    // 2048 is the size of the search node pool, which bounds how far one path search can spread.
    if (!out->query_ || dtStatusFailed(out->query_->init(out->mesh_, 2048))) {
        error = "Detour query could not be initialised";
        return nullptr;
    }
    out->filter_.setIncludeFlags(kWalkFlag);
    out->filter_.setExcludeFlags(0);
    return out;
}

// Candidates are polygons whose bounds overlap the box, so the point found can lie outside it; a
// caller with a distance limit has to measure. `nearest` is written only on success.
bool NavMeshData::FindNearest(const Vector3& point, const Vector3& halfExtents, Vector3& nearest,
                              dtPolyRef& ref) const {
    ref = 0;
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float found[3];
    // Detour reports success even when the box holds no polygon, leaving the reference at 0, so
    // both must be tested before `found` is read.
    if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter_, &ref, found)) || ref == 0) return false;
    nearest = {found[0], found[1], found[2]};
    return true;
}
