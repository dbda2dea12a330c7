// SceneManager: scene loading by build index for game code, over the current world.
#pragma once

#include <memory>
#include <string>

#include "platform/core/scene.h"

struct SceneInfo {
    int buildIndex = -1;
    std::string name;
};

class SceneManager {
public:
    // Replaces the active scene at the end of this frame.
    static void LoadScene(int buildIndex);
    // Progress holds at 0.9 until activation is allowed; activation happens on a later frame.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static SceneInfo GetActiveScene();
    static int SceneCountInBuildSettings();
};
