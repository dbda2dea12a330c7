// UiDrawList: what the UI hands the renderer each frame: textured, coloured triangles in screen
// pixels (origin bottom left, y up), grouped into commands that share a texture and a clip
// rectangle. The renderer draws it after every 3D camera, in command order. Built and consumed
// on the main thread during the render phase.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct Image;

struct UiVertex {
    float x = 0, y = 0;  // pixels
    float u = 0, v = 0;  // texture coordinates, v = 0 at the top row of the image
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct UiDrawCommand {
    std::shared_ptr<const Image> texture;  // null: plain colour (a white texel)
    uint64_t textureVersion = 0;           // bump when the image's pixels change (glyph atlas)
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clip = false;
    int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;  // pixels, origin bottom left
    // A round cut inside the clip: pixels farther than circleRadius from the centre are left out.
    bool circle = false;
    float circleX = 0, circleY = 0, circleRadius = 0;  // pixels, origin bottom left
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

// Implemented by the UI system; the renderer asks it for the frame's list after the cameras.
class UiDrawSource {
public:
    virtual ~UiDrawSource() = default;
    virtual void BuildUiDrawList(UiDrawList& out, int screenWidth, int screenHeight) = 0;
};
