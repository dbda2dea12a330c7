// Input: the static facade over the current world's InputService snapshot.
#include "platform/input/input.h"

#include <atomic>
#include <set>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"

namespace {

// Answers input queries from the snapshot held by the current world's InputService. The queries go
// through CurrentState, which supplies a neutral snapshot when there is no service, and KeyBit and
// ButtonBit guard the bitset lookups. The text-input switches talk to the service directly. World
// and service are looked up on each call; the only changing state kept here records which warnings
// were already logged.
InputService* CurrentService() {
    World* world = World::Current();
    return world ? world->GetService<InputService>() : nullptr;
}

const InputState& CurrentState() {
    // Static, so the returned reference stays valid after the function ends.
    static const InputState neutral;
    InputService* service = CurrentService();
    return service ? service->State() : neutral;
}

bool KeyBit(const std::bitset<InputState::KeyCount>& bits, KeyCode key) {
    // The validity test must come first, because the bitset's operator[] does no range check.
    return InputState::ValidKey(key) && bits[InputState::KeyIndex(key)];
}

bool ButtonBit(const std::bitset<InputState::MouseButtonCount>& bits, int button) {
    // Without the test, a negative button would turn into a huge index in the cast.
    return InputState::ValidButton(button) && bits[size_t(button)];
}

float KeyAxis(const InputState& s, KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) {
    float v = 0.0f;
    // Two keys for the same direction count once: A with LeftArrow gives -1, and adding D brings
    // it to 0.
    if (KeyBit(s.keysHeld, negA) || KeyBit(s.keysHeld, negB)) v -= 1.0f;
    if (KeyBit(s.keysHeld, posA) || KeyBit(s.keysHeld, posB)) v += 1.0f;
    return v;
}

}  // namespace

int Input::TouchCount() { return int(CurrentState().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = CurrentState().touches;
    if (index < 0 || size_t(index) >= touches.size()) {
        static std::atomic<bool> logged{false};
        // exchange returns the old value, so only the first bad index of the run is logged,
        // whichever index it was.
        if (!logged.exchange(true))
            Log::Warning("Input::GetTouch(" + std::to_string(index) + ") is outside 0.." +
                         std::to_string(int(touches.size()) - 1) + "; returning an empty touch");
        return {};
    }
    return touches[size_t(index)];
}

bool Input::GetKey(KeyCode key) { return KeyBit(CurrentState().keysHeld, key); }
bool Input::GetKeyDown(KeyCode key) { return KeyBit(CurrentState().keysDown, key); }
bool Input::GetKeyUp(KeyCode key) { return KeyBit(CurrentState().keysUp, key); }
bool Input::GetKeyRepeated(KeyCode key) { return KeyBit(CurrentState().keysRepeated, key); }
// Looks at keys alone; mouse buttons are held in a separate bitset.
bool Input::AnyKey() { return CurrentState().keysHeld.any(); }
bool Input::AnyKeyDown() { return CurrentState().keysDown.any(); }

bool Input::GetMouseButton(int button) { return ButtonBit(CurrentState().buttonsHeld, button); }
bool Input::GetMouseButtonDown(int button) { return ButtonBit(CurrentState().buttonsDown, button); }
bool Input::GetMouseButtonUp(int button) { return ButtonBit(CurrentState().buttonsUp, button); }
Vector2 Input::MousePosition() { return CurrentState().mousePosition; }
Vector2 Input::MouseScrollDelta() { return CurrentState().scrollDelta; }

float Input::GetAxis(std::string_view name) {
    const InputState& s = CurrentState();
    // Names must match exactly, including case: "mouse x" falls through to the warning.
    if (name == "Mouse X") return s.pointerDelta.x * PointerAxisScale;
    if (name == "Mouse Y") return s.pointerDelta.y * PointerAxisScale;
    if (name == "Horizontal") return KeyAxis(s, KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
    if (name == "Vertical") return KeyAxis(s, KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
    if (name == "Mouse ScrollWheel") return s.scrollDelta.y;
    static std::set<std::string, std::less<>> reported;  // main thread only
    // insert reports true only for a name not seen before, which gives one warning per unknown
    // name.
    if (reported.insert(std::string(name)).second)
        Log::Warning("Input::GetAxis: no axis named \"" + std::string(name) + "\"; reads 0");
    return 0.0f;
}

bool Input::BackPressed() { return CurrentState().backPressed; }
std::string Input::TextInput() { return CurrentState().text; }

void Input::StartTextInput() {
    if (InputService* service = CurrentService()) service->SetTextInputActive(true);
}
void Input::StopTextInput() {
    if (InputService* service = CurrentService()) service->SetTextInputActive(false);
}
bool Input::IsTextInputActive() {
    InputService* service = CurrentService();
    // Without a service this reads false, matching StartTextInput, which then does nothing.
    return service && service->TextInputActive();
}
