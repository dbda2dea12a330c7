// CommandLine: the options of the `sortie` program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool headless = false;
    std::optional<long> frames;  // stop after this many frames
    std::string dataDir;         // the profile folder (default: the user's data folder)
    std::string lang;            // overrides the system language ("en", "ru", "zh", ...)
    bool fullscreen = false;
    std::optional<uint32_t> seed;  // the simulated ad network's seed (0: a new one every run)
    bool help = false;
    std::vector<std::string> errors;

    static CommandLine Parse(int argc, char** argv);
    static const char* Usage();
};
