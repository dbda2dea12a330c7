// GlRenderer: drawing the planned frame with OpenGL 3.3 core (GLES 3.0 subset).
#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <tuple>

#include <stb_image_write.h>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/gl_shader_sources.h"
#include "platform/render/screen_rect.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace {

constexpr int kMaxDirectionalLights = 4;
constexpr int kMaxPointLights = 8;
constexpr int64_t kReleaseEveryFrames = 600;
// The longest a frame waits for the one before it to finish on the GPU.
constexpr GLuint64 kFrameWaitNanoseconds = 1'000'000'000;

std::shared_ptr<const Image> SolidImage(const char* name, int size, bool roundDot) {
    auto img = std::make_shared<Image>();
    img->name = name;
    img->width = img->height = size;
    img->rgba.resize(static_cast<size_t>(size * size * 4), 255);
    if (roundDot) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
                const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
                const float edge = Mathf::Clamp01(1 - std::sqrt(dx * dx + dy * dy));
                img->rgba[static_cast<size_t>((y * size + x) * 4 + 3)] =
                    static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(edge * 2.5f) * 255));
            }
    }
    return img;
}

void Uniform3(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }
void Uniform3(GLint location, const Vector3& v) { glUniform3f(location, v.x, v.y, v.z); }

// The fog formula is chosen when a program is built (FOG_MODE), since the software renderer
// runs both sides of a branch on a uniform.
int FogModeOf(const FogSettings& fog) {
    if (!fog.enabled) return 0;
    switch (fog.mode) {
        case FogMode::Linear:
            return 1;
        case FogMode::Exponential:
            return 2;
        case FogMode::ExponentialSquared:
            return 3;
    }
    return 0;
}

// The instance layout: four float columns of the model matrix, then the colour as four bytes.
void PointInstanceAttributes(GLintptr offset, GLsizei stride) {
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(GlMeshCache::kInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset + static_cast<GLintptr>(c * 4 * sizeof(float))));
    glVertexAttribPointer(GlMeshCache::kInstanceAttribute + 4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offset + static_cast<GLintptr>(16 * sizeof(float))));
}

struct Attribute {
    GLint size;
    GLenum type;  // GL_FLOAT, or GL_UNSIGNED_BYTE read as 0..1
    size_t offset;
};

// A vertex array over fresh vertex and index buffers refilled every frame; attribute i of the
// list is location i.
void MakeStreamArray(GLuint& array, GLuint& vertices, GLuint& indices, GLsizei stride,
                     std::initializer_list<Attribute> attributes) {
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    GLuint location = 0;
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, a.size, a.type, a.type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE, stride,
                              reinterpret_cast<const void*>(a.offset));
        ++location;
    }
}

// The static batch is handed to the driver in pieces of about this many triangles, each
// followed by a flush: the software renderer rasterizes what it was given on its worker threads
// while the main thread shades and bins the next piece (it would otherwise rasterize the whole
// frame only after binning all of it). Near objects come first, so the early pieces carry most
// of the pixels. On a GPU a flush only submits the commands early.
constexpr uint32_t kFlushTriangles = 8192;

// Opaque meshes of at most this many vertices that move are moved into world space on the CPU
// each frame and drawn with the still ones' programs, a few draws in all: the software renderer
// pays more for each instance of an instanced draw than for transforming such a mesh.
constexpr size_t kMovingBatchVertices = 1024;

// Round primitives small on screen are drawn with fewer triangles (the software renderer pays
// about 0.1 microseconds per triangle on its one geometry thread).
int DetailFor(float pixelRadius) {
    if (pixelRadius >= 100) return 0;
    if (pixelRadius >= 40) return 1;
    return pixelRadius >= 16 ? 2 : 3;
}

// A pass with at least this many batched draws is culled against its nearest still meshes:
// the largest on screen (a bounding radius of at least kOccluderPixels), near to far, up to
// about kOccluderTriangles of their faces drawn into the occlusion buffer (a primitive counts
// as 8). Drawing them costs the CPU less than the software renderer's vertex work it saves.
constexpr size_t kOcclusionDraws = 64;
constexpr float kOccluderPixels = 12;
constexpr size_t kOccluderTriangles = 4096;
constexpr size_t kPrimitiveOccluderFaces = 8;
// Meshes other than the built-in primitives occlude with their own faces up to this many.
constexpr size_t kOccluderMeshTriangles = 256;

bool SameMaterial(const auto& a, const auto& b) {
    return a.texture == b.texture && a.lit == b.lit && a.doubleSided == b.doubleSided && a.surface == b.surface;
}
bool SameBatch(const auto& a, const auto& b) { return a.mesh == b.mesh && SameMaterial(a, b); }

}  // namespace

Color32 CapturedFrame::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

GlRenderer::GlRenderer(std::unique_ptr<SdlWindow> window)
    : window_(std::move(window)),
      white_(SolidImage("white", 1, false)),
      dot_(SolidImage("dot", 32, true)),
      effects_(white_, dot_) {}

std::unique_ptr<GlRenderer> GlRenderer::Create(std::unique_ptr<SdlWindow> window) {
    if (!window) {
        Log::Error("GlRenderer: no window");
        return nullptr;
    }
    std::unique_ptr<GlRenderer> r(new GlRenderer(std::move(window)));
    if (!r->Init()) return nullptr;
    return r;
}

