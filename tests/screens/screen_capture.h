// CaptureScreenFrame: takes the next frame a screen test draws, saves it in the temporary folder
// to be looked at, and counts the missing-texture magenta in it (every second pixel each way).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/render/gl_renderer.h"

// The number of magenta pixels seen, or -1 when no frame was captured.
inline int CaptureScreenFrame(GlRenderer& gl, const std::function<void()>& drawFrame, const std::string& pngName) {
    gl.RequestCapture();
    drawFrame();
    const CapturedFrame frame = gl.LastCapture();
    if (frame.Empty()) return -1;
    int placeholder = 0;
    for (int y = 0; y < frame.height; y += 2)
        for (int x = 0; x < frame.width; x += 2) {
            const Color32 c = frame.Pixel(x, y);
            placeholder += c.r > 200 && c.g < 40 && c.b > 200;
        }
    gl.SaveFramePng((std::filesystem::temp_directory_path() / (pngName + ".png")).string());
    return placeholder;
}
