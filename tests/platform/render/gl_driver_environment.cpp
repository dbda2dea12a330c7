// Keeps SDL's video subsystem and the GL driver loaded for the whole test run. The offscreen
// image tests open and close a window each; without this, Mesa's driver would be unloaded and
// reloaded every time, and the few allocations it never frees would be reported by the leak
// checker against an unloaded library that no suppression can name.
#include <gtest/gtest.h>

#include <SDL.h>

namespace {
class GlDriverEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
    }
};
[[maybe_unused]] ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GlDriverEnvironment);
}  // namespace