bool GlRenderer::Init() {
    if (epoxy_gl_version() < 33) {
        Log::Error("GlRenderer: OpenGL 3.3 is needed, the context has " + std::to_string(epoxy_gl_version() / 10) +
                   "." + std::to_string(epoxy_gl_version() % 10));
        return false;
    }
    using namespace GlShaderSources;
    // The common variants are built now, so that a driver that cannot compile them fails here.
    for (uint32_t features : {0u, kTexturedMesh, kPointLitMesh, kTexturedMesh | kPointLitMesh})
        if (!MeshVariant(features, 0)) return false;
    skyProgram_ = GlShaderProgram::Build("sky", kSkyVertex, kSkyFragment);
    uiProgram_ = GlShaderProgram::Build("ui", kUiVertex, kUiFragment);
    uiCircleProgram_ = GlShaderProgram::Build("uiCircle", kUiVertex, kUiFragment, "#define CIRCLE\n");
    if (!skyProgram_ || !EffectVariant(0) || !uiProgram_ || !uiCircleProgram_) return false;
    for (GlShaderProgram* p : {uiProgram_.get(), uiCircleProgram_.get()}) {
        p->Use();
        glUniform1i(p->Uniform("uTexture"), 0);
    }
    whiteTexture_ = textureCache_.Get(white_, 0, false);
    glGenTextures(1, &uiAtlasTexture_);
    glBindTexture(GL_TEXTURE_2D, uiAtlasTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, UiTextureAtlas::kSize, UiTextureAtlas::kSize, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLint subpixelBits = 4;
    glGetIntegerv(GL_SUBPIXEL_BITS, &subpixelBits);
    occlusion_.SetSubpixelBits(subpixelBits);

    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &shadowInstanceBuffer_);
    glVertexAttrib4f(GlMeshCache::kColorAttribute, 1, 1, 1, 1);

    // The sky dome: a coarse sphere, positions only.
    const auto dome = MeshPrimitives::Get(PrimitiveType::Sphere, 1);
    glGenVertexArrays(1, &skyArray_);
    glBindVertexArray(skyArray_);
    glGenBuffers(1, &skyVertices_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome->vertices.size() * sizeof(Vector3)),
                 dome->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), reinterpret_cast<const void*>(0));
    glGenBuffers(1, &skyIndices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome->indices.size() * sizeof(uint32_t)),
                 dome->indices.data(), GL_STATIC_DRAW);
    skyIndexCount_ = static_cast<GLsizei>(dome->indices.size());

    static_assert(sizeof(EffectVertex) == 24, "EffectVertex is uploaded as it is");
    MakeStreamArray(effectArray_, effectVertices_, effectIndices_, sizeof(EffectVertex),
                    {{3, GL_FLOAT, 0}, {2, GL_FLOAT, 12}, {4, GL_UNSIGNED_BYTE, 20}});
    static_assert(sizeof(UiVertex) == 20, "UiVertex is uploaded as it is");
    MakeStreamArray(uiArray_, uiVertices_, uiIndices_, sizeof(UiVertex),
                    {{2, GL_FLOAT, 0}, {2, GL_FLOAT, 8}, {4, GL_UNSIGNED_BYTE, 16}});
    static_assert(sizeof(BatchVertex) == 36, "BatchVertex is uploaded as it is");
    for (BatchSet* set : {&still_, &moving_}) {
        MakeStreamArray(set->array, set->vertices, set->elements, sizeof(BatchVertex),
                        {{3, GL_FLOAT, 0}, {3, GL_FLOAT, 12}, {2, GL_FLOAT, 24}});
        glEnableVertexAttribArray(GlMeshCache::kInstanceAttribute + 4);
        glVertexAttribPointer(GlMeshCache::kInstanceAttribute + 4, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex),
                              reinterpret_cast<const void*>(32));
    }
    glBindVertexArray(0);

    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        Log::Error("GlRenderer: GL error " + std::to_string(error) + " while setting up");
        return false;
    }
    Log::Info(std::string("GlRenderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

GlRenderer::~GlRenderer() {
    if (lastFrameDone_) glDeleteSync(lastFrameDone_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &shadowInstanceBuffer_);
    glDeleteVertexArrays(1, &skyArray_);
    glDeleteBuffers(1, &skyVertices_);
    glDeleteBuffers(1, &skyIndices_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowTexture_);
    for (BatchSet* set : {&still_, &moving_}) {
        glDeleteVertexArrays(1, &set->array);
        glDeleteBuffers(1, &set->vertices);
        glDeleteBuffers(1, &set->elements);
    }
    glDeleteVertexArrays(1, &effectArray_);
    glDeleteBuffers(1, &effectVertices_);
    glDeleteBuffers(1, &effectIndices_);
    glDeleteTextures(1, &uiAtlasTexture_);
    glDeleteVertexArrays(1, &uiArray_);
    glDeleteBuffers(1, &uiVertices_);
    glDeleteBuffers(1, &uiIndices_);
}

bool GlRenderer::BeginFrame() {
    window_->RefreshScreenSize();
    return !window_->IsMinimized();
}

void GlRenderer::TargetSize(int& width, int& height) const {
    window_->DrawableSize(width, height);
    width = std::max(1, width);
    height = std::max(1, height);
}

GLuint GlRenderer::TextureOf(const std::shared_ptr<const Image>& image, bool mipmaps) {
    const GLuint t = textureCache_.Get(image, 0, mipmaps);
    return t ? t : whiteTexture_;
}

void GlRenderer::DrawFrame(World& /*world*/, const FramePlan& plan, const UiDrawList& ui) {
    PresentLastFrame();
    stats_ = {};
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, plan.width, plan.height);
    glDepthMask(GL_TRUE);
    const bool covered = !plan.passes.empty() && plan.passes[0].x == 0 && plan.passes[0].y == 0 &&
                         plan.passes[0].width == plan.width && plan.passes[0].height == plan.height &&
                         (plan.passes[0].clearFlags == CameraClearFlags::Skybox ||
                          plan.passes[0].clearFlags == CameraClearFlags::SolidColor);
    if (!covered) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0);
    for (const CameraPass& pass : plan.passes) DrawPass(pass, plan);
    glDisable(GL_SCISSOR_TEST);
    DrawUi(ui, plan.width, plan.height);

    if (captureRequested_) {
        captureRequested_ = false;
        ReadBack(plan.width, plan.height);
    }
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !errorReported_) {
        errorReported_ = true;
        Log::Error("GlRenderer: GL error " + std::to_string(error) + " in frame " + std::to_string(plan.frame));
    }
    // The frame is handed to the driver now and shown when the next one is drawn: the game's
    // work for the next frame runs while this one is drawn (the software driver draws on its
    // own threads, and the present waits for it to finish).
    glFlush();
    presentPending_ = true;
    if (plan.frame % kReleaseEveryFrames == kReleaseEveryFrames - 1) {
        skinPartsCache_.ReleaseUnusedSince(plan.frame - kReleaseEveryFrames);
        meshCache_.ReleaseUnused();
        textureCache_.ReleaseUnused();
    }
}

