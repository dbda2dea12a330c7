// ShapeGeometry: scaling collider descriptions and the exact ray and closest-point tests.
#include "platform/physics/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
// Turns a collider description and its object's scale into clean sizes, then answers ray and
// closest-point questions about the result. Raycast and ClosestPoint work in the shape's own
// frame, with the shape centred on the origin, so callers must bring points and directions there
// first, taking center into account. Ray directions must have unit length for the sphere and
// capsule tests to be right. A mesh gets just its scale here: Raycast reports no hit for it and
// ClosestPoint returns the query point.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Cleans one size: non-finite -> fallback, negative -> magnitude, tiny -> the minimum.
float CleanSize(float v, float fallback, const char* name, std::string& problem) {
    // An earlier problem is never overwritten. A size of -0.4 is noted and becomes 0.4, while 0 is
    // raised to the minimum without a note.
    if (!std::isfinite(v)) {
        if (problem.empty()) problem = std::string("non-finite ") + name;
        return fallback;
    }
    if (v < 0.0f) {
        if (problem.empty()) problem = std::string("negative ") + name;
        v = -v;
    }
    return std::max(v, kMinShapeExtent);
}

// Solves t^2 + 2bt + cc = 0 for the nearer root; the leading 1 relies on d being unit length. From
// 5 m away, straight at a sphere of radius 1: b = -5, cc = 24, disc = 1, so t = 4.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
    const Vector3 m = o - c;
    const float b = Vector3::Dot(m, d);
    const float cc = Vector3::Dot(m, m) - r * r;
    if (cc < 0.0f) return false;  // origin inside
    if (b > 0.0f) return false;   // outside and pointing away
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    // Rounding can push the root slightly below zero when the origin lies on the surface.
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = Vector3::Dot(ab, ab);
    // Both ends coincide when a capsule has shrunk to a sphere; this avoids dividing by zero.
    if (len2 <= 0.0f) return a;
    const float s = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * s;
}
}  // namespace

ShapeGeometry ShapeGeometry::FromDesc(const ColliderShapeDesc& desc, const Vector3& lossyScale, std::string& problem) {
    ShapeGeometry g;
    g.kind = desc.kind;
    Vector3 scale = Finite(lossyScale) ? lossyScale : Vector3::One();
    const Vector3 absScale = Abs(scale);
    Vector3 center = desc.center;
    if (!Finite(center)) {
        problem = "non-finite center";
        center = Vector3::Zero();
    }
    // The centre takes the signed scale, so a mirrored object moves it to the other side, while
    // the sizes below use magnitudes.
    g.center = Vector3::Scale(center, scale);
    switch (desc.kind) {
        case ColliderShapeDesc::Kind::Box: {
            const Vector3 s = Vector3::Scale(desc.size, absScale);
            g.halfExtents = {CleanSize(s.x * 0.5f, 0.5f, "size", problem), CleanSize(s.y * 0.5f, 0.5f, "size", problem),
                             CleanSize(s.z * 0.5f, 0.5f, "size", problem)};
            break;
        }
        case ColliderShapeDesc::Kind::Sphere:
            // The largest axis decides, so the sphere stays round: radius 0.5 under scale (1, 3,
            // 2) becomes 1.5.
            g.radius = CleanSize(desc.radius * std::max({absScale.x, absScale.y, absScale.z}), 0.5f, "radius", problem);
            break;
        case ColliderShapeDesc::Kind::Capsule: {
            int axis = desc.direction;
            if (axis < 0 || axis > 2) {
                if (problem.empty()) problem = "direction outside 0..2";
                axis = 1;
            }
            g.axis = axis;
            // Picks the two axes across the capsule: for axis 1 these are 2 and 0.
            const float across = std::max(absScale[(axis + 1) % 3], absScale[(axis + 2) % 3]);
            g.radius = CleanSize(desc.radius * across, 0.5f, "radius", problem);
            const float height = CleanSize(desc.height * absScale[axis], 2.0f, "height", problem);
            // Height includes both caps: height 2 with radius 0.5 leaves a half segment of 0.5. A
            // height below the diameter gives 0, a sphere.
            g.halfSegment = std::max(0.0f, height * 0.5f - g.radius);
            break;
        }
        case ColliderShapeDesc::Kind::Mesh:
            g.center = Vector3::Zero();
            g.meshScale = scale;
            break;
    }
    return g;
}

Vector3 ShapeGeometry::SegmentEnd(float sign) const {
    Vector3 e = Vector3::Zero();
    e[axis] = sign * halfSegment;
    return e;
}

