// EventTrigger: binds a widget's pointer events to actions of its screen in the layout (for
// example a fire button: "pointerDown": "FireStart", "pointerUp": "FireEnd"; a turning preview:
// "drag": "Drag") and offers the same events to code as listeners. It takes every pointer event,
// drags included, for its object. Main thread.
#pragma once

#include <string>

#include "platform/ui/event_handlers.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/ui_behaviour.h"
#include "platform/ui/ui_event.h"

class EventTrigger : public UiBehaviour,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
public:
    std::string pointerDown, pointerUp, click, beginDrag, drag, endDrag;  // action names
    UiEvent<const PointerEventData&> onPointerDown, onPointerUp, onClick, onBeginDrag, onDrag, onEndDrag;

    void OnPointerDown(PointerEventData& data) override { Fire(onPointerDown, pointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Fire(onPointerUp, pointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Fire(onClick, click, data); }
    void OnBeginDrag(PointerEventData& data) override { Fire(onBeginDrag, beginDrag, data); }
    void OnDrag(PointerEventData& data) override { Fire(onDrag, drag, data); }
    void OnEndDrag(PointerEventData& data) override { Fire(onEndDrag, endDrag, data); }

private:
    void Fire(UiEvent<const PointerEventData&>& event, const std::string& action, const PointerEventData& data);
};
