// KeyCodeFromSdl: SDL's key symbols to our KeyCode (the phone's back key reads as Escape). Used by
// the SDL input source only; game code never sees SDL.
#pragma once

#include <SDL2/SDL_keycode.h>

#include "platform/input/key_code.h"

// KeyCode::None for keys we do not name.
KeyCode KeyCodeFromSdl(SDL_Keycode sym);
