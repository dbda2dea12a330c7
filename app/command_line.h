// CommandLine: the options of the `sortie` program.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool headless = false;
    std::optional<long> frames;  // stop after this many frames
    std::string dataDir;         // the profile folder (default: the user's data folder)
    std::string lang;            // overrides the system language ("en", "ru", "zh", ...)
    bool fullscreen = false;
    bool help = false;
    std::vector<std::string> errors;

    static CommandLine Parse(int argc, char** argv);
    static const char* Usage();
};
