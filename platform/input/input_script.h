// InputScript: a small text script of input, each line acting at a frame of the run, so a run can
// be replayed without a person (`sortie --input-script FILE`). One action a line:
//
//   [FRAME] touch FINGER X Y PHASE   PHASE: began, moved, ended, canceled (every finger), tap
//   [FRAME] key NAME PHASE           NAME: a KeyCode name (Escape, Space, W, Alpha1, F11; any case)
//                                    PHASE: down, up, press (down, then up a frame later), repeat
//   [FRAME] mouse X Y                the mouse pointer moves there
//   [FRAME] text WORDS...            typed text, the rest of the line (seen only while a text field
//                                    takes text)
//   wait FRAMES                      the lines after it act FRAMES frames later
//
// A leading FRAME (0 is the run's first frame) sets the frame the line and the ones after it act
// at; frames never go back. Positions are pixels with the origin at the bottom left and y up, as
// Input reports them, or per cent of the screen's width and height ("50%"), read when the line
// acts. Blank lines and lines starting with '#' are skipped. Main thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/math/vector2.h"

class ScriptedInputSource;

class InputScript {
public:
    // The parsed script, or the first fault as "line N: what is wrong".
    struct Parsed;
    static Parsed Parse(std::string_view text);
    // Reads and parses a file; a file that cannot be read is a fault too.
    static Parsed Load(const std::string& path);

    // Queues on `into` the actions of `frame`, in script order. Frames are fed in increasing
    // order; a frame skipped over has its actions queued with the next one fed.
    void Feed(long frame, ScriptedInputSource& into);
    // The frame of the last action (-1 for an empty script).
    long LastFrame() const { return actions_.empty() ? -1 : actions_.back().frame; }
    bool Finished() const { return next_ >= actions_.size(); }

private:
    // A coordinate: pixels, or a fraction of the screen's size.
    struct Coordinate {
        float value = 0;
        bool fraction = false;
    };
    enum class Kind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCanceled,
        Tap,
        KeyDown,
        KeyUp,
        KeyPress,
        KeyRepeat,
        Mouse,
        Text
    };
    struct Action {
        long frame = 0;
        Kind kind = Kind::Tap;
        int finger = 0;
        KeyCode key = KeyCode::None;
        Coordinate x, y;
        std::string text;
    };
    static Vector2 ToPixels(const Action& action);

    std::vector<Action> actions_;  // by frame
    size_t next_ = 0;
};

struct InputScript::Parsed {
    std::optional<InputScript> script;
    std::string error;  // empty when the script parsed
};
