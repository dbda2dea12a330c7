// Game set-up: everything `sortie` does between parsing its options and exiting, split so that
// benchmarks and tests can run the same start-up.
#pragma once

#include <cstdint>
#include <memory>

#include "app/command_line.h"

class World;
class IAudioDevice;
class IPreferences;
class GlRenderer;
class InputScriptSource;
class InputSource;
class SceneFiles;

// The simulated ad network's seed: the command line's, else the settings file's (`configured`,
// 0 for none), else in a headless run a fixed one; 0 (a fresh seed) for a window without one.
uint32_t AdNetworkSeed(const CommandLine& options, uint32_t configured);

// Registers every component type and resource loader of the engine and the game. Idempotent.
void RegisterAllComponents();

// A world with its scene source, services and preferences, ready to step.
struct GameSession {
    std::unique_ptr<IPreferences> prefs;
    std::unique_ptr<World> world;
    GlRenderer* renderer = nullptr;              // the window's renderer (a world service); null when headless
                                                 // unless frames are saved (then offscreen)
    InputScriptSource* inputScript = nullptr;    // the script being played (owned by the input service)
    SceneFiles* scenes = nullptr;                // the world's scene source
    std::unique_ptr<InputSource> headlessInput;  // handed to the input service when headless or driven
    ~GameSession();
};
// RunGame's sessions also play the --input-script on top of the window's events.
std::unique_ptr<GameSession> CreateSession(const CommandLine& options);

// A headless session whose input comes from `input`: tests play the game through the real input
// path, frame by frame. Nothing is drawn, unless `offscreen`: then every frame is drawn into an
// offscreen window of the options' size (pictures, image checks). The sound goes nowhere, on a
// real-time audio clock.
std::unique_ptr<GameSession> CreateHeadlessSession(const CommandLine& options, std::unique_ptr<InputSource> input,
                                                   bool offscreen = false);
// The same with the sound going to `audio`: a device the caller mixes, so that the audio clock
// keeps to the caller's frames.
std::unique_ptr<GameSession> CreateHeadlessSession(const CommandLine& options, std::unique_ptr<InputSource> input,
                                                   bool offscreen, std::unique_ptr<IAudioDevice> audio);

// A session in a real window on the display whose input comes from `input`, not from the
// window's events, and whose ad network answers in step with the frames, as headless: the road
// driver shows the game on screen while it plays (development). The sound goes to `audio` when
// given, as in the headless session. Null, logged, when no window opens.
std::unique_ptr<GameSession> CreateDrivenWindowSession(const CommandLine& options, std::unique_ptr<InputSource> input,
                                                       std::unique_ptr<IAudioDevice> audio = nullptr);

// Loads the boot scene, or with --scene the named scene, started as the boot scene would start
// the game: the SDK started and the UI root made, without the menu screens. False (logged, with
// the scenes there are) when no scene has that name.
bool LoadFirstScene(GameSession& session, const CommandLine& options);

int RunGame(const CommandLine& options);
