// NullRenderer: the renderer back end that draws nothing, for logic tests and `sortie
// --headless`. Frames are still planned (camera order, culling) and the UI draw list is still
// built, so tests can check what would have been drawn through LastFrame().
#pragma once

#include "platform/render/renderer.h"

class NullRenderer : public Renderer {
public:
    const char* ServiceName() const override { return "NullRenderer"; }

protected:
    void DrawFrame(World& /*world*/, const FramePlan& /*plan*/, const UiDrawList& /*ui*/) override {}
};
