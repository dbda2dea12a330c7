// EffectBatch: the camera-facing and surface geometry of one camera pass that is not a mesh:
// particle billboards, line ribbons and decal squares, as coloured, textured triangles in world
// space with draw ranges that share a texture and blending. Built on the CPU without GL (so
// the geometry is testable headless); the GL back end uploads and draws it. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/content/resources.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

struct CameraPass;
class Decal;
class LineRenderer;
class ParticleSystem;

struct EffectVertex {
    Vector3 position;  // world, metres
    Vector2 uv;        // (0, 0) at the bottom left of the image
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

enum class EffectBlend { Alpha, Additive };

struct EffectRange {
    std::shared_ptr<const Image> texture;  // never null: defaults are filled in by the batch
    EffectBlend blend = EffectBlend::Alpha;
    bool onSurface = false;  // decals: drawn pulled towards the camera to win the depth test
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class EffectBatch {
public:
    // `plain` is used by lines without a texture, `dot` by particles and decals without one.
    EffectBatch(std::shared_ptr<const Image> plain, std::shared_ptr<const Image> dot);

    void Clear();
    void AddDecal(const Decal& decal);
    void AddLine(const LineRenderer& line, const CameraPass& pass);
    void AddParticles(const ParticleSystem& system, const CameraPass& pass);
    // A soft dark disc of `radius` lying on the horizontal plane at `centre` (a blob shadow).
    void AddBlob(const Vector3& centre, float radius, float darkness);

    const std::vector<EffectVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<EffectRange>& Ranges() const { return ranges_; }

private:
    // Continues the last range when it matches, else opens a new one.
    void Use(const std::shared_ptr<const Image>& texture, EffectBlend blend, bool onSurface);
    uint32_t Vertex(const Vector3& position, const Vector2& uv, const Color& color);
    void Triangle(uint32_t a, uint32_t b, uint32_t c);

    std::shared_ptr<const Image> plain_, dot_;
    std::vector<EffectVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<EffectRange> ranges_;
};
