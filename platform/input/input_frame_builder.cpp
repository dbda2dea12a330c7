// InputFrameBuilder: from raw events to one frame's touches, key edges and pointer values.
#include "platform/input/input_frame_builder.h"

#include <algorithm>

#include "platform/core/log.h"

namespace {

// A press or release of a key or button. Returns false when the event has to wait for the next
// frame: a release of something that went down in the frame being built.
template <size_t N>
bool ApplyEdge(bool press, bool repeat, size_t i, std::bitset<N>& held, std::bitset<N>& down, std::bitset<N>& up,
               std::bitset<N>* repeated, std::bitset<N>& blocked) {
    // Once a release has been seen for a channel, its later events in this frame wait too, which
    // keeps their order. Down, up, down, up arriving together therefore spread over four frames:
    // press, release, press, release.
    if (blocked[i]) return false;
    if (press) {
        if (!held[i]) {
            held[i] = true;
            down[i] = true;
            // A fresh press also counts as repeated, so text editing code can read this one set
            // for both.
            if (repeated) (*repeated)[i] = true;
        } else if (repeat && repeated) {
            (*repeated)[i] = true;
        }
        return true;
    }
    if (!held[i]) return true;  // released without a press we saw: nothing to report
    // Set before the test below, so that a release blocks the channel whether it is applied now or
    // postponed.
    blocked[i] = true;
    if (down[i]) return false;
    held[i] = false;
    up[i] = true;
    return true;
}

}  // namespace

void InputFrameBuilder::Push(const Event& event) {
    // The cap covers queued events. Mouse motion, scrolling and text are accumulated directly and
    // do not pass through here.
    if (queue_.size() >= MaxEventsPerFrame) {
        if (!overflowLogged_) Log::Warning("Input: more than 4096 events in one frame; the rest are dropped");
        overflowLogged_ = true;
        return;
    }
    queue_.push_back(event);
}

void InputFrameBuilder::FingerDown(int fingerId, Vector2 position) {
    if (fingerId < 0) {
        Log::Warning("Input: finger id " + std::to_string(fingerId) + " is negative; ignored");
        return;
    }
    Push({Kind::FingerDown, fingerId, position});
}
void InputFrameBuilder::FingerMove(int fingerId, Vector2 position) { Push({Kind::FingerMove, fingerId, position}); }
// The flag says that the position is real; the overload without a position passes false, and the
// finger then ends where it was last seen. For KeyDown the same field carries the repeat mark.
void InputFrameBuilder::FingerUp(int fingerId, Vector2 position) { Push({Kind::FingerUp, fingerId, position, true}); }
void InputFrameBuilder::FingerUp(int fingerId) { Push({Kind::FingerUp, fingerId, {}, false}); }
void InputFrameBuilder::CancelFingers() { Push({Kind::CancelAll}); }

void InputFrameBuilder::KeyDown(KeyCode key, bool repeat) {
    // Invalid keys stop here, which lets Apply use the channel as a bitset index without another
    // check.
    if (InputState::ValidKey(key)) Push({Kind::KeyDown, int(InputState::KeyIndex(key)), {}, repeat});
}
void InputFrameBuilder::KeyUp(KeyCode key) {
    if (InputState::ValidKey(key)) Push({Kind::KeyUp, int(InputState::KeyIndex(key))});
}
void InputFrameBuilder::MouseButtonDown(int button) {
    if (InputState::ValidButton(button)) Push({Kind::ButtonDown, button});
}
void InputFrameBuilder::MouseButtonUp(int button) {
    if (InputState::ValidButton(button)) Push({Kind::ButtonUp, button});
}
void InputFrameBuilder::MouseMove(Vector2 position) {
    // The first known position also becomes the previous one: a first move to (500, 300) gives a
    // delta of 0, not a jump from the initial value.
    if (!mouseKnown_) lastMousePosition_ = position;
    mouseKnown_ = true;
    mousePosition_ = position;
}
void InputFrameBuilder::MouseMoveRelative(Vector2 delta) { relativeMotion_ += delta; }
void InputFrameBuilder::Scroll(Vector2 notches) { scroll_ += notches; }
void InputFrameBuilder::Text(std::string_view utf8) { text_.append(utf8); }
void InputFrameBuilder::ReleaseAll() { Push({Kind::ReleaseAll}); }

// The pointer goes stale as soon as fingers_ gains or loses an element.
InputFrameBuilder::Finger* InputFrameBuilder::FindFinger(int id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    return it == fingers_.end() ? nullptr : &*it;
}

bool InputFrameBuilder::ApplyFinger(const Event& e, Blocked& blocked) {
    const int id = e.channel;
    if (std::find(blocked.fingers.begin(), blocked.fingers.end(), id) != blocked.fingers.end()) return false;
    Finger* f = FindFinger(id);
    switch (e.kind) {
        case Kind::FingerDown:
            if (f) {  // a second down without an up: the finger is where the new one says
                f->position = e.position;
                return true;
            }
            // Inserting at the lower bound keeps fingers_ sorted by id, which gives the touches
            // their order and lets EndFrame find the lowest id first.
            fingers_.insert(
                std::lower_bound(fingers_.begin(), fingers_.end(), id, [](const Finger& a, int b) { return a.id < b; }),
                Finger{id, e.position, e.position, true});
            return true;
        case Kind::FingerMove:
            // Several moves in one frame collapse into the last position; a move for an unknown
            // finger is ignored.
            if (f) f->position = e.position;
            return true;
        default:  // up or cancel
            if (!f) return true;
            blocked.fingers.push_back(id);
            // A tap that starts and ends within one frame is reported as Began now, and its end
            // waits for the next frame. A finger is thus never both began and ended in one report.
            if (f->began) return false;
            if (e.kind == Kind::FingerUp && e.flag) f->position = e.position;
            (e.kind == Kind::FingerCancel ? f->canceled : f->ended) = true;
            return true;
    }
}

