// CommandLine: the options of the `sortie` program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct CommandLine {
    // --screenshot N:FILE.png: frame N (0 is the first) is saved as FILE.png.
    struct Screenshot {
        long frame = 0;
        std::string path;
    };

    bool headless = false;
    std::optional<long> frames;  // stop after this many frames
    std::string dataDir;         // the profile folder (default: the user's data folder)
    std::string lang;            // overrides the system language ("en", "ru", "zh", ...)
    bool fullscreen = false;
    std::optional<uint32_t> seed;             // the simulated ad network's seed (0: a new one every run)
    std::optional<std::pair<int, int>> size;  // --size WxH: the window's (or offscreen frame's) size
    std::string inputScript;                  // a script of input to play (see InputScript)
    std::vector<Screenshot> screenshots;
    std::string scene;  // a scene to start in place of the boot scene
    bool frameTimes = false;  // log the frame rate and frame times every few seconds
    bool help = false;
    std::vector<std::string> errors;

    static CommandLine Parse(int argc, char** argv);
    static const char* Usage();
};
