// InputScript: parsing the script's lines and feeding their actions frame by frame.
#include "platform/input/input_script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/application.h"
#include "platform/input/scripted_input_source.h"

namespace {

// Turns script text into a list of actions ordered by frame and replays it into a
// ScriptedInputSource. Load reads a file and hands its text to Parse, which cuts each line into
// words with NextWord and checks numbers with WholeNumber and Number before appending an action.
// Feed then walks the list with a cursor that only moves forward, so a script plays once and
// frames must be fed in rising order. Percentages stay fractions until Feed calls ToPixels.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The next word of `rest`, which loses it and the blanks before it; empty at the end.
std::string_view NextWord(std::string_view& rest) {
    size_t start = 0;
    while (start < rest.size() && IsSpace(rest[start])) ++start;
    size_t end = start;
    while (end < rest.size() && !IsSpace(rest[end])) ++end;
    std::string_view word = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return word;
}

// from_chars has to consume the whole word, so "12x" is refused, as are "-3", a value too large
// for long and an empty word.
std::optional<long> WholeNumber(std::string_view word) {
    long n = 0;
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (word.empty() || ec != std::errc() || p != word.data() + word.size() || n < 0) return std::nullopt;
    return n;
}

std::optional<float> Number(std::string_view word) {
    float v = 0;
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    // from_chars also reads inf and nan, which would pass the other checks, so isfinite keeps them
    // out of positions.
    if (word.empty() || ec != std::errc() || p != word.data() + word.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

InputScript::Parsed InputScript::Parse(std::string_view text) {
    Parsed out;
    InputScript script;
    long frame = 0;
    int lineNumber = 0;
    // Returns out with only the error set; the script is assigned after the last line, so one bad
    // line leaves no partial script.
    auto fail = [&](const std::string& what) {
        out.error = "line " + std::to_string(lineNumber) + ": " + what;
        return out;
    };
    auto coordinate = [](std::string_view word) -> std::optional<Coordinate> {
        if (!word.empty() && word.back() == '%') {
            // Drops the sign and scales, so 50% becomes 0.5 with fraction set; a lone % leaves an
            // empty word, which Number refuses.
            if (auto v = Number(word.substr(0, word.size() - 1))) return Coordinate{*v / 100.0f, true};
            return std::nullopt;
        }
        if (auto v = Number(word)) return Coordinate{*v, false};
        return std::nullopt;
    };

    while (!text.empty()) {
        ++lineNumber;
        const size_t newline = text.find('\n');
        std::string_view rest = text.substr(0, newline);
        // The last line may lack a newline; removing all that is left then ends the loop.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);

        std::string_view word = NextWord(rest);
        if (word.empty() || word.front() == '#') continue;
        if (word == "wait") {
            const auto frames = WholeNumber(NextWord(rest));
            if (!frames) return fail("wait takes a whole number of frames");
            if (!NextWord(rest).empty()) return fail("wait takes one number");
            frame += *frames;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(word.front()))) {
            const auto at = WholeNumber(word);
            if (!at) return fail("'" + std::string(word) + "' is not a frame number");
            // The same frame may repeat. After a line at 10 and wait 5 the current frame is 15, so
            // a leading 12 is refused and 15 is accepted.
            if (*at < frame)
                return fail("frame " + std::to_string(*at) + " comes before frame " + std::to_string(frame));
            frame = *at;
            word = NextWord(rest);
        }

        Action a;
        a.frame = frame;
        if (word == "touch") {
            const auto finger = WholeNumber(NextWord(rest));
            if (!finger || *finger > 15) return fail("touch takes a finger number from 0 to 15");
            a.finger = static_cast<int>(*finger);
            // Separate statements fix the order of X and Y, as each NextWord call takes its word
            // off rest.
            const auto x = coordinate(NextWord(rest));
            const auto y = coordinate(NextWord(rest));
            if (!x || !y) return fail("touch takes a position X Y in pixels or per cent (50%)");
            a.x = *x;
            a.y = *y;
            const std::string_view phase = NextWord(rest);
            if (phase == "began") a.kind = Kind::TouchBegan;
            else if (phase == "moved") a.kind = Kind::TouchMoved;
            else if (phase == "ended") a.kind = Kind::TouchEnded;
            else if (phase == "canceled") a.kind = Kind::TouchCanceled;
            else if (phase == "tap") a.kind = Kind::Tap;
            else return fail("touch phase '" + std::string(phase) + "' is not began, moved, ended, canceled or tap");
        } else if (word == "key") {
            const std::string_view name = NextWord(rest);
            a.key = KeyCodeFromName(name);
            if (a.key == KeyCode::None) return fail("no key is named '" + std::string(name) + "'");
            const std::string_view phase = NextWord(rest);
            if (phase == "down") a.kind = Kind::KeyDown;
            else if (phase == "up") a.kind = Kind::KeyUp;
            else if (phase == "press") a.kind = Kind::KeyPress;
            else if (phase == "repeat") a.kind = Kind::KeyRepeat;
            else return fail("key phase '" + std::string(phase) + "' is not down, up, press or repeat");
        } else if (word == "mouse") {
            const auto x = coordinate(NextWord(rest));
            const auto y = coordinate(NextWord(rest));
            if (!x || !y) return fail("mouse takes a position X Y in pixels or per cent (50%)");
            a.kind = Kind::Mouse;
            a.x = *x;
            a.y = *y;
        } else if (word == "text") {
            // Takes off just the one blank after the word, so further leading blanks are typed;
            // the carriage return of a CRLF line is not.
            if (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
            if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
            if (rest.empty()) return fail("text needs the text to type");
            a.kind = Kind::Text;
            a.text = std::string(rest);
            // Emptied so that the check for extra words below passes.
            rest = {};
        } else {
            return fail("'" + std::string(word) + "' is not touch, key, mouse, text or wait");
        }
        if (!NextWord(rest).empty()) return fail("too many words for " + std::string(word));
        // The frame never goes down while parsing, so appending keeps actions_ sorted; Feed and
        // LastFrame rely on that.
        script.actions_.push_back(std::move(a));
    }
    out.script = std::move(script);
    return out;
}

InputScript::Parsed InputScript::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Parsed out;
        out.error = "cannot read " + path;
        return out;
    }
    std::ostringstream text;
    // An empty file gives empty text and parses to a script with no actions.
    text << file.rdbuf();
    return Parse(text.str());
}

// Reads the screen size at feeding time: a fraction of 0.5 on a width of 1920 gives 960, and pixel
// values pass unchanged.
Vector2 InputScript::ToPixels(const Action& action) {
    const float x = action.x.fraction ? action.x.value * float(Screen::Width()) : action.x.value;
    const float y = action.y.fraction ? action.y.value * float(Screen::Height()) : action.y.value;
    return {x, y};
}

void InputScript::Feed(long frame, ScriptedInputSource& into) {
    // next_ persists between calls, so feeding frame 7 after frame 4 queues the actions of 5, 6
    // and 7, and feeding 7 again queues nothing.
    for (; next_ < actions_.size() && actions_[next_].frame <= frame; ++next_) {
        const Action& a = actions_[next_];
        switch (a.kind) {
            case Kind::TouchBegan:
                into.FingerDown(a.finger, ToPixels(a));
                break;
            case Kind::TouchMoved:
                into.FingerMove(a.finger, ToPixels(a));
                break;
            case Kind::TouchEnded:
                into.FingerUp(a.finger, ToPixels(a));
                break;
            case Kind::TouchCanceled:
                // Cancels all fingers; the finger and position the line had to give are not used.
                into.CancelFingers();
                break;
            case Kind::Tap:
                into.Tap(a.finger, ToPixels(a));
                break;
            case Kind::KeyDown:
                into.KeyDown(a.key);
                break;
            case Kind::KeyUp:
                into.KeyUp(a.key);
                break;
            case Kind::KeyPress:
                into.PressKey(a.key);
                break;
            case Kind::KeyRepeat:
                into.KeyRepeat(a.key);
                break;
            case Kind::Mouse:
                into.MouseMove(ToPixels(a));
                break;
            case Kind::Text:
                into.Type(a.text);
                break;
        }
    }
}
