// Registers the render components (Camera, MeshRenderer, Light, ParticleSystem, LineRenderer,
// Decal) with the component registry and the OBJ mesh loader with Resources. Idempotent; app/
// and tests call it before loading content.
#pragma once

void RegisterRenderComponents();
