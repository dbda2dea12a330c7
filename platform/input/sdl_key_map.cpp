// KeyCodeFromSdl: letters, digits and function keys by range, the rest from a table.
#include "platform/input/sdl_key_map.h"

#include <utility>

namespace {
// Translates an SDL key symbol in two stages: contiguous runs are shifted by their distance from
// the first key, and what remains is looked up in a table. The shift works only while KeyCode
// lists the matching keys in the same unbroken order, so inserting a value inside such a run would
// break it.
KeyCode Offset(KeyCode first, int delta) { return static_cast<KeyCode>(static_cast<int>(first) + delta); }
}  // namespace

KeyCode KeyCodeFromSdl(SDL_Keycode sym) {
    // SDL names letter keys by their lower-case character, with or without Shift: SDLK_c lies 2
    // after SDLK_a and gives the value 2 after KeyCode::A.
    if (sym >= SDLK_a && sym <= SDLK_z) return Offset(KeyCode::A, sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return Offset(KeyCode::Alpha0, sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return Offset(KeyCode::F1, sym - SDLK_F1);
    // Keypad 0 is left to the table because SDL places it after keypad 9, not before 1.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return Offset(KeyCode::Keypad1, sym - SDLK_KP_1);
    static const std::pair<SDL_Keycode, KeyCode> table[] = {
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_TAB, KeyCode::Tab},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_DELETE, KeyCode::Delete},
        {SDLK_INSERT, KeyCode::Insert},
        {SDLK_HOME, KeyCode::Home},
        {SDLK_END, KeyCode::End},
        {SDLK_PAGEUP, KeyCode::PageUp},
        {SDLK_PAGEDOWN, KeyCode::PageDown},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_RCTRL, KeyCode::RightControl},
        {SDLK_LALT, KeyCode::LeftAlt},
        {SDLK_RALT, KeyCode::RightAlt},
        {SDLK_CAPSLOCK, KeyCode::CapsLock},
        {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_KP_PLUS, KeyCode::KeypadPlus},
        {SDLK_KP_MINUS, KeyCode::KeypadMinus},
        {SDLK_MINUS, KeyCode::Minus},
        {SDLK_EQUALS, KeyCode::Equals},
        {SDLK_COMMA, KeyCode::Comma},
        {SDLK_PERIOD, KeyCode::Period},
        {SDLK_SLASH, KeyCode::Slash},
        {SDLK_SEMICOLON, KeyCode::Semicolon},
        {SDLK_QUOTE, KeyCode::Quote},
        {SDLK_LEFTBRACKET, KeyCode::LeftBracket},
        {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
        {SDLK_BACKSLASH, KeyCode::Backslash},
        {SDLK_BACKQUOTE, KeyCode::BackQuote},
    };
    // A linear search is enough for a list this short; the first match wins.
    for (const auto& [sdl, key] : table)
        if (sdl == sym) return key;
    return KeyCode::None;
}