void GlRenderer::PresentLastFrame() {
    if (!presentPending_) return;
    presentPending_ = false;
    window_->Present();
    if (lastFrameDone_) {
        glClientWaitSync(lastFrameDone_, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNanoseconds);
        glDeleteSync(lastFrameDone_);
    }
    lastFrameDone_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlRenderer::DrawPass(const CameraPass& pass, const FramePlan& plan) {
    if (pass.width <= 0 || pass.height <= 0) return;
    pass_ = &pass;
    frame_ = plan.frame;
    const bool worldPass =
        pass.clearFlags == CameraClearFlags::Skybox || pass.clearFlags == CameraClearFlags::SolidColor;
    const bool mapped = Settings().shadows == ShadowMode::Map && worldPass;
    // Without the sun's map the sky is drawn (or the pass cleared) before the CPU work of the
    // pass, and handed over at once: a software renderer's threads fill it while the meshes are
    // gathered, culled and placed. The sky lies on the far plane, so the meshes cover it exactly
    // as if it came after them; as it covers every pixel of the pass once, it writes the far
    // plane's depth as it goes, which clears the depth in the same pixels' work.
    // A pass that clears only the depth over the ones before it (the first-person weapon's)
    // clears it only under what it draws, once that is known, unless a later pass draws on
    // the depth it leaves.
    const bool depthUnderDraws = pass.clearFlags == CameraClearFlags::Depth && !LaterPassKeepsDepth(pass, plan);
    const bool clearFirst = !mapped && !depthUnderDraws;
    if (clearFirst) {
        glViewport(pass.x, pass.y, pass.width, pass.height);
        glEnable(GL_SCISSOR_TEST);
        glScissor(pass.x, pass.y, pass.width, pass.height);
        if (pass.clearFlags == CameraClearFlags::Skybox) {
            DrawSky(pass, true);
            glFlush();
        } else {
            ClearPass(pass);
        }
    }
    CollectMeshes(pass);
    if (!uploaded_.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uploaded_.size() * sizeof(Instance)), uploaded_.data(),
                     GL_STREAM_DRAW);
    }
    GatherLights(pass, plan);
    PrepareBatched(still_, plan.frame);
    PrepareBatched(moving_, plan.frame);
    CullOccluded(pass);
    // The map first, so that the pass's clear does not make a scene of its own before it.
    passFeatures_ = 0;
    if (mapped && DrawShadowMap(pass)) passFeatures_ = kShadowedMesh;
    glViewport(pass.x, pass.y, pass.width, pass.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(pass.x, pass.y, pass.width, pass.height);
    if (!clearFirst && !depthUnderDraws) ClearPass(pass);
    viewProjection_ = pass.viewProjection;
    ++passSerial_;
    // The pass's work on the CPU comes before its first draw that samples the map: a software
    // renderer waits there until its threads have drawn the map.
    GatherBatched(still_, pass.position);
    GatherBatched(moving_, pass.position);
    GatherEffects(pass, worldPass);
    if (depthUnderDraws) ClearDepthUnderDraws(pass);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawBatched(still_);
    DrawBatched(moving_);
    DrawMeshRuns(opaque_, 0, false, instanceBuffer_);
    DrawSkinned(static_cast<uint32_t>(opaque_.size() + transparent_.size()));
    if (!clearFirst && pass.clearFlags == CameraClearFlags::Skybox) DrawSky(pass, false);

    passFeatures_ = 0;
    if (!effects_.Indices().empty()) {
        effectProgram_->Use();
        SetFrameUniforms(*effectProgram_, pass);
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawEffects(true);
    if (!transparent_.empty()) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        DrawMeshRuns(transparent_, static_cast<uint32_t>(opaque_.size()), true, instanceBuffer_);
    }
    DrawEffects(false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

void GlRenderer::GatherEffects(const CameraPass& pass, bool worldPass) {
    effects_.Clear();
    // Blobs only on passes that draw the world, not on overlays (the weapon camera's arms).
    if (Settings().shadows == ShadowMode::Blob && worldPass)
        for (const SkinnedDraw& d : skinned_)
            if (d.renderer.Get()) {
                // Under the character's feet, as wide as it is.
                const Bounds& b = d.bounds;
                const float radius = std::max(b.extents.x, b.extents.z) * 2.0f;
                effects_.AddBlob({b.center.x, b.Min().y + 0.02f, b.center.z}, radius, 0.55f);
            }
    for (auto& h : pass.decals)
        if (const Decal* d = h.Get()) effects_.AddDecal(*d);
    for (auto& h : pass.lines)
        if (const LineRenderer* l = h.Get()) effects_.AddLine(*l, pass);
    for (auto& h : pass.particles)
        if (const ParticleSystem* p = h.Get()) effects_.AddParticles(*p, pass);
    if (!effects_.Indices().empty()) {
        glBindVertexArray(effectArray_);
        glBindBuffer(GL_ARRAY_BUFFER, effectVertices_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effects_.Vertices().size() * sizeof(EffectVertex)),
                     effects_.Vertices().data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(effects_.Indices().size() * sizeof(uint32_t)),
                     effects_.Indices().data(), GL_STREAM_DRAW);
        effectProgram_ = EffectVariant(FogModeOf(Settings().fog));
        if (!effectProgram_) effectProgram_ = EffectVariant(0);
    }
}

void GlRenderer::ClearPass(const CameraPass& pass) {
    glDepthMask(GL_TRUE);
    switch (pass.clearFlags) {
        case CameraClearFlags::SolidColor:
            glClearColor(pass.backgroundColor.r, pass.backgroundColor.g, pass.backgroundColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
    }
}

bool GlRenderer::LaterPassKeepsDepth(const CameraPass& pass, const FramePlan& plan) {
    bool later = false;
    for (const CameraPass& p : plan.passes) {
        if (later && p.clearFlags == CameraClearFlags::Nothing) return true;
        if (&p == &pass) later = true;
    }
    return false;
}

void GlRenderer::ClearDepthUnderDraws(const CameraPass& pass) {
    // The pass tests its pixels against the depth only where it draws: its meshes' world boxes
    // (a skinned one's follows its bones; the arms' reach behind the eye, so the boxes are cut
    // at the near plane) and its effects' vertices. Elsewhere the depth of the passes before it
    // stays.
    // The cut lies before the near plane (clip w is the distance in front of the eye under a
    // perspective, 1 under an orthographic projection, which then cuts nothing).
    const float nearestW = std::max(1e-4f, std::min(0.5f * pass.nearClip, 0.5f));
    ScreenRect covered(pass.viewProjection, nearestW, pass.x, pass.y, pass.width, pass.height);
    for (const VisibleMesh& v : pass.meshes) {
        if (const MeshRenderer* r = v.renderer.Get()) covered.AddBox(r->WorldBounds());
        if (!covered.Bounded()) break;
    }
    for (const EffectVertex& v : effects_.Vertices()) {
        if (!covered.Bounded()) break;
        covered.AddPoint(v.position);
    }
    const PixelRect r = covered.Rect();
    if (r.Empty()) return;
    glScissor(r.x, r.y, r.width, r.height);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glScissor(pass.x, pass.y, pass.width, pass.height);
}

void GlRenderer::DrawSky(const CameraPass& pass, bool clearsDepth) {
    const SkySettings& sky = Settings().sky;
    skyProgram_->Use();
    glUniformMatrix4fv(skyProgram_->Uniform("uViewProjection"), 1, GL_FALSE, pass.viewProjection.m);
    Uniform3(skyProgram_->Uniform("uCameraPosition"), pass.position);
    Uniform3(skyProgram_->Uniform("uSkyTop"), sky.top);
    Uniform3(skyProgram_->Uniform("uSkyHorizon"), sky.horizon);
    Uniform3(skyProgram_->Uniform("uSkyBottom"), sky.bottom);
    // Drawn first, the dome writes the far plane's depth over whatever was there; drawn last,
    // only where no surface was drawn: the depth buffer still holds the far plane there.
    glDepthFunc(clearsDepth ? GL_ALWAYS : GL_LEQUAL);
    glDepthMask(clearsDepth ? GL_TRUE : GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyArray_);
    glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_INT, nullptr);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

GlRenderer::MeshProgram* GlRenderer::MeshVariant(uint32_t features, int fogMode) {
    const uint32_t key = features | static_cast<uint32_t>(fogMode) << 16;
    auto [it, fresh] = meshPrograms_.try_emplace(key);
    MeshProgram& variant = it->second;
    if (fresh) {
        std::string prelude = "#define FOG_MODE " + std::to_string(fogMode) + "\n";
        if (features & kTexturedMesh) prelude += "#define TEXTURED\n";
        if (features & kPointLitMesh) prelude += "#define POINT_LIGHTS\n";
        if (features & kSkinnedMesh) prelude += "#define SKINNED\n";
        if (features & kCutoutMesh) prelude += "#define ALPHA_CUTOUT\n";
        if (features & kWorldUvMesh) prelude += "#define WORLD_UV\n";
        if (features & kWorldSpaceMesh) prelude += "#define WORLD_SPACE\n";
        if (features & kDepthMesh) prelude += "#define DEPTH_ONLY\n";
        if (features & kShadowedMesh) prelude += "#define SHADOWED\n";
        if (features & kTwoBoneMesh) prelude += "#define TWO_BONES\n";
        prelude += features & kFlatFacesMesh ? "#define FACE flat\n" : "#define FACE\n";
        prelude += GlShaderSources::kFogFunction;
        variant.program = GlShaderProgram::Build("mesh" + std::to_string(key), GlShaderSources::kMeshVertex,
                                                 GlShaderSources::kMeshFragment, prelude);
        if (variant.program) {
            variant.program->Use();
            glUniform1i(variant.program->Uniform("uTexture"), 0);
            if (features & kShadowedMesh) glUniform1i(variant.program->Uniform("uShadowMap"), 1);
        }
    }
    return variant.program ? &variant : nullptr;
}

GlShaderProgram* GlRenderer::EffectVariant(int fogMode) {
    std::unique_ptr<GlShaderProgram>& program = effectPrograms_[fogMode & 3];
    if (!program) {
        program = GlShaderProgram::Build(
            "effect" + std::to_string(fogMode), GlShaderSources::kEffectVertex, GlShaderSources::kEffectFragment,
            "#define FOG_MODE " + std::to_string(fogMode) + "\n" + GlShaderSources::kFogFunction);
        if (program) {
            program->Use();
            glUniform1i(program->Uniform("uTexture"), 0);
        }
    }
    return program.get();
}

void GlRenderer::SetFrameUniforms(GlShaderProgram& program, const CameraPass& pass) {
    const FogSettings& fog = Settings().fog;
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection_.m);
    Uniform3(program.Uniform("uCameraPosition"), pass.position);
    // Linear fog as visibility = clamp(distance * x + y); a zero-width band is a step at `end`.
    const float width = fog.end - fog.start;
    const float x = width > 0 ? -1 / width : -1e6f, y = width > 0 ? fog.end / width : fog.end * 1e6f;
    glUniform4f(program.Uniform("uFog"), x, y, fog.density, 0);
    Uniform3(program.Uniform("uFogColor"), fog.color);
}

void GlRenderer::GatherLights(const CameraPass& pass, const FramePlan& plan) {
    PassLights& out = lights_;
    out.directional = 0;
    struct Candidate {
        const Light* light;
        float score;
    };
    std::vector<Candidate> candidates;
    for (auto& h : plan.lights) {
        const Light* l = h.Get();
        if (!l) continue;
        const Color c = l->Radiance();
        if (l->type == LightType::Directional) {
            if (out.directional == kMaxDirectionalLights) continue;
            const Vector3 d = l->GetTransform()->Forward();
            const int i = out.directional++;
            std::memcpy(out.directions + i * 3, &d, sizeof(float) * 3);
            out.colors[i * 3] = c.r;
            out.colors[i * 3 + 1] = c.g;
            out.colors[i * 3 + 2] = c.b;
        } else if (l->range > 0) {
            const float gap = Vector3::Distance(l->GetTransform()->Position(), pass.position) - l->range;
            if (gap < pass.farClip) candidates.push_back({l, gap});
        }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
    out.points = std::min(static_cast<int>(candidates.size()), kMaxPointLights);
    for (int i = 0; i < out.points; ++i) {
        const Light* l = candidates[static_cast<size_t>(i)].light;
        const Vector3 p = l->GetTransform()->Position();
        const Color c = l->Radiance();
        const float position[4] = {p.x, p.y, p.z, l->range};
        std::memcpy(out.pointPositions + i * 4, position, sizeof(position));
        out.pointColors[i * 3] = c.r;
        out.pointColors[i * 3 + 1] = c.g;
        out.pointColors[i * 3 + 2] = c.b;
    }
}

void GlRenderer::SetLightUniforms(GlShaderProgram& program) {
    const PassLights& l = lights_;
    Uniform3(program.Uniform("uAmbient"), Settings().Ambient());
    glUniform1i(program.Uniform("uDirectionalCount"), l.directional);
    if (l.directional > 0) {
        glUniform3fv(program.Uniform("uLightDirection[0]"), l.directional, l.directions);
        glUniform3fv(program.Uniform("uLightColor[0]"), l.directional, l.colors);
    }
    glUniform1i(program.Uniform("uPointCount"), l.points);
    if (l.points > 0) {
        glUniform4fv(program.Uniform("uPointLight[0]"), l.points, l.pointPositions);
        glUniform3fv(program.Uniform("uPointColor[0]"), l.points, l.pointColors);
    }
}

void GlRenderer::CollectMeshes(const CameraPass& pass) {
    opaque_.clear();
    transparent_.clear();
    instances_.clear();
    still_.draws.clear();
    moving_.draws.clear();
    surfaces_.clear();
    skinned_.clear();
    skinnedInstances_.clear();
    for (const VisibleMesh& v : pass.meshes) {
        const MeshRenderer* r = v.renderer.Get();
        if (!r) continue;
        PrimitiveType primitive;
        const bool isPrimitive = r->IsPrimitive(primitive);
        const std::shared_ptr<const MeshData>& data =
            isPrimitive ? MeshPrimitives::Get(primitive, DetailFor(v.pixelRadius)) : r->SharedMesh();
        const GlMesh* mesh = meshCache_.Get(data);
        if (!mesh) continue;
        Instance inst;
        std::memcpy(inst.model, r->GetTransform()->LocalToWorldMatrix().m, sizeof(inst.model));
        // The bottom row (always 0, 0, 0, 1) carries the inverse squared axis scales instead.
        for (int c = 0; c < 3; ++c) {
            const float* axis = inst.model + c * 4;
            const float scale2 = axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2];
            inst.model[c * 4 + 3] = scale2 > 1e-12f ? 1 / scale2 : 0;
        }
        const Color32 c = Color32::FromColor(r->GetColor());
        inst.color[0] = c.r;
        inst.color[1] = c.g;
        inst.color[2] = c.b;
        inst.color[3] = c.a;
        const GLuint texture = TextureOf(r->Texture(), true);
        const uint16_t surface = SurfaceOf(r->material);
        if (r->IsSkinned()) {
            // Skinned vertices come out in world space: the instance only carries the colour.
            const Matrix4x4 identity;
            std::memcpy(inst.model, identity.m, sizeof(inst.model));
            inst.model[3] = inst.model[7] = inst.model[11] = 1;  // unit inverse squared scales
            skinned_.push_back(
                {Handle<SkinnedMeshRenderer>(static_cast<SkinnedMeshRenderer*>(const_cast<MeshRenderer*>(r))), mesh,
                 texture, r->material.lit, r->material.doubleSided, surface});
            skinnedInstances_.push_back(inst);
            continue;
        }
        if (!r->material.transparent) {
            const ObjectId id = r->Id();
            const uint64_t key = static_cast<uint64_t>(id.generation) << 32 | id.index;
            BatchSet* set = &still_;
            const StaticMeshBatch::Entry* e = still_.batch.Offer(key, inst.model, inst.color, data, frame_);
            if (!e && data->vertices.size() <= kMovingBatchVertices) {
                set = &moving_;
                e = moving_.batch.Offer(key, inst.model, inst.color, data, frame_);
            }
            if (e) {
                set->draws.push_back({e, texture, r->material.lit, r->material.doubleSided, v.distance, surface,
                                      v.center, v.radius, v.pixelRadius,
                                      static_cast<int8_t>(isPrimitive ? static_cast<int>(primitive) : -1)});
                continue;
            }
        }
        const MeshDraw d{mesh,
                         texture,
                         r->material.lit,
                         r->material.doubleSided,
                         v.distance,
                         static_cast<uint32_t>(instances_.size()),
                         surface,
                         v.center,
                         v.radius};
        instances_.push_back(inst);
        (r->material.transparent ? transparent_ : opaque_).push_back(d);
    }
    MergeSkinParts();
    PrepareSkinned();
    // Batches together, near to far inside a batch (early depth rejection).
    std::sort(opaque_.begin(), opaque_.end(), [](const MeshDraw& a, const MeshDraw& b) {
        return std::tie(a.mesh, a.texture, a.lit, a.doubleSided, a.surface, a.distance) <
               std::tie(b.mesh, b.texture, b.lit, b.doubleSided, b.surface, b.distance);
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
    uploaded_.clear();
    for (const MeshDraw& d : opaque_) uploaded_.push_back(instances_[d.instance]);
    for (const MeshDraw& d : transparent_) uploaded_.push_back(instances_[d.instance]);
    uploaded_.insert(uploaded_.end(), skinnedInstances_.begin(), skinnedInstances_.end());
    stats_.meshInstances += static_cast<int>(uploaded_.size());
}

namespace {
bool SameSkin(const SkinnedMeshRenderer& a, const SkinnedMeshRenderer& b) {
    const auto &ia = a.InverseBindMatrices(), &ib = b.InverseBindMatrices();
    return a.Bones() == b.Bones() && ia.size() == ib.size() &&
           std::memcmp(ia.data(), ib.data(), ia.size() * sizeof(Matrix4x4)) == 0;
}
}  // namespace

void GlRenderer::MergeSkinParts() {
    if (skinned_.size() < 2) return;
    mergedSkinned_.clear();
    mergedInstances_.clear();
    mergedParts_.clear();
    skinTaken_.assign(skinned_.size(), false);
    // Plain colours only: a texture or a cut-out stays a draw of its own.
    auto plain = [this](const SkinnedDraw& d) {
        const SkinnedMeshRenderer* r = d.renderer.Get();
        return r && d.texture == whiteTexture_ && surfaces_[d.surface].alphaCutoff <= 0 && r->SharedMesh() &&
               r->SharedMesh()->Skinned();
    };
    for (size_t i = 0; i < skinned_.size(); ++i) {
        if (skinTaken_[i]) continue;
        const SkinnedDraw& d = skinned_[i];
        skinGroup_.assign(1, i);
        if (plain(d))
            for (size_t j = i + 1; j < skinned_.size(); ++j)
                if (!skinTaken_[j] && plain(skinned_[j]) && SameMaterial(skinned_[j], d) &&
                    SameSkin(*d.renderer.Get(), *skinned_[j].renderer.Get())) {
                    skinGroup_.push_back(j);
                    skinTaken_[j] = true;
                }
        std::shared_ptr<const MeshData> merged;
        if (skinGroup_.size() > 1) {
            skinParts_.clear();
            for (size_t k : skinGroup_) {
                const uint8_t* c = skinnedInstances_[k].color;
                skinParts_.push_back({skinned_[k].renderer->SharedMesh(), {c[0], c[1], c[2], c[3]}});
            }
            merged = skinPartsCache_.Get(skinParts_, frame_);
        }
        const GlMesh* mesh = merged ? meshCache_.Get(merged) : nullptr;
        if (!mesh) {
            for (size_t k : skinGroup_) {
                mergedSkinned_.push_back(skinned_[k]);
                mergedInstances_.push_back(skinnedInstances_[k]);
            }
            continue;
        }
        SkinnedDraw m = d;
        m.mesh = mesh;
        m.firstPart = static_cast<uint32_t>(mergedParts_.size());
        m.partCount = static_cast<uint32_t>(skinGroup_.size());
        for (size_t k : skinGroup_) mergedParts_.push_back(skinned_[k].renderer);
        Instance inst = skinnedInstances_[i];
        std::memset(inst.color, 255, sizeof(inst.color));  // the colours are in the vertices
        mergedSkinned_.push_back(m);
        mergedInstances_.push_back(inst);
    }
    skinned_.swap(mergedSkinned_);
    skinnedInstances_.swap(mergedInstances_);
}

void GlRenderer::PrepareSkinned() {
    bonePalette_.clear();
    for (SkinnedDraw& d : skinned_) {
        d.paletteStart = static_cast<uint32_t>(bonePalette_.size());
        d.paletteBones = 0;
        d.occluded = false;
        const SkinnedMeshRenderer* r = d.renderer.Get();
        if (!r) continue;
        d.bounds = SkinnedBounds(d);
        r->SkinMatrices(palette_);
        d.paletteBones = static_cast<uint32_t>(palette_.size());
        // The top three rows of each bone's matrix.
        for (const Matrix4x4& m : palette_)
            for (int row = 0; row < 3; ++row)
                for (int c = 0; c < 4; ++c) bonePalette_.push_back(m(row, c));
    }
}

Bounds GlRenderer::SkinnedBounds(const SkinnedDraw& d) const {
    const SkinnedMeshRenderer* first = d.renderer.Get();
    Bounds out = first ? first->WorldBounds() : Bounds{};
    for (uint32_t k = 1; k < d.partCount; ++k)
        if (const SkinnedMeshRenderer* r = mergedParts_[d.firstPart + k].Get()) out.Encapsulate(r->WorldBounds());
    return out;
}

void GlRenderer::DrawMeshRuns(const std::vector<MeshDraw>& draws, uint32_t firstUploaded, bool transparent,
                              GLuint instances) {
    // Runs of draws that share a batch. Opaque batches start with the one nearest the camera
    // (draws inside a batch are near to far already), so later pixels fail the depth test early;
    // transparent draws keep their far-to-near order.
    runs_.clear();
    for (size_t i = 0; i < draws.size();) {
        size_t j = i + 1;
        float nearest = draws[i].distance;
        while (j < draws.size() && SameBatch(draws[j], draws[i])) nearest = std::min(nearest, draws[j++].distance);
        runs_.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(j - i), nearest});
        i = j;
    }
    if (!transparent)
        std::stable_sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
    for (const Run& run : runs_) {
        const MeshDraw& d = draws[run.first];
        UseMeshProgram(d.texture, d.lit, d.doubleSided, transparent, d.surface);
        glBindVertexArray(d.mesh->vertexArray);
        if (!d.mesh->colorBuffer) glVertexAttrib4f(GlMeshCache::kColorAttribute, 1, 1, 1, 1);
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        PointInstanceAttributes(static_cast<GLintptr>((firstUploaded + run.first) * sizeof(Instance)),
                                sizeof(Instance));
        glBindTexture(GL_TEXTURE_2D, d.texture);
        if (d.doubleSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        glDrawElementsInstanced(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(run.count));
        ++stats_.drawCalls;
        stats_.meshTriangles += static_cast<int64_t>(d.mesh->indexCount / 3) * run.count;
    }
}

uint16_t GlRenderer::SurfaceOf(const Material& m) {
    const Surface s{{m.tiling.x, m.tiling.y, m.offset.x, m.offset.y}, std::max(0.0f, m.alphaCutoff), m.worldMapping};
    for (size_t i = 0; i < surfaces_.size(); ++i)
        if (surfaces_[i] == s) return static_cast<uint16_t>(i);
    if (surfaces_.size() >= 0xffff) return 0;
    surfaces_.push_back(s);
    return static_cast<uint16_t>(surfaces_.size() - 1);
}

GlRenderer::MeshProgram& GlRenderer::UseMeshProgram(GLuint texture, bool lit, bool doubleSided, bool transparent,
                                                    uint16_t surfaceIndex, uint32_t extraFeatures,
                                                    bool receivesShadow) {
    const Surface& surface = surfaces_[surfaceIndex];
    const bool textured = texture != whiteTexture_;
    uint32_t features = (textured ? kTexturedMesh : 0u) | (lights_.points > 0 ? kPointLitMesh : 0u) |
                        (surface.alphaCutoff > 0 ? kCutoutMesh : 0u) |
                        (textured && surface.worldMapping ? kWorldUvMesh : 0u) | extraFeatures | passFeatures_;
    // Depth needs neither colour nor texture; only lit surfaces take the sun's shadow.
    if (features & kDepthMesh) features &= kDepthMesh | kSkinnedMesh | kTwoBoneMesh | kWorldSpaceMesh;
    if (!lit || !receivesShadow) features &= ~kShadowedMesh;
    MeshProgram* found = MeshVariant(features, FogModeOf(Settings().fog));
    if (!found) found = MeshVariant(features, 0);  // built at start, so never null
    MeshProgram& variant = *found;
    variant.program->Use();
    if (variant.passSerial != passSerial_) {
        variant.passSerial = passSerial_;
        SetFrameUniforms(*variant.program, *pass_);
        SetLightUniforms(*variant.program);
        if (features & kShadowedMesh)
            glUniformMatrix4fv(variant.program->Uniform("uShadowMatrix"), 1, GL_FALSE, shadowMatrix_.m);
    }
    auto set = [&variant](int& cached, int value, const char* name) {
        if (cached == value) return;
        cached = value;
        glUniform1i(variant.program->Uniform(name), value);
    };
    set(variant.lit, lit ? 1 : 0, "uLit");
    set(variant.twoSided, doubleSided ? 1 : 0, "uTwoSided");
    const float opaque = transparent ? 0.0f : 1.0f;
    if (variant.opaque != opaque) {
        variant.opaque = opaque;
        glUniform1f(variant.program->Uniform("uOpaque"), opaque);
    }
    if (!(variant.surface == surface)) {
        variant.surface = surface;
        glUniform4fv(variant.program->Uniform("uUvTransform"), 1, surface.uv);
        glUniform1f(variant.program->Uniform("uAlphaCutoff"), surface.alphaCutoff);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    if (doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    return variant;
}

void GlRenderer::DrawSkinned(uint32_t firstUploaded, bool shadowCasters) {
    for (size_t i = 0; i < skinned_.size(); ++i) {
        const SkinnedDraw& d = skinned_[i];
        const auto* r = d.renderer.Get();
        if (!r) continue;
        if (d.occluded && !shadowCasters) continue;
        bool inMap = true;  // reaches into the map's box (drawn into it, or shadowed from it)
        if (shadowCasters || (passFeatures_ & kShadowedMesh))
            inMap = CastsShadow(d.bounds.center, d.bounds.extents.Magnitude());
        if (shadowCasters) {
            if (!inMap) continue;
            stats_.shadowCasters += static_cast<int>(std::max<uint32_t>(1, d.partCount));
            stats_.shadowTriangles += d.mesh->indexCount / 3;
        }
        MeshProgram& variant = UseMeshProgram(d.texture, d.lit, d.doubleSided, false, d.surface,
                                              kSkinnedMesh | (d.mesh->twoBoneSkin ? kTwoBoneMesh : 0u) |
                                                  (d.mesh->flatFaces ? kFlatFacesMesh : 0u),
                                              inMap);
        if (d.paletteBones > 0)
            glUniform4fv(variant.program->Uniform("uBones[0]"), static_cast<GLsizei>(d.paletteBones * 3),
                         bonePalette_.data() + d.paletteStart);
        glBindVertexArray(d.mesh->vertexArray);
        if (!d.mesh->colorBuffer) glVertexAttrib4f(GlMeshCache::kColorAttribute, 1, 1, 1, 1);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        PointInstanceAttributes(static_cast<GLintptr>((firstUploaded + i) * sizeof(Instance)), sizeof(Instance));
        glDrawElementsInstanced(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr, 1);
        ++stats_.drawCalls;
        stats_.meshTriangles += d.mesh->indexCount / 3;
    }
}

void GlRenderer::PrepareBatched(BatchSet& set, int64_t frame) {
    if (set.draws.empty()) return;
    set.batch.Maintain(frame);
    const auto& vertices = set.batch.Vertices();
    glBindVertexArray(set.array);
    glBindBuffer(GL_ARRAY_BUFFER, set.vertices);
    if (vertices.size() > set.capacity || set.batch.FirstChanged() == 0) {
        set.capacity = std::max(vertices.size() + vertices.size() / 2, set.capacity);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(set.capacity * sizeof(BatchVertex)), nullptr,
                     GL_DYNAMIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(BatchVertex)),
                        vertices.data());
    } else if (set.batch.FirstChanged() < vertices.size()) {
        const size_t first = set.batch.FirstChanged();
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(BatchVertex)),
                        static_cast<GLsizeiptr>((vertices.size() - first) * sizeof(BatchVertex)),
                        vertices.data() + first);
    }
    set.batch.MarkUploaded();
    // Groups that share a material, near to far inside each group, except that meshes whose
    // bounds hold the eye (the ground, a room round it) come after the rest of their group:
    // what stands on or inside them is in front of them, so their hidden pixels fail the depth
    // test instead of being shaded and then drawn over.
    std::sort(set.draws.begin(), set.draws.end(), [](const BatchedDraw& a, const BatchedDraw& b) {
        const bool aRound = a.distance < a.radius, bRound = b.distance < b.radius;
        return std::tie(a.texture, a.lit, a.doubleSided, a.surface, aRound, a.distance) <
               std::tie(b.texture, b.lit, b.doubleSided, b.surface, bRound, b.distance);
    });
}

