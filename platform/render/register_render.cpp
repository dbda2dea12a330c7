// The render module's content registration.
#include "platform/render/register_render.h"

#include "platform/content/component_registry.h"
#include "platform/render/camera.h"
#include "platform/render/decal.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/obj_mesh.h"
#include "platform/render/particle_system.h"

// Ties the render components to the names that content uses for them. Each Register call opens a
// chain for one component type, and every link pairs a string with a member pointer, or with a
// getter and setter where the value goes through functions. The strings are separate from the C++
// names, so renaming a member leaves content readable, while changing a string breaks content that
// uses the old one. A member left out of its chain cannot be set by name through this
// registration.
void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Property("rect", &Camera::RectValues, &Camera::SetRectValues)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor);
    // The mesh is exposed as a name through a getter and setter. SetMesh is overloaded, so the
    // cast is needed to pick the version taking a string; a bare &MeshRenderer::SetMesh would not
    // tell the compiler which one is meant.
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer")
        .Property("mesh", &MeshRenderer::MeshName,
                  static_cast<void (MeshRenderer::*)(const std::string&)>(&MeshRenderer::SetMesh))
        .Field("material", &MeshRenderer::material);
    ComponentRegistry::Register<Light>("Light")
        .Field("lightType", &Light::type)  // "type" names the component in content
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range);
    // Lists the authored settings only; live particles, play time and the emission debt are
    // private and start afresh. Values reach the members without a setter to check them, so
    // ParticleSystem limits them where they are used: a shapeAngle of 120 is kept as 120 but emits
    // as 89. A new setting needs a line here as well as its member. The elements of `bursts` take
    // their field names from ParticleBurst::Reflect.
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("startLifetimeMax", &ParticleSystem::startLifetimeMax)
        .Field("startSpeedMax", &ParticleSystem::startSpeedMax)
        .Field("startSizeMax", &ParticleSystem::startSizeMax)
        .Field("startRotationMax", &ParticleSystem::startRotationMax)
        .Field("rotationSpeed", &ParticleSystem::rotationSpeed)
        .Field("rotationSpeedMax", &ParticleSystem::rotationSpeedMax)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("sheetTilesX", &ParticleSystem::sheetTilesX)
        .Field("sheetTilesY", &ParticleSystem::sheetTilesY)
        .Field("sheetCycles", &ParticleSystem::sheetCycles)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("sizeOverLifeStart", &ParticleSystem::sizeOverLifeStart)
        .Field("sizeOverLifeEnd", &ParticleSystem::sizeOverLifeEnd)
        .Field("colorOverLifeStart", &ParticleSystem::colorOverLifeStart)
        .Field("colorOverLifeEnd", &ParticleSystem::colorOverLifeEnd)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("texture", &ParticleSystem::texture)
        .Field("additive", &ParticleSystem::additive);
    ComponentRegistry::Register<LineRenderer>("LineRenderer")
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("fadeTime", &LineRenderer::fadeTime)
        .Field("texture", &LineRenderer::texture)
        .Field("additive", &LineRenderer::additive);
    // Names such as "texture" and "fadeTime" also appear under other components; each belongs to
    // the chain of its own component, so they do not clash.
    ComponentRegistry::Register<Decal>("Decal")
        .Field("texture", &Decal::texture)
        .Field("color", &Decal::color)
        .Field("size", &Decal::size)
        .Field("lifetime", &Decal::lifetime)
        .Field("fadeTime", &Decal::fadeTime)
        .Field("destroyObject", &Decal::destroyObject);
    // Not a component, but registered in the same call, so one call sets up both the components
    // and this loader.
    RegisterObjMeshLoader();
}
