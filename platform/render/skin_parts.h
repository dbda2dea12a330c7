// SkinParts: the parts of one skin drawn as one mesh. A model's skinned node carries a mesh
// renderer per material; they share the skin's bones, so when the parts are plain colours the
// renderer can draw them in one call with one bone palette: the parts' vertices end to end, each
// part's colour multiplied into its vertex colours. Main thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/mesh_data.h"

struct SkinPart {
    std::shared_ptr<const MeshData> mesh;  // skinned, over the same bone list as the other parts
    Color32 color;                         // the renderer's colour (tints above 1 clamped)
};

// One mesh of the parts in order; null when a part has no skinned mesh.
std::shared_ptr<const MeshData> MergeSkinParts(const std::vector<SkinPart>& parts);

// Merged meshes kept while they are drawn, by the parts' meshes and colours; a flat-shaded merge
// is kept welded (WeldFlatFaces), to be drawn flat.
class SkinPartsCache {
public:
    // The merged mesh of these parts (made on first use); frame marks it as used.
    std::shared_ptr<const MeshData> Get(const std::vector<SkinPart>& parts, int64_t frame);
    // Forgets merges unused since before `frame`.
    void ReleaseUnusedSince(int64_t frame);
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::shared_ptr<const MeshData> mesh;
        int64_t lastUsed = 0;
    };
    std::map<std::vector<uint64_t>, Entry> entries_;
    std::vector<uint64_t> key_;
};