void GlRenderer::GatherBatched(BatchSet& set, const Vector3& eye, bool shadowCasters) {
    if (set.draws.empty()) return;
    batchIndices_.clear();
    set.runs.clear();
    set.indexStarts.clear();
    // Under the sun's map a lit material's draws are gathered in two runs: those reaching into the
    // map's box take the shadowed program, the rest the plain one, which lights them as the map
    // would (everything outside it is in the sun) without sampling it for their pixels.
    const bool split = !shadowCasters && (passFeatures_ & kShadowedMesh) != 0;
    for (size_t i = 0; i < set.draws.size();) {
        size_t end = i;
        // The map's depth program is the same for every material: its casters make one run.
        while (end < set.draws.size() && (shadowCasters || SameMaterial(set.draws[end], set.draws[i]))) ++end;
        const bool receives = split && set.draws[i].lit;
        for (int part = 0; part < (receives ? 2 : 1); ++part) {
            const bool outside = receives && part == 1;
            const uint32_t first = static_cast<uint32_t>(batchIndices_.size());
            for (size_t k = i; k < end; ++k) {
                const BatchedDraw& d = set.draws[k];
                if (!shadowCasters && d.occluded) continue;
                if ((shadowCasters || receives) && CastsShadow(d.center, d.radius) == outside) continue;
                const size_t before = batchIndices_.size();
                set.batch.AppendTriangles(*d.entry, eye, d.doubleSided, batchIndices_);
                if (shadowCasters) {
                    ++stats_.shadowCasters;
                    stats_.shadowTriangles += static_cast<int64_t>((batchIndices_.size() - before) / 3);
                } else {
                    stats_.meshTriangles += static_cast<int64_t>(set.batch.TriangleCount(*d.entry));
                }
            }
            set.runs.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(batchIndices_.size()) - first,
                                set.draws[i].distance, outside});
            set.indexStarts.push_back(first);
        }
        i = end;
    }
    glBindVertexArray(set.array);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchIndices_.size() * sizeof(uint32_t)),
                 batchIndices_.data(), GL_STREAM_DRAW);
}

