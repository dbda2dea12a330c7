// StaticMeshBatch: opaque meshes that stay where they are, kept in world space in one vertex
// array so that the renderer draws them without per-object work: each frame it only picks the
// triangles of the visible objects that face the camera (about half of them) into an index
// list. The software renderer pays for every object of an instanced draw and for every
// triangle it is given, back faces included, so this halves the geometry of a level's frame.
// An object whose matrix or colour changes is taken out and drawn on its own until it has kept
// still for a while; new objects are appended, and the arrays are packed again once half of them
// is left over from removed objects. A batch made with no still frames takes moving objects too,
// placed again wherever they are each frame, over their own geometry (the renderer's batch of
// small moving meshes). CPU only (testable headless); the GL back end uploads the vertices and
// draws the index list. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/mesh_data.h"

struct BatchVertex {
    Vector3 position;  // world
    Vector3 normal;    // world, unit length
    Vector2 uv;
    uint8_t color[4];
};

class StaticMeshBatch {
public:
    // Frames an object must keep its matrix and colour before it is batched again.
    static constexpr int64_t kStillFrames = 30;
    // Frames an object may go unseen before its geometry is dropped.
    static constexpr int64_t kForgetFrames = 1800;

    struct Entry;

    explicit StaticMeshBatch(int64_t stillFrames = kStillFrames, int64_t forgetFrames = kForgetFrames)
        : stillFrames_(stillFrames), forgetFrames_(forgetFrames) {}

    // Offers this frame's copy of an object (`model`: column-major with the inverse squared axis
    // scales in the bottom row, as the instanced path takes it). Returns the entry to draw from
    // the batch, or null when the object is to be drawn on its own (it moved lately).
    const Entry* Offer(uint64_t key, const float model[16], const uint8_t color[4],
                       const std::shared_ptr<const MeshData>& mesh, int64_t frame);
    // Appends the entry's triangles that face `eye` (all of them for `bothSides`) to `out`, as
    // indices into Vertices().
    void AppendTriangles(const Entry& entry, const Vector3& eye, bool bothSides, std::vector<uint32_t>& out) const;
    size_t TriangleCount(const Entry& entry) const;

    // Drops forgotten entries and packs the arrays when they hold too much garbage; call once a
    // frame after the offers. Vertices from FirstChanged() on are new since the last call to
    // MarkUploaded (all of them after a packing).
    void Maintain(int64_t frame);
    const std::vector<BatchVertex>& Vertices() const { return vertices_; }
    size_t FirstChanged() const { return firstChanged_; }
    void MarkUploaded() { firstChanged_ = vertices_.size(); }
    // Changes whenever an entry's geometry is placed, removed or forgotten: while it stays the
    // same, every entry handed out still holds the same world-space triangles.
    uint64_t Revision() const { return revision_; }

    struct Entry {
        float model[16];
        uint8_t color[4];
        std::shared_ptr<const MeshData> mesh;
        int64_t lastSeen = 0, lastMoved = INT64_MIN / 2;
        bool placed = false;  // its geometry is in the arrays
        uint32_t firstVertex = 0, firstFace = 0, faceCount = 0;
        Vector3 boundsMin, boundsMax;  // the world box of its vertices, while placed
    };

private:
    void Place(Entry& e);
    // Writes the entry's world-space vertices, face planes and indices where it is placed.
    void Write(Entry& e);
    void Remove(Entry& e);

    int64_t stillFrames_, forgetFrames_;

    std::unordered_map<uint64_t, Entry> entries_;
    std::vector<BatchVertex> vertices_;
    std::vector<float> planes_;      // per face: world normal (unnormalised) and offset
    std::vector<uint32_t> indices_;  // per face: three indices into vertices_
    size_t garbageFaces_ = 0;
    size_t firstChanged_ = 0;
    uint64_t revision_ = 0;
};
