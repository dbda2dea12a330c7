// Game set-up: everything `sortie` does between parsing its options and exiting, split so that
// benchmarks and tests can run the same start-up.
#pragma once

#include <memory>

#include "app/command_line.h"
#include "platform/services/ads/ad_network_settings.h"

class World;
class IPreferences;
class GlRenderer;

// The simulated ad network's behaviour: the settings file, with the seed from the command line,
// else the file's, else (headless only) a fixed one.
SimAds::NetworkSettings AdNetworkSettings(const CommandLine& options);

// Registers every component type and resource loader of the engine and the game. Idempotent.
void RegisterAllComponents();

// A world with its scene source, services and preferences, ready to step.
struct GameSession {
    std::unique_ptr<IPreferences> prefs;
    std::unique_ptr<World> world;
    GlRenderer* renderer = nullptr;  // the window's renderer (a world service); null when headless
    ~GameSession();
};
std::unique_ptr<GameSession> CreateSession(const CommandLine& options);

int RunGame(const CommandLine& options);