void InputFrameBuilder::Apply(const Event& e, Blocked& blocked, std::vector<Event>& later) {
    const auto index = size_t(e.channel);
    bool applied = true;
    switch (e.kind) {
        case Kind::FingerDown:
        case Kind::FingerMove:
        case Kind::FingerUp:
        case Kind::FingerCancel:
            applied = ApplyFinger(e, blocked);
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            applied = ApplyEdge(e.kind == Kind::KeyDown, e.flag, index, keysHeld_, keysDown_, keysUp_, &keysRepeated_,
                                blocked.keys);
            break;
        case Kind::ButtonDown:
        case Kind::ButtonUp:
            applied = ApplyEdge(e.kind == Kind::ButtonDown, false, index, buttonsHeld_, buttonsDown_, buttonsUp_,
                                static_cast<decltype(buttonsHeld_)*>(nullptr), blocked.buttons);
            break;
        case Kind::ReleaseAll:
            // Each held key goes through Apply as an ordinary release, so one pressed in this same
            // frame still shows its press first and gets its KeyUp queued for the next.
            for (size_t k = 0; k < keysHeld_.size(); ++k)
                if (keysHeld_[k]) Apply({Kind::KeyUp, int(k)}, blocked, later);
            for (size_t b = 0; b < buttonsHeld_.size(); ++b)
                if (buttonsHeld_[b]) Apply({Kind::ButtonUp, int(b)}, blocked, later);
            [[fallthrough]];
        case Kind::CancelAll: {
            std::vector<int> ids;
            for (const Finger& f : fingers_)
                if (!f.ended && !f.canceled) ids.push_back(f.id);
            for (int id : ids) Apply({Kind::FingerCancel, id}, blocked, later);
            break;
        }
    }
    // Appending in arrival order matters, since the next frame replays this list from the front.
    if (!applied) later.push_back(e);
}

void InputFrameBuilder::ReportTouches(InputState& state) {
    state.touches.clear();
    for (Finger& f : fingers_) {
        // The delta is measured from the last reported position, not the last event: reported at
        // 10, moved to 14 and then 17, it is 7.
        Touch t{f.id, f.position, f.began ? Vector2::Zero() : f.position - f.reported, TouchPhase::Began};
        if (f.began) t.phase = TouchPhase::Began;
        else if (f.canceled) t.phase = TouchPhase::Canceled;
        else if (f.ended) t.phase = TouchPhase::Ended;
        else if (t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f) t.phase = TouchPhase::Moved;
        else t.phase = TouchPhase::Stationary;
        state.touches.push_back(t);
        // Must follow the delta calculation above, as it sets the starting point for the next
        // frame's delta.
        f.reported = f.position;
        f.began = false;
    }
}

// Clears what lasted one frame, replays the events, then copies the result into `state`. Held bits
// and live fingers carry over between calls.
void InputFrameBuilder::EndFrame(InputState& state) {
    // Fingers reported as ended or canceled last frame are gone now; edges last one frame.
    std::erase_if(fingers_, [](const Finger& f) { return f.ended || f.canceled; });
    keysDown_.reset();
    keysUp_.reset();
    keysRepeated_.reset();
    buttonsDown_.reset();
    buttonsUp_.reset();

    // Postponed events are older than the queued ones, so they go first.
    std::vector<Event> events = std::move(waiting_);
    events.insert(events.end(), queue_.begin(), queue_.end());
    queue_.clear();
    // A moved-from vector has unspecified contents; it must be empty before Apply appends this
    // frame's postponed events.
    waiting_.clear();
    Blocked blocked;
    for (const Event& e : events) Apply(e, blocked, waiting_);
    overflowLogged_ = false;

    ReportTouches(state);
    state.keysHeld = keysHeld_;
    state.keysDown = keysDown_;
    state.keysUp = keysUp_;
    state.keysRepeated = keysRepeated_;
    state.buttonsHeld = buttonsHeld_;
    state.buttonsDown = buttonsDown_;
    state.buttonsUp = buttonsUp_;
    state.mousePosition = mousePosition_;
    // Absolute and relative motion add up: a move from x 100 to 110 plus a relative 3 gives 13.
    state.mouseDelta = mousePosition_ - lastMousePosition_ + relativeMotion_;
    lastMousePosition_ = mousePosition_;
    relativeMotion_ = {};
    state.scrollDelta = scroll_;
    scroll_ = {};
    state.text = std::move(text_);
    text_.clear();
    // Taken from the press edge, not the held bit, so holding the key reports it once.
    state.backPressed = keysDown_[InputState::KeyIndex(KeyCode::Escape)];

    state.pointerDelta = state.mouseDelta;
    // Touch movement stands in only when the mouse did not move. Began is skipped because its
    // delta is zero, so another finger already down can supply the value; an ended finger still
    // counts with its last movement.
    if (state.pointerDelta.SqrMagnitude() == 0.0f) {
        for (const Touch& t : state.touches)
            if (t.phase != TouchPhase::Began && t.phase != TouchPhase::Canceled) {
                state.pointerDelta = t.deltaPosition;
                break;
            }
    }
}
