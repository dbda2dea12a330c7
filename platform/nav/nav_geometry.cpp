// NavGeometry: triangle soup building for the navigation baker.
#include "platform/nav/nav_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The prism round a point cloud: its convex hull in XZ (monotone chain) and its height range.
NavGeometry::SolidVolume SolidVolumeAround(std::vector<Vector3> points) {
    NavGeometry::SolidVolume v;
    if (points.empty()) return v;
    v.minY = v.maxY = points[0].y;
    for (const Vector3& p : points) {
        v.minY = std::min(v.minY, p.y);
        v.maxY = std::max(v.maxY, p.y);
    }
    std::sort(points.begin(), points.end(),
              [](const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    auto turn = [](const Vector3& o, const Vector3& a, const Vector3& b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    std::vector<Vector3> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 1 ? k - 1 : k);
    v.footprint = std::move(hull);
    return v;
}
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

bool NavGeometry::AddCapsule(const Matrix4x4& pose, const Vector3& center, float radius, float halfSegment, int axis) {
    if (!Finite(center) || !std::isfinite(radius) || !std::isfinite(halfSegment) || radius <= 0 || halfSegment < 0 ||
        axis < 0 || axis > 2)
        return false;
    constexpr int kSegments = 12, kRings = 4;  // rings per cap, from the pole to the equator
    // The capsule's own frame: `a` along its axis, `u` and `v` across it.
    Vector3 a, u, v;
    a[axis] = 1;
    u[(axis + 1) % 3] = 1;
    v[(axis + 2) % 3] = 1;
    // Rows of points from the bottom pole to the top pole; the equators of both caps are
    // joined by the cylinder when halfSegment > 0.
    std::vector<std::vector<Vector3>> rows;
    for (int side = -1; side <= 1; side += 2) {
        const Vector3 capCenter = center + a * (halfSegment * float(side));
        for (int r = 0; r <= kRings; ++r) {
            // side -1: from the bottom pole up to the equator; side +1: from the equator up.
            const float phi =
                side < 0 ? Mathf::PI * 0.5f * float(kRings - r) / kRings : Mathf::PI * 0.5f * float(r) / kRings;
            const float along = std::sin(phi) * radius * float(side), across = std::cos(phi) * radius;
            if (side > 0 && r == 0 && halfSegment == 0) continue;  // one equator for a sphere
            std::vector<Vector3> row;
            for (int s = 0; s < kSegments; ++s) {
                const float theta = 2.0f * Mathf::PI * float(s) / kSegments;
                row.push_back(pose.MultiplyPoint3x4(capCenter + a * along +
                                                    (u * std::cos(theta) + v * std::sin(theta)) * across));
            }
            rows.push_back(std::move(row));
        }
    }
    const Vector3 bottom = pose.MultiplyPoint3x4(center - a * halfSegment);
    const Vector3 top = pose.MultiplyPoint3x4(center + a * halfSegment);
    // Winds a triangle to face away from the capsule's axis (see AddBox on the convention).
    auto outward = [&](const Vector3& p, const Vector3& q, const Vector3& w) {
        const Vector3 mid = (p + q + w) * (1.0f / 3.0f);
        const Vector3 seg = top - bottom;
        const float len2 = seg.SqrMagnitude();
        const float t = len2 > 0 ? std::clamp(Vector3::Dot(mid - bottom, seg) / len2, 0.0f, 1.0f) : 0.0f;
        const Vector3 out = mid - (bottom + seg * t);
        if (Vector3::Dot(Vector3::Cross(q - p, w - p), out) >= 0) AddTriangle(p, q, w);
        else AddTriangle(p, w, q);
    };
    std::vector<Vector3> points;
    for (const auto& row : rows) points.insert(points.end(), row.begin(), row.end());
    solids_.push_back(SolidVolumeAround(points));
    for (size_t r = 0; r + 1 < rows.size(); ++r)
        for (int s = 0; s < kSegments; ++s) {
            const int n = (s + 1) % kSegments;
            const Vector3 &p0 = rows[r][size_t(s)], &p1 = rows[r][size_t(n)];
            const Vector3 &q0 = rows[r + 1][size_t(s)], &q1 = rows[r + 1][size_t(n)];
            // The pole rows are single points repeated: skip the degenerate halves.
            if (r > 0) outward(p0, p1, q1);
            if (r + 2 < rows.size()) outward(p0, q1, q0);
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
    solids_.clear();
}
