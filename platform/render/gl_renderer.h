// GlRenderer: the OpenGL back end of the Renderer. Each frame it draws the planned camera
// passes into its window (clear, opaque meshes: the still ones and the small moving ones from
// world-space batches, the rest batched by mesh and material with one instanced draw per
// batch; the sky behind them, decals, transparent meshes far to near, lines
// and particles; round primitives small on screen use coarser meshes), then
// the UI draw list, and flushes; the frame is presented when the next one is drawn, so that the
// game's next frame runs while a software driver draws this one. It converts our left-handed
// space to OpenGL's only in its matrices (see Matrix4x4::Perspective) and front faces wind
// clockwise on screen. Only GL
// 3.3 core features that OpenGL ES 3.0 also has are used. A minimised window is not drawn,
// while the world keeps stepping. At most one presented frame is in flight on the GPU while the
// next is drawn. Frames can be captured for image tests and saved as PNG.
// Main thread; owns the window and its GL context.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/core/handle.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/render/effect_batch.h"
#include "platform/render/gl_mesh_cache.h"
#include "platform/render/gl_shader_program.h"
#include "platform/render/gl_texture_cache.h"
#include "platform/render/occlusion_buffer.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_window.h"
#include "platform/render/skin_parts.h"
#include "platform/render/static_mesh_batch.h"
#include "platform/render/ui_texture_atlas.h"

// A frame read back from the GPU: RGBA8, top row first.
struct CapturedFrame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool Empty() const { return rgba.empty(); }
    // The pixel at screen position (x, y), origin bottom left; transparent black outside.
    Color32 Pixel(int x, int y) const;
};

struct GlFrameStats {
    int drawCalls = 0;          // draw calls of the last frame (meshes, sky, effects, UI)
    int meshInstances = 0;      // mesh renderers drawn, over all passes
    int64_t meshTriangles = 0;  // triangles submitted for them (before back-face culling)
    int shadowCasters = 0;      // mesh renderers drawn into the sun's shadow map
    int64_t shadowTriangles = 0;  // triangles submitted for them (the faces turned to the sun)
    int occludedMeshes = 0;       // batched mesh renderers in view left out as hidden behind others
    int occludedSkinned = 0;      // skinned draws in view left out as hidden (merged parts are one draw)
};

class SkinnedMeshRenderer;

class GlRenderer : public Renderer {
public:
    // Compiles the programs in the window's context; nullptr with a log line when that fails.
    static std::unique_ptr<GlRenderer> Create(std::unique_ptr<SdlWindow> window);
    ~GlRenderer() override;
    const char* ServiceName() const override { return "GlRenderer"; }

    SdlWindow& Window() { return *window_; }

    // The next drawn frame is read back before it is presented (costs a GPU stall).
    void RequestCapture() { captureRequested_ = true; }
    // True from RequestCapture until a frame has been drawn and read back.
    bool CapturePending() const { return captureRequested_; }
    const CapturedFrame& LastCapture() const { return capture_; }
    // Writes the last captured frame; false (logged) when there is none or writing failed.
    bool SaveFramePng(const std::string& path) const;
    const GlFrameStats& LastStats() const { return stats_; }
    // Whether batched meshes hidden behind nearer still ones are left out (on by default; the
    // picture is the same either way).
    void SetOcclusionCulling(bool on) { occlusionCulling_ = on; }

protected:
    bool BeginFrame() override;
    void TargetSize(int& width, int& height) const override;
    void DrawFrame(World& world, const FramePlan& plan, const UiDrawList& ui) override;

private:
    struct Instance {
        float model[16];   // column-major; the bottom row holds the inverse squared axis scales
        uint8_t color[4];  // 0..255 per channel (tints above 1 are clamped)
    };
    // A material's texture mapping and cut-out, shared by the draws that use the same values.
    struct Surface {
        float uv[4];  // tiling x, y, offset x, y
        float alphaCutoff;
        bool worldMapping;
        bool operator==(const Surface&) const = default;
    };
    struct MeshDraw {
        const GlMesh* mesh;
        GLuint texture;
        bool lit;
        bool doubleSided;
        float distance;
        uint32_t instance;  // index into instances_
        uint16_t surface;   // index into surfaces_
        Vector3 center;     // world bounding sphere
        float radius;
    };

