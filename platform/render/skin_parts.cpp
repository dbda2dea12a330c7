// SkinParts: merging a skin's plain-coloured parts into one mesh.
#include "platform/render/skin_parts.h"

#include "platform/render/flat_faces.h"

// Joins the parts of a skin into one mesh and caches the result. SkinPartsCache::Get builds a key
// from the mesh ids and colours, merges and welds only when that key is new, and stamps the entry
// with the frame. ReleaseUnusedSince drops entries by that stamp, so both must be given the same
// frame counter.
std::shared_ptr<const MeshData> MergeSkinParts(const std::vector<SkinPart>& parts) {
    auto out = std::make_shared<MeshData>();
    size_t vertices = 0, indices = 0;
    // This pass checks every part before anything is copied, and sums the sizes so that each array
    // is allocated once.
    for (const SkinPart& p : parts) {
        if (!p.mesh || !p.mesh->Skinned()) return nullptr;
        vertices += p.mesh->vertices.size();
        indices += p.mesh->indices.size();
    }
    out->name = parts.empty() ? "skin" : parts[0].mesh->name + " (merged)";
    out->vertices.reserve(vertices);
    out->normals.reserve(vertices);
    out->uvs.reserve(vertices);
    out->colors.reserve(vertices);
    out->boneIndices.reserve(vertices);
    out->boneWeights.reserve(vertices);
    out->indices.reserve(indices);
    for (const SkinPart& p : parts) {
        const MeshData& m = *p.mesh;
        // A part's indices count from its own first vertex, so they are shifted by the vertices
        // already merged: after a part of 100 vertices, index 3 becomes 103.
        const auto first = static_cast<uint32_t>(out->vertices.size());
        const size_t n = m.vertices.size();
        out->vertices.insert(out->vertices.end(), m.vertices.begin(), m.vertices.end());
        out->normals.insert(out->normals.end(), m.normals.begin(), m.normals.end());
        out->uvs.insert(out->uvs.end(), m.uvs.begin(), m.uvs.end());
        for (size_t v = 0; v < n; ++v) {
            if (m.colors.empty()) {
                out->colors.push_back(p.color);
                continue;
            }
            const Color32 c = m.colors[v];
            // Adding 127 rounds to the nearest value, and 255 leaves the other factor unchanged:
            // 200 * 255 + 127 = 51127, which divided by 255 gives 200.
            auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
            out->colors.push_back({mul(c.r, p.color.r), mul(c.g, p.color.g), mul(c.b, p.color.b), mul(c.a, p.color.a)});
        }
        out->boneIndices.insert(out->boneIndices.end(), m.boneIndices.begin(), m.boneIndices.end());
        out->boneWeights.insert(out->boneWeights.end(), m.boneWeights.begin(), m.boneWeights.end());
        for (uint32_t i : m.indices) out->indices.push_back(first + i);
    }
    if (!out->Finish()) return nullptr;
    return out;
}

std::shared_ptr<const MeshData> SkinPartsCache::Get(const std::vector<SkinPart>& parts, int64_t frame) {
    // The key is a member so that its storage is reused from call to call. Part order counts, as
    // it does in the merge.
    key_.clear();
    for (const SkinPart& p : parts) {
        if (!p.mesh) return nullptr;
        key_.push_back(p.mesh->id);
        // One byte per channel, red highest: (255, 128, 0, 255) packs to 0xFF8000FF.
        key_.push_back(static_cast<uint64_t>(p.color.r) << 24 | static_cast<uint64_t>(p.color.g) << 16 |
                       static_cast<uint64_t>(p.color.b) << 8 | p.color.a);
    }
    auto it = entries_.find(key_);
    if (it == entries_.end()) {
        std::shared_ptr<const MeshData> merged = MergeSkinParts(parts);
        // Plain-coloured parts are drawn untextured, so a flat-shaded skin welds.
        if (auto welded = merged ? WeldFlatFaces(*merged) : nullptr) merged = std::move(welded);
        // A null result is stored too, so parts that cannot be merged are not tried again while
        // their entry lives.
        it = entries_.emplace(key_, Entry{std::move(merged), frame}).first;
    }
    it->second.lastUsed = frame;
    return it->second.mesh;
}

void SkinPartsCache::ReleaseUnusedSince(int64_t frame) {
    // An entry last used in frame 10 survives a call with 10 and goes with 11. Anyone still
    // holding its shared pointer keeps the mesh alive.
    std::erase_if(entries_, [frame](const auto& e) { return e.second.lastUsed < frame; });
}
