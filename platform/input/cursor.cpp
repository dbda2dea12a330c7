// Cursor: the static facade over the current world's InputService cursor state.
#include "platform/input/cursor.h"

#include "platform/core/world.h"
#include "platform/input/input_service.h"

namespace {
// Reads and changes the cursor state held by the current world's InputService, which is looked up
// on each call so that a change of world needs no update here.
InputService* CurrentService() {
    World* world = World::Current();
    return world ? world->GetService<InputService>() : nullptr;
}
}  // namespace

CursorLockMode Cursor::LockState() {
    InputService* s = CurrentService();
    return s ? s->CursorState().lock : CursorLockMode::None;
}

void Cursor::SetLockState(CursorLockMode mode) {
    // The service takes both values together, so the current visibility is passed back unchanged.
    if (InputService* s = CurrentService()) s->SetCursorState({mode, s->CursorState().visible});
}

bool Cursor::Visible() {
    InputService* s = CurrentService();
    return !s || s->CursorState().visible;
}

void Cursor::SetVisible(bool visible) {
    if (InputService* s = CurrentService()) s->SetCursorState({s->CursorState().lock, visible});
}