void GlRenderer::DrawBatched(BatchSet& set) {
    if (set.draws.empty()) return;
    // The vertices are in world space already (the world-space variant ignores the matrix).
    uint32_t sinceFlush = 0;
    for (size_t r = 0; r < set.runs.size(); ++r) {
        const Run& run = set.runs[r];
        if (run.count == 0) continue;
        const BatchedDraw& d = set.draws[run.first];
        UseMeshProgram(d.texture, d.lit, d.doubleSided, false, d.surface, kWorldSpaceMesh, !run.unshadowed);
        glBindVertexArray(set.array);
        glVertexAttrib4f(GlMeshCache::kColorAttribute, 1, 1, 1, 1);  // colours are baked in
        for (uint32_t at = 0; at < run.count;) {
            if (sinceFlush >= kFlushTriangles * 3) {
                glFlush();
                sinceFlush = 0;
            }
            const uint32_t count = std::min(run.count - at, kFlushTriangles * 3 - sinceFlush);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<uintptr_t>(set.indexStarts[r] + at) *
                                                         sizeof(uint32_t)));
            ++stats_.drawCalls;
            at += count;
            sinceFlush += count;
        }
    }
    for (const BatchedDraw& d : set.draws) stats_.meshInstances += d.occluded ? 0 : 1;
}

