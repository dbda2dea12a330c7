// MeshPrimitives: generation of the built-in meshes.
#include "platform/render/mesh_primitives.h"

#include <array>
#include <mutex>

#include "platform/math/mathf.h"

namespace {

// Generates the built-in shapes from two building blocks, flat quads and rings of vertices, and
// caches them for sharing. Build picks a generator, names the result and finishes it; Get runs
// Build for each shape on its first call and afterwards only looks up a table. The generators need
// not care about winding, because MeshData::AddTriangle turns each triangle towards its vertex
// normals. This list must keep the order of PrimitiveType, since Get, TryParse and Name convert
// between enum value and array index by a plain cast.
constexpr std::array<const char*, 6> kNames = {"Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"};

// The right axis of a viewer with this forward and up (left-handed: Cross(Up, Forward) = Right).
Vector3 RightOf(const Vector3& forward, const Vector3& up) { return Vector3::Cross(up, forward); }

void AddQuad(MeshData& m, const Vector3& center, const Vector3& normal, const Vector3& up, float halfW, float halfH) {
    // The viewer looks against the normal, so right is their right and the texture appears
    // unmirrored from the front. For a normal of (0, 0, -1) and up (0, 1, 0), right is (1, 0, 0).
    const Vector3 right = RightOf(-normal, up);
    const uint32_t base = m.AddVertex(center - right * halfW - up * halfH, normal, {0, 0});
    m.AddVertex(center + right * halfW - up * halfH, normal, {1, 0});
    m.AddVertex(center + right * halfW + up * halfH, normal, {1, 1});
    m.AddVertex(center - right * halfW + up * halfH, normal, {0, 1});
    // Both triangles share the diagonal from bottom left to top right. For that same normal, the
    // cross product of the first points to +Z, so AddTriangle stores it as base, base + 2, base +
    // 1.
    m.AddTriangle(base, base + 1, base + 2);
    m.AddTriangle(base, base + 2, base + 3);
}

MeshData Cube() {
    MeshData m;
    const Vector3 sides[4] = {Vector3::Forward(), Vector3::Back(), Vector3::Right(), Vector3::Left()};
    for (const Vector3& n : sides) AddQuad(m, n * 0.5f, n, Vector3::Up(), 0.5f, 0.5f);
    // Up cannot serve as the up axis here: it is parallel to the normal, and the cross product for
    // right would be zero.
    AddQuad(m, Vector3::Up() * 0.5f, Vector3::Up(), Vector3::Forward(), 0.5f, 0.5f);
    AddQuad(m, Vector3::Down() * 0.5f, Vector3::Down(), Vector3::Back(), 0.5f, 0.5f);
    return m;
}

// Joins ring r (first vertex `a`) to ring r + 1 (first vertex `b`), each with segments + 1
// vertices (the seam is doubled for the texture).
void JoinRings(MeshData& m, uint32_t a, uint32_t b, int segments) {
    // Each step fills one four-sided gap with two triangles. Where ring a is the top pole, its
    // vertices coincide, so the second triangle has no area and AddTriangle drops it.
    for (int j = 0; j < segments; ++j) {
        const uint32_t j0 = static_cast<uint32_t>(j), j1 = j0 + 1;
        m.AddTriangle(a + j0, b + j0, b + j1);
        m.AddTriangle(a + j0, b + j1, a + j1);
    }
}

// A ring of vertices at height y: radius from the normal's horizontal part times `radius`.
uint32_t AddRing(MeshData& m, float y, float ringRadius, float normalY, float normalXZ, float v, int segments) {
    uint32_t first = 0;
    // Runs one step past the last segment: 24 segments give 25 vertices, the last at the first
    // one's place but with u = 1 instead of 0. Without it the final strip would squeeze the whole
    // texture backwards.
    for (int j = 0; j <= segments; ++j) {
        const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
        const float c = std::cos(phi), s = std::sin(phi);
        const uint32_t i =
            m.AddVertex({ringRadius * c, y, ringRadius * s}, Vector3{normalXZ * c, normalY, normalXZ * s}.Normalized(),
                        {static_cast<float>(j) / static_cast<float>(segments), v});
        if (j == 0) first = i;
    }
    return first;
}

// A sphere of radius 0.5 split at the equator and pulled apart by `stretch` (0 for a sphere,
// 1 for the capsule's cylinder of height 1 between its hemispheres).
MeshData RoundBody(float stretch, int segments, int rings) {
    MeshData m;
    // Rings are split evenly between the hemispheres, so an odd count is rounded down: 5 gives 2
    // per half, 4 in total.
    const int half = Mathf::Max(1, rings / 2);
    const float totalHeight = 1.0f + stretch;
    bool haveRing = false;
    uint32_t previous = 0;
    for (int hemisphere = 0; hemisphere < 2; ++hemisphere) {
        for (int i = 0; i <= half; ++i) {
            // Theta runs from 0 at the top pole to pi at the bottom. With half = 8, the first
            // hemisphere covers steps 0 to 8 (0 to 90 degrees) and the second 8 to 16.
            const float theta =
                Mathf::PI * 0.5f * (static_cast<float>(hemisphere * half + i) / static_cast<float>(half));
            const float ny = std::cos(theta), nxz = std::sin(theta);
            const float y = 0.5f * ny + (hemisphere == 0 ? 0.5f : -0.5f) * stretch;
            // With a stretch, both equator rings are kept, at y = 0.5 and y = -0.5 for the
            // capsule, and joining them makes the straight wall. A sphere would get two coincident
            // rings there.
            if (hemisphere == 1 && i == 0 && stretch == 0) continue;  // the equator is shared
            const uint32_t ring = AddRing(m, y, 0.5f * nxz, ny, nxz, (y + totalHeight * 0.5f) / totalHeight, segments);
            if (haveRing) JoinRings(m, previous, ring, segments);
            previous = ring;
            haveRing = true;
        }
    }
    return m;
}

MeshData Cylinder(int segments) {
    MeshData m;
    const uint32_t bottom = AddRing(m, -1.0f, 0.5f, 0, 1, 0, segments);
    const uint32_t top = AddRing(m, 1.0f, 0.5f, 0, 1, 1, segments);
    JoinRings(m, bottom, top, segments);
    for (float side : {1.0f, -1.0f}) {
        const Vector3 n{0, side, 0};
        // The caps have their own vertices, because the rim needs a vertical normal here and a
        // horizontal one on the wall; sharing them would shade the edge as if it were rounded.
        const uint32_t center = m.AddVertex({0, side, 0}, n, {0.5f, 0.5f});
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(phi), s = std::sin(phi);
            m.AddVertex({0.5f * c, side, 0.5f * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
        }
        // A fan round the centre. The rim starts at center + 1 and has segments + 1 vertices, so
        // the last step's center + 1 + segments is still in range.
        for (int j = 0; j < segments; ++j)
            m.AddTriangle(center, center + 1 + static_cast<uint32_t>(j), center + 2 + static_cast<uint32_t>(j));
    }
    return m;
}

MeshData Plane() {
    MeshData m;
    constexpr int kCells = 10;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) {
            const float u = static_cast<float>(x) / kCells, v = static_cast<float>(z) / kCells;
            m.AddVertex({u * 10 - 5, 0, v * 10 - 5}, Vector3::Up(), {u, v});
        }
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            // Rows hold 11 vertices for 10 cells. Cell x = 3, z = 2 has a = 25, b = 26, c = 36 and
            // d = 37.
            const uint32_t a = static_cast<uint32_t>(z * (kCells + 1) + x);
            const uint32_t b = a + 1, c = a + kCells + 1, d = c + 1;
            m.AddTriangle(a, c, d);
            m.AddTriangle(a, d, b);
        }
    return m;
}

