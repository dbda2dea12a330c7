// GLSL sources. Every feature used here exists in GLSL ES 3.00 as well. The software renderer
// pays for every instruction and every interpolated value of every pixel, so the work is done
// per vertex wherever the picture allows it.
#include "platform/render/gl_shader_sources.h"

namespace GlShaderSources {

// FOG_MODE (defined in front): 0 off, 1 linear, 2 exponential, 3 exponential squared.
// uFog: x and y the linear visibility's slope and offset, z the density.
const char* const kFogFunction = R"(
uniform vec4 uFog;
float FogVisibility(float d) {
#if FOG_MODE == 1
    return clamp(d * uFog.x + uFog.y, 0.0, 1.0);
#elif FOG_MODE == 2
    return clamp(exp(-uFog.z * d), 0.0, 1.0);
#elif FOG_MODE == 3
    float k = uFog.z * d;
    return clamp(exp(-k * k), 0.0, 1.0);
#else
    return 1.0;
#endif
}
)";

// The mesh and effect programs are built with kFogFunction in front of their sources.
// Variants: TEXTURED samples uTexture; POINT_LIGHTS adds point lights per pixel (used only
// when a camera has point lights in reach); WORLD_SPACE takes positions and normals as they
// come (the static batch), without a model matrix; DEPTH_ONLY only places vertices (the sun's
// shadow map); SHADOWED shadows the first directional light per pixel from uShadowMap. Ambient and directional light are summed per
// vertex. The fragment is texture * vMultiply + vAdd, the fog already folded into both; without
// a texture or point lights that sum is made per vertex and the fragment only copies it.
// FACE (defined in front) qualifies what is made from a vertex's normal and colour: `flat` for a
// welded flat-shaded mesh (platform/render/flat_faces.h), whose triangles take it, and the fog
// folded into it, from their last corner, as the other corners may stand for other faces.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aVertexColor;
#ifdef SKINNED
// Up to four bones per vertex; the palette holds the top three rows of each bone's matrix
// (boneWorld * inverseBind), so the skinned vertex is in world space.
layout(location = 9) in vec4 aBoneIndices;
layout(location = 10) in vec4 aBoneWeights;
uniform vec4 uBones[192];
#endif
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform int uLit;
uniform int uTwoSided;
uniform vec3 uAmbient;
uniform int uDirectionalCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform vec3 uFogColor;
uniform vec4 uUvTransform;  // tiling x, y, offset x, y
#ifdef SHADOWED
// The first directional light (the sun) is kept apart, to be shadowed per pixel.
uniform mat4 uShadowMatrix;  // world to shadow-map texture space
FACE out vec3 vSun;
out vec3 vShadowCoord;
#endif
#if defined(TEXTURED) || defined(POINT_LIGHTS)
#define SPLIT_COLOUR
FACE out vec4 vMultiply;
out vec3 vAdd;
#else
FACE out vec4 vColor;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef POINT_LIGHTS
out vec3 vWorld;
FACE out vec3 vNormal;
FACE out vec3 vBase;
out float vFog;
#endif
void main() {
    // The model matrix's bottom row is always (0, 0, 0, 1), so its place carries the inverse
    // squared axis scales: normals of a scaled object are divided by them (the inverse
    // transpose of rotation times scale).
    vec3 position = aPosition;
    vec3 normal = aNormal;
#ifdef SKINNED
    // The vertex's bones blended into one matrix (its three rows), applied once. TWO_BONES:
    // the mesh weighs at most two bones per vertex.
#ifdef TWO_BONES
    const int kSkinBones = 2;
#else
    const int kSkinBones = 4;
#endif
    vec4 r0 = vec4(0.0), r1 = vec4(0.0), r2 = vec4(0.0);
    for (int k = 0; k < kSkinBones; ++k) {
        int b = int(aBoneIndices[k]) * 3;
        float w = aBoneWeights[k];
        r0 += w * uBones[b];
        r1 += w * uBones[b + 1];
        r2 += w * uBones[b + 2];
    }
    vec4 p4 = vec4(aPosition, 1.0);
    position = vec3(dot(r0, p4), dot(r1, p4), dot(r2, p4));
    normal = vec3(dot(r0.xyz, aNormal), dot(r1.xyz, aNormal), dot(r2.xyz, aNormal));
#endif
#ifdef WORLD_SPACE
    // The static batch's vertices are in world space already, with unit normals.
    vec4 world = vec4(position, 1.0);
    vec3 n = normal;
#elif defined(SKINNED)
    // The palette puts skinned vertices in world space (their instance matrix is the identity);
    // the blended rows may scale the normal.
    vec4 world = vec4(position, 1.0);
    vec3 n = normalize(normal);
#else
    mat3 m = mat3(aModel0.xyz, aModel1.xyz, aModel2.xyz);
    vec4 world = vec4(m * position + aModel3.xyz, 1.0);
    vec3 n = normalize(m * (normal * vec3(aModel0.w, aModel1.w, aModel2.w)));
#endif
#ifdef DEPTH_ONLY
    gl_Position = uViewProjection * world;
    return;
#endif
    vec4 color = aColor * aVertexColor;
    vec3 light = vec3(1.0);
#ifdef SHADOWED
    vec3 sun = vec3(0.0);
#endif
    if (uLit != 0) {
        light = uAmbient;
        for (int i = 0; i < uDirectionalCount; ++i) {
            float d = dot(n, -uLightDirection[i]);
            vec3 c = uLightColor[i] * (uTwoSided != 0 ? abs(d) : max(d, 0.0));
#ifdef SHADOWED
            if (i == 0) {
                sun = c;
                continue;
            }
#endif
            light += c;
        }
    }
    float fog = FogVisibility(length(world.xyz - uCameraPosition));
#ifdef SHADOWED
    vSun = color.rgb * sun * fog;
    vShadowCoord = (uShadowMatrix * world).xyz;
#endif
#ifdef SPLIT_COLOUR
    vMultiply = vec4(color.rgb * light * fog, color.a);
    vAdd = uFogColor * (1.0 - fog);
#else
    vColor = vec4(color.rgb * light * fog + uFogColor * (1.0 - fog), color.a);
#endif
#if defined(TEXTURED) && defined(WORLD_UV)
    // Box projection: the world plane most facing the normal, tiling repeats per metre.
    vec3 an = abs(n);
    vec2 plane = an.x >= an.y && an.x >= an.z ? world.zy : (an.y >= an.z ? world.xz : world.xy);
    vUv = plane * uUvTransform.xy + uUvTransform.zw;
    vUv.y = 1.0 - vUv.y;
#elif defined(TEXTURED)
    vec2 uv = aUv * uUvTransform.xy + uUvTransform.zw;
    vUv = vec2(uv.x, 1.0 - uv.y);
#endif
#ifdef POINT_LIGHTS
    vWorld = world.xyz;
    vNormal = n;
    vBase = color.rgb * fog;
    vFog = fog;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
#if defined(TEXTURED) || defined(POINT_LIGHTS)
FACE in vec4 vMultiply;
in vec3 vAdd;
#else
FACE in vec4 vColor;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef POINT_LIGHTS
in vec3 vWorld;
FACE in vec3 vNormal;
FACE in vec3 vBase;
in float vFog;
uniform int uLit;
uniform int uPointCount;
uniform vec4 uPointLight[8];
uniform vec3 uPointColor[8];
#endif
uniform float uOpaque;
#ifdef ALPHA_CUTOUT
uniform float uAlphaCutoff;
#endif
#ifdef SHADOWED
FACE in vec3 vSun;
in vec3 vShadowCoord;
uniform sampler2DShadow uShadowMap;
// How much of the sun reaches this pixel: one filtered tap (the map compares and blends the
// 2 x 2 texels around it); outside the map everything is lit.
float SunVisibility() {
    vec3 c = vShadowCoord;
    float s = texture(uShadowMap, c);
    vec3 inside = step(vec3(0.0), c) * step(c, vec3(1.0));
    return mix(1.0, s, inside.x * inside.y * inside.z);
}
#endif
out vec4 fragColor;
void main() {
#ifdef DEPTH_ONLY
    fragColor = vec4(1.0);
#elif !defined(TEXTURED) && !defined(POINT_LIGHTS)
#ifdef ALPHA_CUTOUT
    if (vColor.a < uAlphaCutoff) discard;
#endif
#ifdef SHADOWED
    fragColor = vec4(vColor.rgb + vSun * SunVisibility(), mix(vColor.a, 1.0, uOpaque));
#else
    fragColor = vec4(vColor.rgb, mix(vColor.a, 1.0, uOpaque));
#endif
#else
#ifdef TEXTURED
    vec4 t = texture(uTexture, vUv);
#else
    vec4 t = vec4(1.0);
#endif
#ifdef ALPHA_CUTOUT
    if (t.a * vMultiply.a < uAlphaCutoff) discard;
#endif
    vec3 rgb = t.rgb * vMultiply.rgb;
#ifdef SHADOWED
    rgb += t.rgb * vSun * SunVisibility();
#endif
#ifdef POINT_LIGHTS
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 light = vec3(0.0);
        for (int i = 0; i < uPointCount; ++i) {
            vec3 d = uPointLight[i].xyz - vWorld;
            float dist = length(d);
            float x = clamp(1.0 - (dist * dist) / (uPointLight[i].w * uPointLight[i].w), 0.0, 1.0);
            light += uPointColor[i] * (x * x) * max(dot(n, d / max(dist, 1e-4)), 0.0);
        }
        rgb += t.rgb * vBase * light;
    }
#endif
    fragColor = vec4(rgb + vAdd, mix(t.a * vMultiply.a, 1.0, uOpaque));
#endif
}
)";

