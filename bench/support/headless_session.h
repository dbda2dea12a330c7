// HeadlessSession: the game's own session for a benchmark, headless on a fresh profile in a
// temporary folder that is removed at the end, with the console log off.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "app/game_setup.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "sdk/sdk_process_state.h"

// The build index of the scene `name`, or -1.
inline int SceneIndex(World& world, std::string_view name) {
    for (int i = 0; i < world.SceneCount(); ++i)
        if (world.GetSceneSource()->SceneName(i) == name) return i;
    return -1;
}

struct HeadlessSession {
    std::filesystem::path folder;
    std::unique_ptr<GameSession> session;

    // False when the temporary folder cannot be made.
    bool Open() {
        Log::SetConsoleEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "sortie-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return false;
        folder = pattern;
        ResetSdkProcessState();
        CommandLine options;
        options.headless = true;
        options.dataDir = folder.string();
        session = CreateSession(options);
        return session != nullptr;
    }
    World& GetWorld() { return *session->world; }

    HeadlessSession() = default;
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;
    ~HeadlessSession() {
        session.reset();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};