void GlRenderer::CullOccluded(const CameraPass& pass) {
    if (!occlusionCulling_ || still_.draws.size() + moving_.draws.size() < kOcclusionDraws) return;
    occluders_.clear();
    for (uint32_t i = 0; i < still_.draws.size(); ++i) {
        const BatchedDraw& d = still_.draws[i];
        if (d.pixelRadius >= kOccluderPixels && surfaces_[d.surface].alphaCutoff <= 0) occluders_.push_back(i);
    }
    if (occluders_.empty()) return;
    std::sort(occluders_.begin(), occluders_.end(),
              [this](uint32_t a, uint32_t b) { return still_.draws[a].distance < still_.draws[b].distance; });
    occluderSources_.clear();
    for (uint32_t i : occluders_) occluderSources_.push_back({still_.draws[i].entry, still_.draws[i].doubleSided});
    // The same camera over the same still geometry draws the same picture.
    const bool same = occlusionDrawn_ && drawnOcclusionRevision_ == still_.batch.Revision() &&
                      drawnOcclusionWidth_ == pass.width && drawnOcclusionHeight_ == pass.height &&
                      drawnOcclusionNear_ == pass.nearClip &&
                      std::memcmp(&drawnOcclusionEye_, &pass.position, sizeof(Vector3)) == 0 &&
                      std::memcmp(drawnOcclusionView_.m, pass.viewProjection.m, sizeof(pass.viewProjection.m)) == 0 &&
                      drawnOccluderSources_ == occluderSources_;
    if (!same) DrawOccluders(pass);
    if (occlusion_.Empty()) return;
    for (BatchSet* set : {&still_, &moving_})
        for (BatchedDraw& d : set->draws) {
            d.occluded = !occlusion_.BoxVisible(d.entry->boundsMin, d.entry->boundsMax);
            stats_.occludedMeshes += d.occluded ? 1 : 0;
        }
    // A skinned box holds every vertex: each lies in the box of every bone that moves it, and
    // the blend of those places in their hull.
    for (SkinnedDraw& d : skinned_)
        if (d.renderer.Get()) {
            d.occluded = !occlusion_.BoxVisible(d.bounds.Min(), d.bounds.Max());
            stats_.occludedSkinned += d.occluded ? 1 : 0;
        }
}

