// ImgLoadScene: the boot scene's component (build index 0). On its first frame it starts the
// loading routine, starts the SDK once (FoundationHooks::StartSdk) and scales its object's first
// child, the layout root made for 1280 x 720, by (screen width x 720 / screen height) / 1280.
// The routine loads the menu scene (build index 1) asynchronously behind the fill bar `ImgLoad`,
// which grows by 0.8 per second of frame time from its layout value; at 0.9 the menu scene may
// activate and the bar shows full. From an empty bar at 60 frames per second the menu scene
// replaces the boot scene on about the 70th frame. Without a first child nothing is scaled: one
// warning, and the SDK start and the menu scene's load go on as usual. A missing menu scene is
// logged and the boot scene stays. Main thread.
#pragma once

#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/scene.h"
#include "platform/ui/ui_image.h"

class ImgLoadScene : public Behaviour {
public:
    Handle<UiImage> ImgLoad;                    // the fill bar
    std::shared_ptr<AsyncOperation> asyncLoad;  // the pending menu-scene load

    // The scene the routine loads.
    static constexpr int kMenuScene = 1;

    void Start() override;

private:
    Routine Loading();
    float Fill() const;
    void SetFill(float amount);

    float fill_ = 0;  // the bar's amount, kept here too so a missing bar still times the load
};
