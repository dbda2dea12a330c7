// EventSystem: the per-finger state machine.
#include "platform/ui/event_system.h"

#include <set>

#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

// Keeps one PointerEventData per finger in pointers_ and advances it from Process. A new touch
// goes to Press, a held one to Move and an ended one to Release; then fingers missing from the
// input are released and the wheel is sent. Press picks the targets and stores them as handles,
// which later steps read again before use because a handler may have destroyed the object.
const PointerEventData* EventSystem::Pointer(int fingerId) const {
    auto it = pointers_.find(fingerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverUi(int fingerId) const {
    const PointerEventData* p = Pointer(fingerId);
    return p && p->rawPointerPress;
}

void EventSystem::SetSelected(SceneObject* object) {
    SceneObject* old = selected_.Get();
    if (old == object) return;
    // Stored before the old object is told, so its handler already sees the new selection and
    // repeating the same call returns at once.
    selected_ = Handle<SceneObject>(object);
    if (old) Send<DeselectHandler>(old, [](DeselectHandler& h) { h.OnDeselect(); });
}

void EventSystem::Process() {
    std::set<int> seen;
    const int count = Input::TouchCount();
    for (int i = 0; i < count; ++i) {
        const Touch t = Input::GetTouch(i);
        seen.insert(t.fingerId);
        auto it = pointers_.find(t.fingerId);
        const bool known = it != pointers_.end();
        // A finger first seen in a later phase is pressed here too and then goes on to that phase
        // with a zero delta, so one first seen as Ended can press and click in a single frame.
        if (t.phase == TouchPhase::Began || !known) {
            if (known) Release(it->second, false);  // a finger id reused without its end
            PointerEventData fresh;
            fresh.pointerId = t.fingerId;
            it = pointers_.insert_or_assign(t.fingerId, fresh).first;
            it->second.position = t.position;
            Press(it->second);
            if (t.phase == TouchPhase::Began) continue;
        }
        PointerEventData& data = it->second;
        data.delta = t.position - data.position;
        data.position = t.position;
        switch (t.phase) {
            case TouchPhase::Began:
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(data);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                // Copied and erased before any handler runs, so Pointer() no longer finds this
                // finger while its last events are sent.
                PointerEventData ending = data;
                pointers_.erase(t.fingerId);
                // The last stretch of movement counts too: it can still start a drag by another
                // object and so cancel the click.
                if (t.phase == TouchPhase::Ended) Move(ending);
                Release(ending, t.phase == TouchPhase::Ended);
                break;
            }
        }
    }
    // Fingers that vanished without an end (input source replaced): release without a click.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        PointerEventData ending = it->second;
        it = pointers_.erase(it);
        Release(ending, false);
    }
    Scroll();
}

void EventSystem::Press(PointerEventData& data) {
    data.pressPosition = data.position;
    data.delta = {};
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    SceneObject* hit = ui_.Raycast(data.position);
    data.pointerCurrentRaycast = hit;
    data.rawPointerPress = hit;

    // Done before the new press is sent, so the old selection hears of its loss first.
    if (SceneObject* selected = selected_.Get())
        if (!hit || !hit->GetTransform()->IsChildOf(selected->GetTransform())) SetSelected(nullptr);

    SceneObject* press = SendUpward<PointerDownHandler>(hit, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    // An object with only a click handler takes the press as well; otherwise Release would have no
    // target to click.
    if (!press) press = FindHandler<PointerClickHandler>(hit);
    data.pointerPress = press;
    SceneObject* drag = FindHandler<DragHandler>(hit);
    data.pointerDrag = drag;
    // The handler may clear useDragThreshold; Move then begins the drag on its next call, however
    // short the distance.
    if (drag)
        Send<InitializePotentialDragHandler>(
            drag, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(PointerEventData& data) {
    SceneObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        const float moved = (data.position - data.pressPosition).Magnitude();
        // With a threshold of 10, going from (100, 100) to (106, 108) is exactly 10 pixels and
        // begins the drag.
        if (data.useDragThreshold && moved < dragThreshold) return;
        Send<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        // Another object takes the drag: the press ends here and the release is no click.
        SceneObject* press = data.pointerPress.Get();
        // An object that takes both press and drag keeps its press, so it can still be clicked
        // after being dragged.
        if (press && press != drag) {
            Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress.Reset();
        }
    }
    if (data.delta.SqrMagnitude() > 0)
        if (SceneObject* d = data.pointerDrag.Get()) Send<DragHandler>(d, [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerEventData& data, bool allowClick) {
    SceneObject* hit = ui_.Raycast(data.position);
    data.pointerCurrentRaycast = hit;
    if (SceneObject* press = data.pointerPress.Get()) {
        Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
        // The search climbs from the hit, so releasing over a child without a click handler still
        // matches the pressed object.
        const bool sameTarget = FindHandler<PointerClickHandler>(hit) == press;
        if (allowClick && data.eligibleForClick && sameTarget && data.pointerPress.Get())
            Send<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // End-drag comes after up and click, and its handler still sees dragging set.
    if (data.dragging)
        if (SceneObject* drag = data.pointerDrag.Get())
            Send<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(data); });
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
    data.dragging = false;
}

void EventSystem::Scroll() {
    const Vector2 wheel = Input::MouseScrollDelta();
    if (wheel.SqrMagnitude() <= 0) return;
    PointerEventData data;
    data.position = Input::MousePosition();
    data.scrollDelta = wheel;
    SceneObject* hit = ui_.Raycast(data.position);
    data.pointerCurrentRaycast = hit;
    SendUpward<ScrollHandler>(hit, [&](ScrollHandler& h) { h.OnScroll(data); });
}