    struct BatchedDraw {
        const StaticMeshBatch::Entry* entry;
        GLuint texture;
        bool lit;
        bool doubleSided;
        float distance;
        uint16_t surface;
        Vector3 center;  // world bounding sphere
        float radius;
        float pixelRadius;      // of the bounding sphere on screen
        int8_t primitive;       // the built-in mesh's PrimitiveType, or -1
        bool occluded = false;  // hidden behind nearer still meshes in this pass
    };
    // A variant of the mesh program with the values last set on it (to skip repeats); the
    // camera pass's uniforms are set on a variant's first use in each pass.
    struct MeshProgram {
        std::unique_ptr<GlShaderProgram> program;
        int lit = -1, twoSided = -1;
        float opaque = -1;
        Surface surface{{-1, -1, -1, -1}, -1, false};
        uint64_t passSerial = 0;
    };
    // Features of a mesh program variant, combined as bits.
    static constexpr uint32_t kTexturedMesh = 1, kPointLitMesh = 2, kSkinnedMesh = 4, kCutoutMesh = 8,
                              kWorldUvMesh = 16, kWorldSpaceMesh = 32, kDepthMesh = 64, kShadowedMesh = 128,
                              kTwoBoneMesh = 256, kFlatFacesMesh = 512;
    struct SkinnedDraw {
        Handle<SkinnedMeshRenderer> renderer;  // the palette's (the first part's when merged)
        const GlMesh* mesh;
        GLuint texture;
        bool lit;
        bool doubleSided;
        uint16_t surface;
        uint32_t firstPart = 0, partCount = 0;  // merged parts in mergedParts_ (none: only `renderer`)
        // Made once a pass by PrepareSkinned, for the map and the camera alike: the world box of
        // all parts, and the palette's first float in bonePalette_ and its bones.
        Bounds bounds;
        uint32_t paletteStart = 0, paletteBones = 0;
        bool occluded = false;  // wholly hidden behind nearer still meshes in this pass
    };
    // The lights one camera pass uses, packed for the uniforms.
    struct PassLights {
        int directional = 0, points = 0;
        float directions[12], colors[12];
        float pointPositions[32], pointColors[24];
    };

