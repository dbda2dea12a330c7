// OpenOffscreenRenderer: the GL renderer on an offscreen window (SDL's offscreen driver on Mesa,
// no vsync), as the image tests draw with it. Where the machine has no such context it is null
// and the test skips with kNoOffscreenGl.
#pragma once

#include <memory>

#include "platform/render/gl_renderer.h"
#include "platform/render/sdl_window.h"

inline constexpr const char* kNoOffscreenGl =
    "no offscreen OpenGL 3.3 context here (SDL offscreen driver / Mesa EGL missing)";

inline std::unique_ptr<GlRenderer> OpenOffscreenRenderer(int width, int height) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.offscreen = true;
    options.vsync = false;
    return GlRenderer::Create(SdlWindow::Open(options));
}
