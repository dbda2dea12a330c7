// SceneFiles: scene list and scene file reading.
#include "platform/content/scene_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/content/object_template.h"
#include "platform/core/json_document.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {
// Turns scene names into build indices, and scene JSON into live objects in two steps. Prepare
// reads and compiles a scene into this struct without touching a World; Instantiate then applies
// the settings and creates the objects. A build index is a position in names_, which is filled
// from the folder's list file or handed over together with the scene texts. IndexOf can extend the
// list with scene files it finds in the folder, so the scene count may grow.
struct PreparedFile : PreparedScene {
    std::string file;
    Json settings;
    std::vector<ObjectSpec> objects;
};

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

// On an unreadable or malformed list the error is logged and names_ stays empty; IndexOf can still
// find scene files in the folder by name.
SceneFiles::SceneFiles(std::string folder) : folder_(std::move(folder)) {
    std::string listPath = folder_ + "/scenes.json";
    auto text = ReadText(listPath);
    if (!text) {
        Log::Error("SceneFiles: cannot read " + listPath);
        return;
    }
    std::string error;
    std::optional<Json> list = ParseJsonDocument(*text, error);
    if (!list) {
        Log::Error("SceneFiles: " + listPath + ": " + error);
        return;
    }
    if (!list->is_object() || !list->contains("scenes") || !(*list)["scenes"].is_array()) {
        Log::Error("SceneFiles: " + listPath + ": $: expected {\"scenes\": [names]}");
        return;
    }
    for (auto it = list->begin(); it != list->end(); ++it)
        if (it.key() != "scenes") Log::Warning(listPath + ": $." + ClipForLog(it.key()) + ": unknown key; ignored");
    const Json& scenes = (*list)["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].is_string()) {
            names_.push_back(scenes[i].get<std::string>());
        } else {
            Log::Error("SceneFiles: " + listPath + ": $.scenes[" + std::to_string(i) +
                       "]: scene names must be strings; this build index has no scene");
            // The blank entry keeps later indices in place: in ["A", 5, "B"], "B" still has build
            // index 2.
            names_.push_back("");
        }
    }
}

// The two vectors run in parallel: texts[i] is the JSON of names[i]. Non-empty texts switch
// Prepare and IndexOf away from the disk.
SceneFiles::SceneFiles(std::vector<std::string> names, std::vector<std::string> texts)
    : names_(std::move(names)), texts_(std::move(texts)) {}

std::string SceneFiles::SceneName(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCount()) return {};
    return names_[static_cast<size_t>(buildIndex)];
}

int SceneFiles::IndexOf(const std::string& name) {
    // "scenes" is the list file itself, not a scene, and separators are refused so that a name
    // stays directly inside the folder.
    if (name.empty() || name == "scenes" || name.find_first_of("/\\") != std::string::npos) return -1;
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    if (!texts_.empty() || !std::filesystem::is_regular_file(folder_ + "/" + name + ".json")) return -1;
    // Appending leaves existing indices unchanged: with three names listed, the new scene gets
    // index 3, and asking again finds it in the loop above.
    names_.push_back(name);
    return SceneCount() - 1;
}

std::unique_ptr<PreparedScene> SceneFiles::Prepare(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) return nullptr;
    auto index = static_cast<size_t>(buildIndex);
    // For in-memory scenes this name serves only for messages and is not opened.
    std::string file = texts_.empty() ? folder_ + "/" + names_[index] + ".json" : names_[index] + ".json";
    std::optional<std::string> text = texts_.empty() ? ReadText(file) : std::optional<std::string>(texts_[index]);
    if (!text) {
        Log::Error("SceneFiles: cannot read " + file);
        return nullptr;
    }
    std::string error;
    std::optional<Json> parsed = ParseJsonDocument(*text, error);
    if (!parsed) {
        Log::Error("SceneFiles: " + file + ": " + error);
        return nullptr;
    }
    Json& root = *parsed;
    if (!root.is_object()) {
        Log::Error("SceneFiles: " + file + ": $: expected {\"settings\": {...}, \"objects\": [...]}");
        return nullptr;
    }
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "settings" && it.key() != "objects")
            Log::Warning(file + ": $." + ClipForLog(it.key()) + ": unknown key; ignored");
    auto prepared = std::make_unique<PreparedFile>();
    prepared->file = file;
    if (root.contains("settings")) {
        // The settings can be moved out because the parsed document is not read for them again.
        if (root["settings"].is_object()) prepared->settings = std::move(root["settings"]);
        else Log::Warning(file + ": $.settings: expected an object; ignored");
    }
    // Without "objects" the scene is still prepared, just with an empty list.
    if (root.contains("objects")) prepared->objects = ObjectTemplate::CompileList(root["objects"], file, "$.objects");
    return prepared;
}

void SceneFiles::Instantiate(World& world, PreparedScene& prepared, Scene& into) {
    // The cast is unchecked, so prepared must come from Prepare.
    auto& p = static_cast<PreparedFile&>(prepared);
    // Missing or rejected settings become an empty object, so the scene is always given an object.
    into.SetSettings(p.settings.is_object() ? p.settings : Json::object());
    std::vector<const ObjectSpec*> specs;
    // The pointers refer into p.objects, which must not be resized until InstantiateSpecs returns.
    for (auto& o : p.objects) specs.push_back(&o);
    InstantiateSpecs(world, specs, nullptr, p.file);
}
