// SceneFiles: the scene source of the game: assets/Scenes/scenes.json lists the scenes by build
// index ({"scenes": ["Boot", "Menu", ...]}) and assets/Scenes/<Name>.json holds each scene:
// {"settings": {...}, "objects": [object descriptions]}.
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene.h"

class SceneFiles : public SceneSource {
public:
    // Reads the scene list in `folder`; a missing or malformed list is logged and empty.
    explicit SceneFiles(std::string folder);
    // A scene list given directly (tests): name -> file text.
    SceneFiles(std::vector<std::string> names, std::vector<std::string> texts);

    int SceneCount() const override { return static_cast<int>(names_.size()); }
    // The build index of the scene named `name`: its place in the list, or for a scene file in
    // the folder that the list leaves out (a test scene), a new index after the listed ones.
    // -1 when there is no such scene (the list itself and names with a path separator name none).
    int IndexOf(const std::string& name);
    // The listed names, in build order.
    const std::vector<std::string>& Names() const { return names_; }
    std::string SceneName(int buildIndex) const override;
    std::unique_ptr<PreparedScene> Prepare(int buildIndex) override;
    void Instantiate(World& world, PreparedScene& prepared, Scene& into) override;

private:
    std::string folder_;
    std::vector<std::string> names_;
    std::vector<std::string> texts_;  // in-memory scenes; empty when read from files
};
