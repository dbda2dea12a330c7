// SceneManager facade over World::Current().
#include "platform/core/scene_manager.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

// Does nothing, without a log line, when there is no current world.
void SceneManager::LoadScene(int buildIndex) {
    if (World* w = World::Current()) w->LoadScene(buildIndex);
}

// The result is non-null even without a world; that operation stays at progress 0 and not done.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (World* w = World::Current()) return w->LoadSceneAsync(buildIndex);
    Log::Error("LoadSceneAsync without a world");
    return std::make_shared<AsyncOperation>();
}

// Without a world this gives build index -1 and an empty name.
SceneInfo SceneManager::GetActiveScene() {
    World* w = World::Current();
    if (!w) return {};
    return {w->ActiveScene().BuildIndex(), w->ActiveScene().Name()};
}

int SceneManager::SceneCountInBuildSettings() {
    World* w = World::Current();
    return w ? w->SceneCount() : 0;
}
