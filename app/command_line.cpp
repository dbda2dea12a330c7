// Command-line parsing for `sortie`.
#include "app/command_line.h"

#include <charconv>
#include <string_view>

#include "platform/core/json_document.h"

CommandLine CommandLine::Parse(int argc, char** argv) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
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
        else if (a == "--frames") {
            if (auto v = value("--frames")) {
                long n = 0;
                auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
                if (ec != std::errc() || p != v->data() + v->size() || n < 0)
                    c.errors.push_back("--frames takes a whole number");
                else c.frames = n;
            }
        } else if (a == "--data-dir") {
            if (auto v = value("--data-dir")) c.dataDir = *v;
        } else if (a == "--lang") {
            if (auto v = value("--lang")) c.lang = *v;
        } else {
            c.errors.push_back("unknown option " + ClipForLog(a));
        }
    }
    return c;
}

const char* CommandLine::Usage() {
    return "usage: sortie [--headless] [--frames N] [--data-dir DIR] [--lang CODE] [--fullscreen]\n"
           "  --headless       run without a window or sound, with a fixed 1/60 s frame\n"
           "  --frames N       stop after N frames\n"
           "  --data-dir DIR   keep the player profile in DIR\n"
           "  --lang CODE      use this language instead of the system's (en, zh, fr, de, ru, ko, it, ...)\n"
           "  --fullscreen     start full screen (F11 toggles)\n";
}
