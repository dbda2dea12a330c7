// Command-line parsing for `sortie`.
#include "app/command_line.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "platform/core/json_document.h"

namespace {
// Turns the program's arguments into a CommandLine in one pass from left to right. Parse compares
// each argument with the known options, and those that need a value take the next argument through
// a lambda that moves the loop index on. Bad input does not stop the pass: it adds a line to
// errors and leaves the option's field as it was, so a caller has to look at errors before relying
// on the rest.
std::optional<long> WholeNumber(std::string_view text) {
    long n = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops at the first character that is not part of the number, so comparing p with
    // the end refuses "12x"; a number too large for long sets ec.
    if (text.empty() || ec != std::errc() || p != text.data() + text.size() || n < 0) return std::nullopt;
    return n;
}

bool EndsWithPng(std::string_view path) {
    // Also refuses a bare ".png", which has no name before the extension.
    if (path.size() <= 4) return false;
    std::string tail(path.substr(path.size() - 4));
    // tolower is undefined for negative char values, hence the cast to unsigned char.
    for (char& ch : tail) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return tail == ".png";
}
}  // namespace

CommandLine CommandLine::Parse(int argc, char** argv) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument whatever it looks like: "--lang --headless" sets the language to
        // "--headless". When none is left it records the error itself, so callers add no second
        // one.
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                c.errors.push_back(std::string(name) + " needs a value");
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (a == "--headless") c.headless = true;
        else if (a == "--fullscreen") c.fullscreen = true;
        else if (a == "--help" || a == "-h") c.help = true;
        else if (a == "--frame-times") c.frameTimes = true;
        else if (a == "--frames") {
            if (auto v = value("--frames")) {
                if (auto n = WholeNumber(*v)) c.frames = *n;
                else c.errors.push_back("--frames takes a whole number");
            }
        } else if (a == "--size") {
            if (auto v = value("--size")) {
                const size_t x = v->find('x');
                // For "1280x720" x is 4, which gives 1280 and 720. Without an 'x' both stay empty
                // and the size is refused.
                const auto w = x == std::string::npos ? std::nullopt : WholeNumber(std::string_view(*v).substr(0, x));
                const auto h = x == std::string::npos ? std::nullopt : WholeNumber(std::string_view(*v).substr(x + 1));
                if (w && h && *w >= 64 && *h >= 64 && *w <= 8192 && *h <= 8192)
                    c.size = std::pair{static_cast<int>(*w), static_cast<int>(*h)};
                else c.errors.push_back("--size takes WIDTHxHEIGHT in pixels, from 64 to 8192 (1280x720)");
            }
        } else if (a == "--input-script") {
            if (auto v = value("--input-script")) c.inputScript = *v;
        } else if (a == "--screenshot") {
            if (auto v = value("--screenshot")) {
                // The first colon splits the value, so the file name may contain others.
                const size_t colon = v->find(':');
                const auto frame =
                    colon == std::string::npos ? std::nullopt : WholeNumber(std::string_view(*v).substr(0, colon));
                // The frame is tested first because without a colon, colon + 1 wraps to 0 and a
                // plain "a.png" would pass the name test.
                if (frame && EndsWithPng(std::string_view(*v).substr(colon + 1)))
                    c.screenshots.push_back({*frame, v->substr(colon + 1)});
                else c.errors.push_back("--screenshot takes FRAME:FILE.png");
            }
        } else if (a == "--scene") {
            if (auto v = value("--scene")) c.scene = *v;
        } else if (a == "--data-dir") {
            if (auto v = value("--data-dir")) c.dataDir = *v;
        } else if (a == "--seed") {
            if (auto v = value("--seed")) {
                uint32_t n = 0;
                // Parsed as an unsigned 32-bit number, so "-1" and "4294967296" both fail, while 0
                // is stored and stays distinct from no seed at all.
                auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
                if (ec != std::errc() || p != v->data() + v->size() || v->empty())
                    c.errors.push_back("--seed takes a whole number from 0 to 4294967295");
                else c.seed = n;
            }
        } else if (a == "--lang") {
            if (auto v = value("--lang")) c.lang = *v;
        } else {
            c.errors.push_back("unknown option " + ClipForLog(a));
        }
    }
    return c;
}

const char* CommandLine::Usage() {
    // The text is kept by hand: an option added to Parse needs its line here too.
    return "usage: sortie [--headless] [--frames N] [--data-dir DIR] [--lang CODE] [--fullscreen] [--seed N]\n"
           "              [--scene NAME] [--size WxH] [--input-script FILE] [--screenshot N:FILE.png]...\n"
           "              [--frame-times]\n"
           "  --headless       run without a window or sound, with a fixed 1/60 s frame (no display needed)\n"
           "  --frames N       stop after N frames\n"
           "  --data-dir DIR   keep the player profile in DIR\n"
           "  --lang CODE      use this language instead of the system's: zh, en, fr, de, ru, ko, it\n"
           "                   (any other code plays in English)\n"
           "  --fullscreen     start full screen (F11 toggles)\n"
           "  --seed N         seed of the simulated ad network (headless runs use a fixed one\n"
           "                   unless the settings give one; 0: a new one every run)\n"
           "development:\n"
           "  --scene NAME     start the scene NAME (assets/Scenes/NAME.json) in place of the boot scene\n"
           "  --size WxH       the window's size, or the headless frame's (default 1280x720)\n"
           "  --input-script FILE  play the touches, keys, mouse moves and text of FILE (see README)\n"
           "  --screenshot N:FILE.png  save frame N (0 is the first) as a PNG; headless runs draw offscreen\n"
           "  --frame-times    log the frame rate, the frame times and the frames' work every 5 s\n";
}
