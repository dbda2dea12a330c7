// FlatFaces: welding a flat-shaded mesh around its triangles' last corners.
#include "platform/render/flat_faces.h"

#include <array>
#include <cstring>
#include <unordered_map>

namespace {

// Bit patterns of a few floats and small integers, as a hash key.
template <size_t N>
struct Bits {
    std::array<uint32_t, N> words{};
    friend bool operator==(const Bits&, const Bits&) = default;
};

template <size_t N>
struct BitsHash {
    size_t operator()(const Bits<N>& b) const {
        uint64_t h = 1469598103934665603ull;
        for (uint32_t w : b.words) h = (h ^ w) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};

template <size_t N>
void Put(Bits<N>& b, size_t& at, const float* f, size_t count) {
    std::memcpy(&b.words[at], f, count * sizeof(float));
    at += count;
}

constexpr uint32_t kNone = ~0u;

}  // namespace

std::shared_ptr<const MeshData> WeldFlatFaces(const MeshData& mesh) {
    const size_t n = mesh.vertices.size();
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0 || mesh.normals.size() != n) return nullptr;
    for (uint32_t i : mesh.indices)
        if (i >= n) return nullptr;
    const bool colored = mesh.colors.size() == n, skinned = mesh.Skinned() && mesh.boneWeights.size() == n;

    // A corner's place: its position and, when skinned, its bones and weights.
    std::vector<uint32_t> placeOf(n);
    std::unordered_map<Bits<9>, uint32_t, BitsHash<9>> places;
    for (size_t v = 0; v < n; ++v) {
        Bits<9> key;
        size_t at = 0;
        Put(key, at, &mesh.vertices[v].x, 3);
        if (skinned) {
            const auto& b = mesh.boneIndices[v];
            key.words[at++] = uint32_t{b[0]} | uint32_t{b[1]} << 16;
            key.words[at++] = uint32_t{b[2]} | uint32_t{b[3]} << 16;
            Put(key, at, &mesh.boneWeights[v].x, 4);
        }
        placeOf[v] = places.try_emplace(key, static_cast<uint32_t>(places.size())).first->second;
    }
    // A corner's look: the normal and colour the face is drawn with.
    auto lookOf = [&](uint32_t v) {
        Bits<4> key;
        size_t at = 0;
        Put(key, at, &mesh.normals[v].x, 3);
        const Color32 c = colored ? mesh.colors[v] : Color32{255, 255, 255, 255};
        key.words[3] = uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16 | uint32_t{c.a} << 24;
        return key;
    };
    std::unordered_map<Bits<4>, uint32_t, BitsHash<4>> looks;
    std::vector<uint32_t> faceLook(mesh.indices.size() / 3);
    for (size_t t = 0; t < faceLook.size(); ++t) {
        const uint32_t* c = &mesh.indices[t * 3];
        const Bits<4> look = lookOf(c[0]);
        if (!(lookOf(c[1]) == look) || !(lookOf(c[2]) == look)) return nullptr;
        faceLook[t] = looks.try_emplace(look, static_cast<uint32_t>(looks.size())).first->second;
    }

    auto out = std::make_shared<MeshData>();
    out->name = mesh.name;
    out->flatFaces = true;
    // The vertex of a place with a look, and the first vertex made at each place.
    std::unordered_map<uint64_t, uint32_t> made;
    std::vector<uint32_t> firstAt(places.size(), kNone);
    auto make = [&](uint32_t corner, uint32_t look) {
        const uint32_t place = placeOf[corner];
        const auto v = static_cast<uint32_t>(out->vertices.size());
        out->vertices.push_back(mesh.vertices[corner]);
        out->normals.push_back(mesh.normals[corner]);
        out->uvs.push_back(corner < mesh.uvs.size() ? mesh.uvs[corner] : Vector2{});
        if (colored) out->colors.push_back(mesh.colors[corner]);
        if (skinned) {
            out->boneIndices.push_back(mesh.boneIndices[corner]);
            out->boneWeights.push_back(mesh.boneWeights[corner]);
        }
        made.try_emplace(uint64_t{place} << 32 | look, v);
        if (firstAt[place] == kNone) firstAt[place] = v;
        return v;
    };
    // Each triangle's last corner: a vertex of one of its places that has its look already, else
    // a place with no vertex yet (the last such corner, which leaves the earlier corners of a
    // strip of faces free for their neighbours), else a copy of its first corner with its look.
    std::vector<uint32_t> last(faceLook.size());
    std::vector<uint8_t> lastCorner(faceLook.size());
    for (size_t t = 0; t < faceLook.size(); ++t) {
        const uint32_t* c = &mesh.indices[t * 3];
        const uint32_t look = faceLook[t];
        int pick = -1;
        for (int k = 0; k < 3 && pick < 0; ++k) {
            auto it = made.find(uint64_t{placeOf[c[k]]} << 32 | look);
            if (it != made.end()) {
                pick = k;
                last[t] = it->second;
            }
        }
        for (int k = 2; k >= 0 && pick < 0; --k)
            if (firstAt[placeOf[c[k]]] == kNone) {
                pick = k;
                last[t] = make(c[k], look);
            }
        if (pick < 0) {
            pick = 0;
            last[t] = make(c[0], look);
        }
        lastCorner[t] = static_cast<uint8_t>(pick);
    }
    // The other corners take any vertex of their place; rotating a triangle keeps its winding.
    out->indices.reserve(mesh.indices.size());
    for (size_t t = 0; t < faceLook.size(); ++t) {
        const uint32_t* c = &mesh.indices[t * 3];
        for (int k = 1; k <= 2; ++k) {
            const uint32_t corner = c[(lastCorner[t] + k) % 3];
            const uint32_t place = placeOf[corner];
            out->indices.push_back(firstAt[place] != kNone ? firstAt[place] : make(corner, faceLook[t]));
        }
        out->indices.push_back(last[t]);
    }
    // Vertices in the order the triangles first use them: the software renderer shades a draw in
    // runs of triangles, remembering recent vertices by index, so a run's vertices should lie close.
    std::vector<uint32_t> order(out->vertices.size(), kNone);
    uint32_t next = 0;
    for (uint32_t& i : out->indices) {
        if (order[i] == kNone) order[i] = next++;
        i = order[i];
    }
    auto reorder = [&order](auto& values) {
        if (values.empty()) return;
        auto old = values;
        for (size_t v = 0; v < old.size(); ++v) values[order[v]] = old[v];
    };
    reorder(out->vertices);
    reorder(out->normals);
    reorder(out->uvs);
    reorder(out->colors);
    reorder(out->boneIndices);
    reorder(out->boneWeights);
    if (!out->Finish()) return nullptr;
    return out;
}
