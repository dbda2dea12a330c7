// Scene: one loaded scene (by build index) and its root objects, or the persistent scene that
// holds objects kept across loads. Settings are the scene file's "settings" object (fog,
// navigation agent sizes, ...), read by services when the scene loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class SceneObject;
class World;

class Scene {
public:
    Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
    int BuildIndex() const { return buildIndex_; }
    const std::string& Name() const { return name_; }
    bool IsPersistent() const { return buildIndex_ == kPersistentIndex; }
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    const nlohmann::json& Settings() const { return settings_; }
    void SetSettings(nlohmann::json settings) { settings_ = std::move(settings); }

    static constexpr int kPersistentIndex = -2;

private:
    friend class World;
    int buildIndex_;
    std::string name_;
    std::vector<SceneObject*> roots_;
    nlohmann::json settings_ = nlohmann::json::object();
};

// What a scene file has become after it was read, before its objects are created. Produced by
// the content loader; opaque to the core.
class PreparedScene {
public:
    virtual ~PreparedScene() = default;
};

// Turns build indices into scenes. The content module provides the real one.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual int SceneCount() const = 0;
    virtual std::string SceneName(int buildIndex) const = 0;
    // Reads and checks the scene file; nullptr (logged) when it cannot be used.
    virtual std::unique_ptr<PreparedScene> Prepare(int buildIndex) = 0;
    // Creates the prepared objects as roots of `into`.
    virtual void Instantiate(World& world, PreparedScene& prepared, Scene& into) = 0;
};

// The state of an asynchronous scene load.
class AsyncOperation {
public:
    // Up to 0.9 while activation is held, 1 once the scene has been activated.
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

private:
    friend class World;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
    int buildIndex_ = -1;
    std::unique_ptr<PreparedScene> prepared_;
};