void GlRenderer::DrawOccluders(const CameraPass& pass) {
    occlusion_.Begin(pass.viewProjection, pass.width, pass.height);
    const auto& vertices = still_.batch.Vertices();
    size_t drawn = 0;
    // An eye inside a mesh sees none of its faces (or their backs): it hides nothing. The box
    // round the eye that a mesh's box must not reach:
    const Vector3 reach = Vector3::One() * (pass.nearClip + 0.01f);
    const Vector3 eyeLow = pass.position - reach, eyeHigh = pass.position + reach;
    for (uint32_t i : occluders_) {
        const BatchedDraw& d = still_.draws[i];
        const Vector3 &low = d.entry->boundsMin, &high = d.entry->boundsMax;
        if (low.x <= eyeHigh.x && high.x >= eyeLow.x && low.y <= eyeHigh.y && high.y >= eyeLow.y &&
            low.z <= eyeHigh.z && high.z >= eyeLow.z)
            continue;
        // One hidden behind the nearer ones would add little to the picture at a far depth.
        if (!occlusion_.Empty() && !occlusion_.BoxVisible(low, high)) continue;
        if (d.primitive >= 0) {
            if (occlusion_.AddPrimitive(static_cast<PrimitiveType>(d.primitive), d.entry->model, pass.position))
                drawn += kPrimitiveOccluderFaces;
        } else if (still_.batch.TriangleCount(*d.entry) <= kOccluderMeshTriangles) {
            // Other meshes occlude with their own faces turned to the eye, as the GPU draws them.
            occluderIndices_.clear();
            still_.batch.AppendTriangles(*d.entry, pass.position, d.doubleSided, occluderIndices_);
            for (size_t k = 0; k + 2 < occluderIndices_.size(); k += 3)
                occlusion_.AddTriangle(vertices[occluderIndices_[k]].position,
                                       vertices[occluderIndices_[k + 1]].position,
                                       vertices[occluderIndices_[k + 2]].position, d.doubleSided);
            drawn += occluderIndices_.size() / 3;
        }
        if (drawn >= kOccluderTriangles) break;
    }
    occlusionDrawn_ = true;
    drawnOcclusionRevision_ = still_.batch.Revision();
    drawnOcclusionWidth_ = pass.width;
    drawnOcclusionHeight_ = pass.height;
    drawnOcclusionNear_ = pass.nearClip;
    drawnOcclusionEye_ = pass.position;
    drawnOcclusionView_ = pass.viewProjection;
    drawnOccluderSources_.swap(occluderSources_);
}

bool GlRenderer::DrawShadowMap(const CameraPass& pass) {
    if (lights_.directional == 0 || shadowFailed_) return false;
    const int size = Settings().shadowMapSize;
    if (size != shadowSize_) {
        if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
        if (!shadowFramebuffer_) glGenFramebuffers(1, &shadowFramebuffer_);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glActiveTexture(GL_TEXTURE0);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            Log::Error("GlRenderer: the shadow map's framebuffer is incomplete; shadows are off");
            shadowFailed_ = true;
            return false;
        }
        shadowSize_ = size;
    }
    // A box round the first shadowDistance metres of the view, seen along the sun.
    const Vector3 sun = Vector3{lights_.directions[0], lights_.directions[1], lights_.directions[2]}.Normalized();
    const float reach = std::min(Settings().shadowDistance, pass.farClip);
    const Vector3 centre = pass.position + pass.forward * (reach * 0.5f);
    const float radius = reach * 0.6f + 1;
    const Vector3 up = std::fabs(sun.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
    shadowView_ = Matrix4x4::LookAt(centre - sun * (radius * 3), centre, up);
    shadowRadius_ = radius;
    const Matrix4x4 projection = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0, radius * 6);
    viewProjection_ = projection * shadowView_;
    // Clip space to texture space: x, y and depth from -1..1 to 0..1.
    Matrix4x4 toTexture;
    for (int i = 0; i < 3; ++i) {
        toTexture(i, i) = 0.5f;
        toTexture(i, 3) = 0.5f;
    }
    shadowMatrix_ = toTexture * viewProjection_;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushed away from the sun so that lit faces do not shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2, 4);
    passFeatures_ = kDepthMesh;
    ++passSerial_;
    const int64_t triangles = stats_.meshTriangles;  // the camera's count
    // Only what reaches into the box casts: the rest would cost the driver its vertex work and
    // fall outside the map.
    // The faces turned to the sun (a point far along it stands in for the direction).
    DrawBatchedDepth(still_, centre - sun * 1e4f);
    DrawBatchedDepth(moving_, centre - sun * 1e4f);
    shadowOpaque_.clear();
    shadowInstances_.clear();
    for (const MeshDraw& d : opaque_)
        if (CastsShadow(d.center, d.radius)) {
            shadowOpaque_.push_back(d);
            shadowInstances_.push_back(uploaded_[static_cast<size_t>(&d - opaque_.data())]);
            stats_.shadowTriangles += d.mesh->indexCount / 3;
        }
    stats_.shadowCasters += static_cast<int>(shadowOpaque_.size());
    if (!shadowOpaque_.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, shadowInstanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadowInstances_.size() * sizeof(Instance)),
                     shadowInstances_.data(), GL_STREAM_DRAW);
        DrawMeshRuns(shadowOpaque_, 0, false, shadowInstanceBuffer_);
    }
    // The software renderer's threads fill the map with the level's depth while this thread
    // places the characters' vertices.
    if (!skinned_.empty()) glFlush();
    DrawSkinned(static_cast<uint32_t>(opaque_.size() + transparent_.size()), true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
    stats_.meshTriangles = triangles;
    return true;
}

