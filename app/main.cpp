// sortie: the program. Picks the back ends (window or headless), opens the profile, loads
// scene 0 and runs the frame loop until the game quits or the frame budget is spent.
#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/game_setup.h"

int main(int argc, char** argv) {
    CommandLine options = CommandLine::Parse(argc, argv);
    if (options.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (!options.errors.empty()) {
        for (auto& e : options.errors) std::fprintf(stderr, "sortie: %s\n", e.c_str());
        std::fputs(CommandLine::Usage(), stderr);
        return 2;
    }
    return RunGame(options);
}