    explicit GlRenderer(std::unique_ptr<SdlWindow> window);
    bool Init();
    void DrawPass(const CameraPass& pass, const FramePlan& plan);
    void ClearPass(const CameraPass& pass);
    // True when a pass after `pass` in the plan draws on the depth that it leaves (clears nothing).
    static bool LaterPassKeepsDepth(const CameraPass& pass, const FramePlan& plan);
    void ClearDepthUnderDraws(const CameraPass& pass);
    void SetFrameUniforms(GlShaderProgram& program, const CameraPass& pass);
    void GatherLights(const CameraPass& pass, const FramePlan& plan);
    void SetLightUniforms(GlShaderProgram& program);
    // Built on first use; null (logged by the compiler) when the variant does not build.
    MeshProgram* MeshVariant(uint32_t features, int fogMode);
    GlShaderProgram* EffectVariant(int fogMode);
    void CollectMeshes(const CameraPass& pass);
    // Binds the variant for these material values (setting the pass's uniforms on first use).
    // `receivesShadow` false: the mesh lies wholly outside the sun's shadow map.
    MeshProgram& UseMeshProgram(GLuint texture, bool lit, bool doubleSided, bool transparent, uint16_t surface,
                                uint32_t extraFeatures = 0, bool receivesShadow = true);
    uint16_t SurfaceOf(const Material& m);
    // Draws skinned_ (only those that cast into the shadow map with `shadowCasters`).
    void DrawSkinned(uint32_t firstUploaded, bool shadowCasters = false);
    // Turns the plain-coloured parts of each skin in skinned_ into one draw of their merged mesh.
    void MergeSkinParts();
    // The world box of a skinned draw (of all its parts).
    Bounds SkinnedBounds(const SkinnedDraw& d) const;
    // Fills each skinned draw's bounds and bone palette for the pass.
    void PrepareSkinned();
    // World-space geometry drawn without per-object work (the still objects, or the small
    // moving ones placed again each frame), its draws this pass and its GL buffers.
    // Draws (or instanced runs) of one material; `unshadowed`: wholly outside the sun's shadow
    // map, so drawn without it.
    struct Run {
        uint32_t first, count;
        float nearest;
        bool unshadowed = false;
    };
    struct BatchSet {
        StaticMeshBatch batch;
        std::vector<BatchedDraw> draws;
        // The pass's index list as gathered: its runs and where each starts in the list.
        std::vector<Run> runs;
        std::vector<uint32_t> indexStarts;
        GLuint array = 0, vertices = 0, elements = 0;
        size_t capacity = 0;
    };
    // Frames a moving object's geometry is kept after it was last drawn from the moving batch.
    static constexpr int64_t kMovingForgetFrames = 60;
    // Maintains and uploads a batch's vertices and sorts its draws (before any pass draws from
    // it).
    void PrepareBatched(BatchSet& set, int64_t frame);
    // Builds and uploads the index list of the batched draws facing `eye`, its runs in the set (only
    // of those that cast into the shadow map with `shadowCasters`, in one run).
    void GatherBatched(BatchSet& set, const Vector3& eye, bool shadowCasters = false);
    // Draws the runs the last GatherBatched of the set made for the camera.
    void DrawBatched(BatchSet& set);
    // Draws the nearest large still meshes of the pass into occlusion_ and marks the batched and
    // skinned draws hidden behind them.
    void CullOccluded(const CameraPass& pass);
    // Draws the picture of CullOccluded's chosen occluders (occluders_) and notes what it was
    // drawn from.
    void DrawOccluders(const CameraPass& pass);
    // Draws the batch's casters into the shadow map, the faces turned to `eye`.
    void DrawBatchedDepth(BatchSet& set, const Vector3& eye);
    // Draws the pass's opaque meshes from the sun into the shadow map; false when there is no
    // map this pass (no sun, or the map cannot be made).
    bool DrawShadowMap(const CameraPass& pass);
    // Whether a world sphere reaches into the shadow map's box (the sun's view of the last
    // DrawShadowMap).
    bool CastsShadow(const Vector3& center, float radius) const;
    // Draws `draws` instanced, their instances at `firstUploaded` on in `instances`.
    void DrawMeshRuns(const std::vector<MeshDraw>& draws, uint32_t firstUploaded, bool transparent,
                      GLuint instances);
    void DrawSky(const CameraPass& pass, bool clearsDepth);
    // Fills and uploads the pass's effects (blobs, decals, lines, particles) and picks their program.
    void GatherEffects(const CameraPass& pass, bool worldPass);
    void DrawEffects(bool onSurface);
    void DrawUi(const UiDrawList& ui, int width, int height);
    // Puts the command's picture into the UI atlas (writing it when new or changed) and maps its
    // vertices' texture coordinates there; false when it keeps a texture of its own.
    bool PlaceInUiAtlas(const UiDrawList& ui, const UiDrawCommand& cmd, const std::shared_ptr<const Image>& image);
    void ReadBack(int width, int height);
    GLuint TextureOf(const std::shared_ptr<const Image>& image, bool mipmaps);

