// UiSystem: the UI service of a world. It keeps the enabled canvases and layout groups, fits the
// root canvases to the screen, runs the layout groups, raycasts pointer positions against the
// graphics, runs the event system and the touch gestures in the pointer-dispatch phase, holds
// the screen framework's layers, and, as the renderer's UI draw source, builds the frame's
// batched draw list after the 3D cameras: canvases by sorting order, widgets in hierarchy order,
// clipped by masks. It draws nothing on its own: without a renderer (headless) no list is asked
// for. Add one per world (app/ and UI tests); Current() finds the current world's. Main thread.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/engine_service.h"
#include "platform/core/handle.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/touch_gestures.h"

class Canvas;
class Graphic;
class LayoutGroup;
class SceneObject;
class Transform;
struct PanelManagerState;

class UiSystem : public EngineService, public UiDrawSource {
public:
    UiSystem();
    ~UiSystem() override;
    const char* ServiceName() const override { return "UI"; }
    // The UI system of the current world, or nullptr.
    static UiSystem* Current();
    // The same, logging once per `user` (a facade name) when there is none.
    static UiSystem* Require(const char* user);

    void OnBeforeUpdate(World& world) override;
    void OnPointerDispatch(World& world) override;
    void BuildUiDrawList(UiDrawList& out, int screenWidth, int screenHeight) override;

    // Fits root canvases to the screen and arranges the layout groups (done before every pointer
    // dispatch and draw; call it to read positions that depend on layout groups at once).
    void RefreshLayout();
    // The object of the topmost raycast target under a screen pixel, or nullptr.
    SceneObject* Raycast(const Vector2& screenPoint);
    // Every raycast target under a screen pixel, topmost first.
    std::vector<SceneObject*> RaycastAll(const Vector2& screenPoint);

    EventSystem& Events() { return events_; }
    TouchGestureHub& Gestures() { return gestures_; }
    PanelManagerState& Panels() { return *panels_; }

    // Called by the components while they are enabled.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddLayoutGroup(LayoutGroup* group);
    void RemoveLayoutGroup(LayoutGroup* group);

private:
    struct WalkState {
        float alpha = 1;
        bool blocks = true;
        bool clip = false;
        Rect clipRect;
        bool circle = false;  // a round cut inside clipRect
        Vector2 circleCentre;
        float circleRadius = 0;
    };
    template <class Visit>
    void Walk(Visit&& visit, bool skipInvisible);
    template <class Visit>
    void WalkNode(Transform* node, WalkState state, Visit& visit, bool skipInvisible);
    std::vector<Canvas*> RootCanvases();

    std::vector<Handle<Canvas>> canvases_;
    uint64_t nextCanvasOrder_ = 0;
    std::vector<Handle<LayoutGroup>> layoutGroups_;
    EventSystem events_{*this};
    TouchGestureHub gestures_;
    std::unique_ptr<PanelManagerState> panels_;
};