// A dome around the camera (a coarse sphere mesh), drawn at the far plane after the opaque
// meshes so that only uncovered pixels pay for it; the gradient is computed per vertex.
const char* const kSkyVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
out vec3 vColor;
void main() {
    vec3 dir = normalize(aPosition);
    float y = clamp(dir.y, -1.0, 1.0);
    vColor = y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(y)) : mix(uSkyHorizon, uSkyBottom, sqrt(-y));
    vec4 clip = uViewProjection * vec4(uCameraPosition + dir, 1.0);
    gl_Position = clip.xyww;
}
)";

const char* const kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

const char* const kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform int uAdditive;
uniform vec3 uFogColor;
out vec2 vUv;
out vec4 vMultiply;
out vec3 vAdd;
void main() {
    float fog = FogVisibility(length(aPosition - uCameraPosition));
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    // Added light fades to nothing in fog; blended colour fades to the fog colour.
    vMultiply = vec4(aColor.rgb * fog, aColor.a);
    vAdd = uAdditive != 0 ? vec3(0.0) : uFogColor * (1.0 - fog);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kEffectFragment = R"(
in vec2 vUv;
in vec4 vMultiply;
in vec3 vAdd;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = vec4(t.rgb * vMultiply.rgb + vAdd, t.a * vMultiply.a);
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// CIRCLE (defined in front) cuts to the circle uCircle (centre x, y and radius in pixels) with
// a one-pixel soft edge; only the commands under a round mask use that variant.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
#ifdef CIRCLE
uniform vec3 uCircle;
#endif
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
#ifdef CIRCLE
    fragColor.a *= clamp(uCircle.z - length(gl_FragCoord.xy - uCircle.xy) + 0.5, 0.0, 1.0);
#endif
}
)";

}  // namespace GlShaderSources
