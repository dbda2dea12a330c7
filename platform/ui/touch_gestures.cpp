// TouchGestures: the facade and its dispatch.
#include "platform/ui/touch_gestures.h"

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace {
// Sorts the current frame's touches into three listener lists: start, held and end. The static
// facade finds the hub through the current UiSystem on each call, so a handler belongs to that
// system. The id handed out by Add also says which list it is in.
TouchGestureHub* CurrentHub() {
    UiSystem* ui = UiSystem::Require("TouchGestures");
    return ui ? &ui->Gestures() : nullptr;
}
}  // namespace

int TouchGestures::Add(TouchGestureKind kind, Handler handler, Object* owner) {
    TouchGestureHub* hub = CurrentHub();
    return hub ? hub->Add(kind, std::move(handler), owner) : 0;
}

void TouchGestures::Remove(int id) {
    if (UiSystem* ui = UiSystem::Current()) ui->Gestures().Remove(id);
}

// Ids carry their kind in the low two bits, so Remove finds the right table.
int TouchGestureHub::Add(TouchGestureKind kind, TouchGestures::Handler handler, Object* owner) {
    const int local = Of(kind).AddListener(std::move(handler), owner);
    // Local ids start at 1, so the smallest result is 4 and 0 stays free for failure. Local id 5
    // of kind End (2) gives 22; Remove gets back 22 & 3 = 2 and 22 / 4 = 5.
    return local * 4 + static_cast<int>(kind);
}

void TouchGestureHub::Remove(int id) {
    const int kind = id & 3;
    // A low part of 3 names no list and would index past events_.
    if (id <= 0 || kind > 2) return;
    events_[kind].RemoveListener(id / 4);
}

size_t TouchGestureHub::Count() const {
    size_t n = 0;
    for (const auto& e : events_) n += e.ListenerCount();
    return n;
}

void TouchGestureHub::Dispatch() {
    const int count = Input::TouchCount();
    for (int i = 0; i < count; ++i) {
        const Touch t = Input::GetTouch(i);
        const TouchGesture g{t.fingerId, t.position, t.deltaPosition};
        switch (t.phase) {
            case TouchPhase::Began:
                Of(TouchGestureKind::Start).Invoke(g);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Of(TouchGestureKind::Held).Invoke(g);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                Of(TouchGestureKind::End).Invoke(g);
                break;
        }
    }
}