void GlRenderer::DrawBatchedDepth(BatchSet& set, const Vector3& eye) {
    if (set.draws.empty()) return;
    GatherBatched(set, eye, true);
    const Run& run = set.runs.front();
    if (run.count == 0) return;
    // Both sides: the gathered faces of one-sided meshes are those turned to the sun already.
    const BatchedDraw& d = set.draws[run.first];
    UseMeshProgram(d.texture, d.lit, true, false, d.surface, kWorldSpaceMesh);
    glBindVertexArray(set.array);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
}

bool GlRenderer::CastsShadow(const Vector3& center, float radius) const {
    const Vector3 p = shadowView_.MultiplyPoint3x4(center);
    const float across = shadowRadius_ + radius;
    return std::fabs(p.x) <= across && std::fabs(p.y) <= across && p.z >= -radius && p.z <= shadowRadius_ * 6 + radius;
}

void GlRenderer::DrawEffects(bool onSurface) {
    bool any = false;
    for (const EffectRange& r : effects_.Ranges()) {
        if (r.onSurface != onSurface || r.indexCount == 0) continue;
        if (!any) {
            any = true;
            effectProgram_->Use();
            glBindVertexArray(effectArray_);
            glDisable(GL_CULL_FACE);
            if (onSurface) {
                glEnable(GL_POLYGON_OFFSET_FILL);
                glPolygonOffset(-1, -4);
            }
        }
        if (r.blend == EffectBlend::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUniform1i(effectProgram_->Uniform("uAdditive"), r.blend == EffectBlend::Additive ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, TextureOf(r.texture, true));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(r.firstIndex) * sizeof(uint32_t)));
        ++stats_.drawCalls;
    }
    if (any && onSurface) glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::DrawUi(const UiDrawList& ui, int width, int height) {
    if (ui.commands.empty() || ui.indices.empty()) return;
    // Commands whose pictures sit in the shared UI atlas draw from it (their texture coordinates
    // mapped on a copy of the vertices), so that neighbours with the same clip and round cut
    // draw in one call.
    uiAtlas_.BeginFrame();
    uiVertexCopy_.assign(ui.vertices.begin(), ui.vertices.end());
    uiMapped_.assign(ui.vertices.size(), 0);
    uiDraws_.clear();
    const size_t indexCount = ui.indices.size();
    for (const UiDrawCommand& cmd : ui.commands) {
        if (cmd.indexCount == 0 || cmd.firstIndex >= indexCount) continue;
        const uint32_t count = static_cast<uint32_t>(std::min<size_t>(cmd.indexCount, indexCount - cmd.firstIndex));
        const std::shared_ptr<const Image>& image = cmd.texture ? cmd.texture : white_;
        GLuint texture = PlaceInUiAtlas(ui, cmd, image) ? uiAtlasTexture_ : 0;
        if (!texture && cmd.texture) texture = textureCache_.Get(cmd.texture, cmd.textureVersion, false);
        if (!texture) texture = whiteTexture_;
        if (!uiDraws_.empty()) {
            UiDraw& last = uiDraws_.back();
            const UiDrawCommand& l = *last.command;
            if (last.texture == texture && last.firstIndex + last.count == cmd.firstIndex && l.clip == cmd.clip &&
                l.clipX == cmd.clipX && l.clipY == cmd.clipY && l.clipWidth == cmd.clipWidth &&
                l.clipHeight == cmd.clipHeight && l.circle == cmd.circle && l.circleX == cmd.circleX &&
                l.circleY == cmd.circleY && l.circleRadius == cmd.circleRadius) {
                last.count += count;
                continue;
            }
        }
        uiDraws_.push_back({&cmd, texture, cmd.firstIndex, count});
    }

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (GlShaderProgram* p : {uiCircleProgram_.get(), uiProgram_.get()}) {
        p->Use();
        glUniform2f(p->Uniform("uScreenSize"), static_cast<float>(width), static_cast<float>(height));
    }
    bool round = false;
    glBindVertexArray(uiArray_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertexCopy_.size() * sizeof(UiVertex)),
                 uiVertexCopy_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.indices.size() * sizeof(uint32_t)),
                 ui.indices.data(), GL_STREAM_DRAW);
    GLuint bound = 0;
    for (const UiDraw& draw : uiDraws_) {
        const UiDrawCommand& cmd = *draw.command;
        if (cmd.clip) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(cmd.clipX, cmd.clipY, std::max(0, cmd.clipWidth), std::max(0, cmd.clipHeight));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (cmd.circle) {
            uiCircleProgram_->Use();
            glUniform3f(uiCircleProgram_->Uniform("uCircle"), cmd.circleX, cmd.circleY, cmd.circleRadius);
        } else if (round) {
            uiProgram_->Use();
        }
        round = cmd.circle;
        if (draw.texture != bound) glBindTexture(GL_TEXTURE_2D, bound = draw.texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(draw.firstIndex) * sizeof(uint32_t)));
        ++stats_.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

bool GlRenderer::PlaceInUiAtlas(const UiDrawList& ui, const UiDrawCommand& cmd,
                                const std::shared_ptr<const Image>& image) {
    if (!uiAtlasTexture_ || !UiTextureAtlas::UvInside(ui, cmd)) return false;
    bool upload = false;
    const std::optional<UiTextureAtlas::Slot> slot = uiAtlas_.Place(image, cmd.textureVersion, upload);
    if (!slot) return false;
    if (upload) {
        UiTextureAtlas::Bordered(*image, uiBordered_);
        glBindTexture(GL_TEXTURE_2D, uiAtlasTexture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, slot->x - UiTextureAtlas::kBorder, slot->y - UiTextureAtlas::kBorder,
                        image->width + 2 * UiTextureAtlas::kBorder, image->height + 2 * UiTextureAtlas::kBorder,
                        GL_RGBA, GL_UNSIGNED_BYTE, uiBordered_.data());
    }
    const size_t end = size_t{cmd.firstIndex} + cmd.indexCount;
    for (size_t i = cmd.firstIndex; i < end && i < ui.indices.size(); ++i) {
        const uint32_t k = ui.indices[i];
        if (uiMapped_[k]) continue;
        uiMapped_[k] = 1;
        UiTextureAtlas::MapUv(*slot, *image, uiVertexCopy_[k].u, uiVertexCopy_[k].v);
    }
    return true;
}

void GlRenderer::ReadBack(int width, int height) {
    capture_.width = width;
    capture_.height = height;
    std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    capture_.rgba.resize(rows.size());
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(capture_.rgba.data() + static_cast<size_t>(y) * stride,
                    rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride);
}

bool GlRenderer::SaveFramePng(const std::string& path) const {
    if (capture_.Empty()) {
        Log::Warning("GlRenderer: no captured frame to write to " + path + " (call RequestCapture first)");
        return false;
    }
    if (!stbi_write_png(path.c_str(), capture_.width, capture_.height, 4, capture_.rgba.data(), capture_.width * 4)) {
        Log::Warning("GlRenderer: cannot write " + path);
        return false;
    }
    return true;
}
