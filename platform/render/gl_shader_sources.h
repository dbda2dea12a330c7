// The GLSL bodies of the GL back end's programs (the version line and any variant defines are
// added by GlShaderProgram). Lighting and fog follow Light::Attenuation and
// FogSettings::Visibility.
#pragma once

namespace GlShaderSources {
extern const char* const kFogFunction;  // FogVisibility(distance) for the vertex stages
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
}  // namespace GlShaderSources