bool ShapeGeometry::Raycast(const Vector3& o, const Vector3& d, float maxDistance, float& distance,
                            Vector3& normal) const {
    switch (kind) {
        case ColliderShapeDesc::Kind::Box: {
            // Intersects the ray with the three pairs of faces, keeping the latest entry and the
            // earliest exit. With half extents of 1, a ray from x = -3 along +x enters at 2,
            // leaves at 4 and gets normal (-1, 0, 0).
            float tNear = -Mathf::Infinity, tFar = Mathf::Infinity;
            int nearAxis = -1;
            float nearSign = 0.0f;
            for (int i = 0; i < 3; ++i) {
                const float h = halfExtents[i];
                // A ray parallel to these faces would divide by zero; it either misses outright or
                // this axis sets no limit.
                if (std::fabs(d[i]) < 1e-12f) {
                    if (o[i] < -h || o[i] > h) return false;
                    continue;
                }
                float t1 = (-h - o[i]) / d[i];
                float t2 = (h - o[i]) / d[i];
                if (t1 > t2) std::swap(t1, t2);
                if (t1 > tNear) {
                    tNear = t1;
                    nearAxis = i;
                    nearSign = d[i] > 0.0f ? -1.0f : 1.0f;
                }
                tFar = std::min(tFar, t2);
            }
            // Entry after exit is a miss, and a negative entry means the ray starts inside or the
            // box lies behind it.
            if (nearAxis < 0 || tNear > tFar || tNear < 0.0f || tNear > maxDistance) return false;
            distance = tNear;
            normal = Vector3::Zero();
            normal[nearAxis] = nearSign;
            return true;
        }
        case ColliderShapeDesc::Kind::Sphere: {
            float t;
            if (!RaySphere(o, d, Vector3::Zero(), radius, t) || t > maxDistance) return false;
            distance = t;
            normal = (o + d * t).Normalized();
            return true;
        }
        case ColliderShapeDesc::Kind::Capsule: {
            const Vector3 a = SegmentEnd(-1.0f), b = SegmentEnd(1.0f);
            // Must come before the part tests: a start inside the cylinder but outside the cap
            // spheres could otherwise hit a cap from within.
            if ((o - ClosestOnSegment(o, a, b)).SqrMagnitude() < radius * radius) return false;
            float best = Mathf::Infinity;
            // The side of the cylinder between the caps.
            const Vector3 ab = b - a;
            const float ab2 = Vector3::Dot(ab, ab);
            if (ab2 > 0.0f) {
                const Vector3 ao = o - a;
                // Removing the part along the axis reduces the side to a circle test in the plane
                // across it.
                const Vector3 dPerp = d - ab * (Vector3::Dot(d, ab) / ab2);
                const Vector3 oPerp = ao - ab * (Vector3::Dot(ao, ab) / ab2);
                const float qa = Vector3::Dot(dPerp, dPerp);
                const float qb = 2.0f * Vector3::Dot(oPerp, dPerp);
                const float qc = Vector3::Dot(oPerp, oPerp) - radius * radius;
                const float disc = qb * qb - 4.0f * qa * qc;
                // When qa is almost zero the ray runs along the axis and can meet only the caps.
                if (qa > 1e-12f && disc >= 0.0f) {
                    const float t = (-qb - std::sqrt(disc)) / (2.0f * qa);
                    const float s = Vector3::Dot(ao + d * t, ab) / ab2;
                    // Hits beyond either end of the segment belong to the infinite cylinder, not
                    // to the capsule.
                    if (t >= 0.0f && s >= 0.0f && s <= 1.0f) best = t;
                }
            }
            for (const Vector3& c : {a, b}) {
                float t;
                if (RaySphere(o, d, c, radius, t)) best = std::min(best, t);
            }
            // A miss leaves best infinite, which this test rejects as long as maxDistance is
            // finite.
            if (best > maxDistance) return false;
            distance = best;
            const Vector3 p = o + d * best;
            // The nearest point on the axis gives the right normal for side and caps alike.
            normal = (p - ClosestOnSegment(p, a, b)).Normalized();
            return true;
        }
        case ColliderShapeDesc::Kind::Mesh:
            return false;
    }
    return false;
}

Vector3 ShapeGeometry::ClosestPoint(const Vector3& p) const {
    switch (kind) {
        case ColliderShapeDesc::Kind::Box:
            return {std::clamp(p.x, -halfExtents.x, halfExtents.x), std::clamp(p.y, -halfExtents.y, halfExtents.y),
                    std::clamp(p.z, -halfExtents.z, halfExtents.z)};
        case ColliderShapeDesc::Kind::Sphere:
        case ColliderShapeDesc::Kind::Capsule: {
            const Vector3 c = kind == ColliderShapeDesc::Kind::Sphere
                                  ? Vector3::Zero()
                                  : ClosestOnSegment(p, SegmentEnd(-1.0f), SegmentEnd(1.0f));
            const Vector3 off = p - c;
            const float len = off.Magnitude();
            // Points inside come back unchanged, which also keeps a zero len out of the division.
            // For radius 1, a point 3 m from the centre is pulled in to 1 m.
            if (len <= radius) return p;
            return c + off * (radius / len);
        }
        case ColliderShapeDesc::Kind::Mesh:
            return p;
    }
    return p;
}