MeshData Quad() {
    MeshData m;
    AddQuad(m, Vector3::Zero(), Vector3::Back(), Vector3::Up(), 0.5f, 0.5f);
    return m;
}

}  // namespace

MeshData MeshPrimitives::Build(PrimitiveType type, int segments, int rings) {
    // Fewer than 3 segments enclose no volume, and 2 rings are one per hemisphere.
    segments = Mathf::Max(3, segments);
    rings = Mathf::Max(2, rings);
    MeshData m;
    switch (type) {
        case PrimitiveType::Cube:
            m = Cube();
            break;
        case PrimitiveType::Sphere:
            m = RoundBody(0, segments, rings);
            break;
        case PrimitiveType::Capsule:
            m = RoundBody(1, segments, rings);
            break;
        case PrimitiveType::Cylinder:
            m = Cylinder(segments);
            break;
        case PrimitiveType::Plane:
            m = Plane();
            break;
        case PrimitiveType::Quad:
            m = Quad();
            break;
    }
    m.name = Name(type);
    m.Finish();
    return m;
}

std::shared_ptr<const MeshData> MeshPrimitives::Get(PrimitiveType type, int detail) {
    static constexpr int kSegments[kDetailLevels] = {24, 12, 8, 6};
    static constexpr int kRings[kDetailLevels] = {16, 8, 6, 4};
    static std::once_flag once;
    static std::array<std::array<std::shared_ptr<const MeshData>, kDetailLevels>, kNames.size()> meshes;
    std::call_once(once, [] {
        for (size_t i = 0; i < kNames.size(); ++i) {
            const auto t = static_cast<PrimitiveType>(i);
            const bool round =
                t == PrimitiveType::Sphere || t == PrimitiveType::Capsule || t == PrimitiveType::Cylinder;
            // Level 0 must be built first, because the coarser levels of the flat-sided shapes
            // just point to it. Six shapes at four levels thus fill 24 slots with 15 distinct
            // meshes.
            for (int d = 0; d < kDetailLevels; ++d)
                meshes[i][static_cast<size_t>(d)] =
                    d > 0 && !round ? meshes[i][0]
                                    : std::make_shared<const MeshData>(Build(t, kSegments[d], kRings[d]));
        }
    });
    const size_t i = static_cast<size_t>(type);
    const size_t d = static_cast<size_t>(Mathf::Clamp(detail, 0, kDetailLevels - 1));
    // A detail of 7 has been clamped to 3; a type outside the table gets the finest cube, so the
    // result is never null.
    return i < meshes.size() ? meshes[i][d] : meshes[0][0];
}

bool MeshPrimitives::TryParse(std::string_view name, PrimitiveType& out) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) {
            // Written only on a match; a failed lookup leaves the caller's value alone.
            out = static_cast<PrimitiveType>(i);
            return true;
        }
    return false;
}

const char* MeshPrimitives::Name(PrimitiveType type) {
    const size_t i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : "Cube";
}
