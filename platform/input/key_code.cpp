// Key names: the KeyCode enumerators as text, for scripts and log lines.
#include "platform/input/key_code.h"

#include <array>
#include <cctype>

namespace {
// Converts between key codes and their names through one table, indexed by the numeric value of
// the enumerator. KeyCodeName reads the entry at the key's index; KeyCodeFromName scans the
// entries through SameIgnoringCase and turns the matching index back into a code. Only its
// position ties a name to its key, so the entries must stand in the order of the KeyCode
// enumerators, and a new enumerator needs its name at the same place. These are also the words a
// script's key lines use, so renaming an entry changes which scripts parse.
constexpr std::array<const char*, static_cast<size_t>(KeyCode::Count)> kNames = {"None",
                                                                                 "Backspace",
                                                                                 "Tab",
                                                                                 "Return",
                                                                                 "Escape",
                                                                                 "Space",
                                                                                 "Delete",
                                                                                 "Insert",
                                                                                 "Home",
                                                                                 "End",
                                                                                 "PageUp",
                                                                                 "PageDown",
                                                                                 "UpArrow",
                                                                                 "DownArrow",
                                                                                 "LeftArrow",
                                                                                 "RightArrow",
                                                                                 "LeftShift",
                                                                                 "RightShift",
                                                                                 "LeftControl",
                                                                                 "RightControl",
                                                                                 "LeftAlt",
                                                                                 "RightAlt",
                                                                                 "CapsLock",
                                                                                 "Alpha0",
                                                                                 "Alpha1",
                                                                                 "Alpha2",
                                                                                 "Alpha3",
                                                                                 "Alpha4",
                                                                                 "Alpha5",
                                                                                 "Alpha6",
                                                                                 "Alpha7",
                                                                                 "Alpha8",
                                                                                 "Alpha9",
                                                                                 "A",
                                                                                 "B",
                                                                                 "C",
                                                                                 "D",
                                                                                 "E",
                                                                                 "F",
                                                                                 "G",
                                                                                 "H",
                                                                                 "I",
                                                                                 "J",
                                                                                 "K",
                                                                                 "L",
                                                                                 "M",
                                                                                 "N",
                                                                                 "O",
                                                                                 "P",
                                                                                 "Q",
                                                                                 "R",
                                                                                 "S",
                                                                                 "T",
                                                                                 "U",
                                                                                 "V",
                                                                                 "W",
                                                                                 "X",
                                                                                 "Y",
                                                                                 "Z",
                                                                                 "F1",
                                                                                 "F2",
                                                                                 "F3",
                                                                                 "F4",
                                                                                 "F5",
                                                                                 "F6",
                                                                                 "F7",
                                                                                 "F8",
                                                                                 "F9",
                                                                                 "F10",
                                                                                 "F11",
                                                                                 "F12",
                                                                                 "Keypad0",
                                                                                 "Keypad1",
                                                                                 "Keypad2",
                                                                                 "Keypad3",
                                                                                 "Keypad4",
                                                                                 "Keypad5",
                                                                                 "Keypad6",
                                                                                 "Keypad7",
                                                                                 "Keypad8",
                                                                                 "Keypad9",
                                                                                 "KeypadEnter",
                                                                                 "KeypadPlus",
                                                                                 "KeypadMinus",
                                                                                 "Minus",
                                                                                 "Equals",
                                                                                 "Comma",
                                                                                 "Period",
                                                                                 "Slash",
                                                                                 "Semicolon",
                                                                                 "Quote",
                                                                                 "LeftBracket",
                                                                                 "RightBracket",
                                                                                 "Backslash",
                                                                                 "BackQuote"};
// Catches a name left out. The array is sized by KeyCode::Count, and slots without an initializer
// become null, so one missing name shifts the later ones down and leaves the last slot null. Too
// many names already fail to compile. The order is not checked: two swapped names pass here and
// make both lookups return the wrong key.
static_assert(kNames.back() != nullptr, "every key code has its name");

// Compares byte by byte after lowering both sides, so "escape", "ESCAPE" and "Escape" are equal.
// The views need no terminating zero, which lets a word cut from the middle of a script line be
// compared without a copy.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Whole names must match, not prefixes: "F1" has 2 characters and "F11" has 3, so they differ
    // here. Equal sizes also keep b[i] in range in the loop, which counts by a alone.
    if (a.size() != b.size()) return false;
    // tolower is defined only for values an unsigned char can hold and for EOF. Where char is
    // signed, a non-ASCII byte from a script would be negative, so the casts must stay.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

// Never returns null. The pointer is to a string literal, so it stays valid for the whole run and
// the caller must not free it.
const char* KeyCodeName(KeyCode key) {
    const auto index = static_cast<size_t>(key);
    // An index past the table, KeyCode::Count included, gives "None" instead of reading beyond the
    // end. A log line therefore cannot tell such a value from KeyCode::None.
    return index < kNames.size() ? kNames[index] : "None";
}

// Walks the table from the front, so the cost grows with the number of keys. InputScript::Parse
// calls it once per key line while parsing, and Feed then works with the stored code, so no names
// are compared during playback.
KeyCode KeyCodeFromName(std::string_view name) {
    // The index is the code: "tab" matches entry 2 and returns the enumerator with value 2.
    // Starting at 1 leaves out "None", so that word is never found as a key.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (SameIgnoringCase(name, kNames[i])) return static_cast<KeyCode>(i);
    // Reached for an unknown name, for "None" and for an empty name, since no entry has length 0.
    // Callers have to test for this value; InputScript::Parse turns it into a fault on that line.
    return KeyCode::None;
}
