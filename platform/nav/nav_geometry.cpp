// NavGeometry: triangle soup building for the navigation baker.
#include "platform/nav/nav_geometry.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

int NavGeometry::AddVertex(const Vector3& v) {
    vertices_.push_back(v.x);
    vertices_.push_back(v.y);
    vertices_.push_back(v.z);
    return VertexCount() - 1;
}

void NavGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    if (!Finite(a) || !Finite(b) || !Finite(c)) return;
    triangles_.push_back(AddVertex(a));
    triangles_.push_back(AddVertex(b));
    triangles_.push_back(AddVertex(c));
}

bool NavGeometry::AddBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size) {
    if (!Finite(center) || !Finite(size) || size.x < 0 || size.y < 0 || size.z < 0) return false;
    const Vector3 h = size * 0.5f;
    auto corner = [&](float sx, float sy, float sz) {
        return localToWorld.MultiplyPoint3x4(center + Vector3{sx * h.x, sy * h.y, sz * h.z});
    };
    // Each face: its outward axis and the two axes spanning it. The winding is chosen against
    // the mapped outward axis, which keeps faces outward even under a mirroring transform
    // (M n always points to the same side as the true normal M^-T n).
    struct Face {
        Vector3 normal, u, v;
    };
    static const Face faces[6] = {
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    const bool flatY = size.y == 0.0f;
    for (const Face& f : faces) {
        // A flat box is one quad facing its local up; its other faces have no area.
        if (flatY && f.normal.y <= 0) continue;
        Vector3 quad[4];
        const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
        for (int i = 0; i < 4; ++i) {
            const Vector3 s = f.normal + f.u * su[i] + f.v * sv[i];
            quad[i] = corner(s.x, s.y, s.z);
        }
        const Vector3 outward = localToWorld.MultiplyVector(f.normal);
        const Vector3 n = Vector3::Cross(quad[1] - quad[0], quad[2] - quad[0]);
        // Recast sees a triangle as facing up when the (right-handed) cross of its edges points
        // up: Vector3::Cross computes exactly that formula.
        if (Vector3::Dot(n, outward) >= 0) {
            AddTriangle(quad[0], quad[1], quad[2]);
            AddTriangle(quad[0], quad[2], quad[3]);
        } else {
            AddTriangle(quad[0], quad[2], quad[1]);
            AddTriangle(quad[0], quad[3], quad[2]);
        }
    }
    return true;
}

int NavGeometry::AddMesh(const Matrix4x4& localToWorld, const std::vector<Vector3>& vertices,
                         const std::vector<int>& indices) {
    int added = 0;
    const int count = static_cast<int>(vertices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        const size_t before = triangles_.size();
        AddTriangle(localToWorld.MultiplyPoint3x4(vertices[static_cast<size_t>(a)]),
                    localToWorld.MultiplyPoint3x4(vertices[static_cast<size_t>(b)]),
                    localToWorld.MultiplyPoint3x4(vertices[static_cast<size_t>(c)]));
        if (triangles_.size() != before) ++added;
    }
    return added;
}

Bounds NavGeometry::GetBounds() const {
    if (vertices_.empty()) return {};
    Vector3 lo{vertices_[0], vertices_[1], vertices_[2]}, hi = lo;
    for (size_t i = 3; i + 2 < vertices_.size(); i += 3) {
        const Vector3 p{vertices_[i], vertices_[i + 1], vertices_[i + 2]};
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    return Bounds::FromMinMax(lo, hi);
}

void NavGeometry::Clear() {
    vertices_.clear();
    triangles_.clear();
}
