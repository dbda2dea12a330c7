// Canvas: the root of a UI tree drawn over the 3D cameras (screen-space overlay). Its layouts are
// made for a reference screen of 1280 x 720 units and keep their height: a root canvas is
// scaled by screen height / 720, so it is 720 units high and (screen width x 720 / screen height)
// units wide, centred on the screen, and its world space is screen pixels (origin bottom left).
// Canvases are drawn in ascending sortingOrder (ties: the one enabled first below). A canvas
// below another canvas is part of that canvas. The UI system refits root canvases to the screen
// every frame. Main thread.
#pragma once

#include "platform/math/vector2.h"
#include "platform/ui/ui_behaviour.h"

class Canvas : public UiBehaviour {
public:
    int sortingOrder = 0;
    float referenceWidth = 1280;
    float referenceHeight = 720;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Pixels per canvas unit (screen height / reference height for a root canvas).
    float ScaleFactor() const { return scaleFactor_; }
    bool IsRootCanvas() const;
    // Sizes and places a root canvas for a screen of width x height pixels.
    void FitToScreen(int width, int height);

    // Pixels to canvas units of a 720-unit-high canvas on the current screen: 720 / height.
    static float PixelsToUnits();
    static Vector2 ScreenToCanvas(const Vector2& pixels) { return pixels * PixelsToUnits(); }
    // How much wider than the reference the screen is: (width x 720 / height) / 1280.
    static float WidthFactor();

private:
    float scaleFactor_ = 1;
    uint64_t enableOrder_ = 0;
    friend class UiSystem;
};