    std::unique_ptr<SdlWindow> window_;
    std::map<uint32_t, MeshProgram> meshPrograms_;        // by features and fog mode
    std::unique_ptr<GlShaderProgram> effectPrograms_[4];  // by fog mode
    std::unique_ptr<GlShaderProgram> skyProgram_, uiProgram_, uiCircleProgram_;
    GlShaderProgram* effectProgram_ = nullptr;  // the variant of the current pass
    const CameraPass* pass_ = nullptr;          // the pass being drawn
    uint64_t passSerial_ = 0;
    PassLights lights_;
    GlMeshCache meshCache_;
    GlTextureCache textureCache_;
    std::shared_ptr<const Image> white_, dot_;
    GLuint whiteTexture_ = 0;
    GLuint instanceBuffer_ = 0;
    GLuint skyArray_ = 0, skyVertices_ = 0, skyIndices_ = 0;
    GLsizei skyIndexCount_ = 0;
    GLuint effectArray_ = 0, effectVertices_ = 0, effectIndices_ = 0;
    GLuint uiArray_ = 0, uiVertices_ = 0, uiIndices_ = 0;
    // The UI's draws: runs of commands that share a texture, clip and round cut.
    struct UiDraw {
        const UiDrawCommand* command = nullptr;  // the first of the run
        GLuint texture = 0;
        uint32_t firstIndex = 0, count = 0;
    };
    UiTextureAtlas uiAtlas_;
    GLuint uiAtlasTexture_ = 0;
    std::vector<UiVertex> uiVertexCopy_;
    std::vector<uint8_t> uiMapped_, uiBordered_;
    std::vector<UiDraw> uiDraws_;

    EffectBatch effects_;
    std::vector<MeshDraw> opaque_, transparent_;
    std::vector<Instance> instances_, uploaded_;
    std::vector<Run> runs_;
    BatchSet still_;
    BatchSet moving_{StaticMeshBatch(0, kMovingForgetFrames)};
    std::vector<Surface> surfaces_;  // of the current pass
    std::vector<SkinnedDraw> skinned_;
    std::vector<Instance> skinnedInstances_;
    std::vector<SkinnedDraw> mergedSkinned_;
    std::vector<Instance> mergedInstances_;
    std::vector<Handle<SkinnedMeshRenderer>> mergedParts_;
    std::vector<SkinPart> skinParts_;
    std::vector<size_t> skinGroup_;
    std::vector<bool> skinTaken_;
    SkinPartsCache skinPartsCache_;
    std::vector<Matrix4x4> palette_;
    std::vector<float> bonePalette_;
    std::vector<uint32_t> batchIndices_;
    OcclusionBuffer occlusion_;
    std::vector<uint32_t> occluders_, occluderIndices_;
    // What the picture in occlusion_ was drawn from: while the camera, the still batch and the
    // chosen occluders stay the same, it is kept rather than drawn again.
    struct OccluderSource {
        const StaticMeshBatch::Entry* entry;
        bool doubleSided;
        bool operator==(const OccluderSource&) const = default;
    };
    std::vector<OccluderSource> occluderSources_, drawnOccluderSources_;
    Matrix4x4 drawnOcclusionView_;
    Vector3 drawnOcclusionEye_;
    int drawnOcclusionWidth_ = 0, drawnOcclusionHeight_ = 0;
    float drawnOcclusionNear_ = 0;
    uint64_t drawnOcclusionRevision_ = 0;
    bool occlusionDrawn_ = false;
    // The sun's shadow map: a depth texture and its framebuffer, and the pass state.
    GLuint shadowFramebuffer_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 0;
    Matrix4x4 shadowMatrix_;           // world to the map's texture space
    Matrix4x4 shadowView_;             // world to the sun's view, whose box the map covers
    float shadowRadius_ = 0;           // the box: +-radius across, 0..6 radius along the sun
    std::vector<MeshDraw> shadowOpaque_;  // the instanced casters in the box
    std::vector<Instance> shadowInstances_;
    GLuint shadowInstanceBuffer_ = 0;
    Matrix4x4 viewProjection_;         // of what is being drawn: the camera, or the sun
    uint32_t passFeatures_ = 0;        // added to every mesh variant of the pass
    bool shadowFailed_ = false;
    int64_t frame_ = 0;

    CapturedFrame capture_;
    bool captureRequested_ = false;
    bool occlusionCulling_ = true;
    bool errorReported_ = false;
    GlFrameStats stats_;
    // Set after the last frame was presented; the next frame waits on it, so the driver never
    // queues more than one frame ahead of the one being drawn (drivers that do not wait for the
    // display would otherwise queue work and memory without bound).
    GLsync lastFrameDone_ = nullptr;
    bool presentPending_ = false;  // a drawn frame waits to be shown
    // Shows the frame drawn last, if it waits; at most one shown frame stays in flight.
    void PresentLastFrame();
};
