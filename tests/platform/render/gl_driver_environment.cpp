// Starts SDL's video subsystem on the offscreen driver and loads the GL driver once, before any
// test runs, so every offscreen window of the run shares them whatever test opens first (the
// first window would pin them the same way, see SdlWindow). Mesa's driver frees some memory only
// at exit; reloading it per window would have the leak checker blame an unloaded library.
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
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new GlDriverEnvironment);
}  // namespace
