// Resources: content looked up by path without extension under assets/Resources ("UI/guanka/0",
// "Language/LanguageText"). Each type has a loader for its file endings; a loaded resource is
// cached by (type, path) for the process. A missing or unreadable resource logs once and gives
// an empty pointer, which every caller checks.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

class Resources {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& path, const std::vector<uint8_t>& bytes)>;

    // Registers (or replaces) the loader of a type with the file endings it tries, in order.
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader) {
        Entry entry;
        entry.extensions = std::move(extensions);
        entry.load = [loader](const std::string& path, const std::vector<uint8_t>& bytes) -> std::shared_ptr<void> {
            return loader(path, bytes);
        };
        SetLoader(std::type_index(typeid(T)), std::move(entry));
    }

    template <class T>
    static std::shared_ptr<const T> Load(const std::string& path) {
        return std::static_pointer_cast<const T>(LoadErased(std::type_index(typeid(T)), path));
    }

    // The full file path of a resource (the first ending that exists), or empty.
    static std::string Locate(const std::string& path, const std::vector<std::string>& extensions);
    static std::optional<std::vector<uint8_t>> ReadFile(const std::string& fullPath);
    // Forgets every cached resource (tests).
    static void ClearCache();

private:
    struct Entry {
        std::vector<std::string> extensions;
        std::function<std::shared_ptr<void>(const std::string&, const std::vector<uint8_t>&)> load;
    };
    static void SetLoader(std::type_index type, Entry entry);
    static std::shared_ptr<const void> LoadErased(std::type_index type, const std::string& path);
};

// Plain text of a .txt, .json, .xml, .csv or .bytes resource.
struct TextAsset {
    std::string name;
    std::string text;
};

// A decoded RGBA8 image (rows top to bottom). The renderer makes a texture from it on first use.
struct Image {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // Larger images are refused before they are decoded: 4096 x 4096, far above what the game
    // ships, is 64 MB of pixels.
    static constexpr int64_t kMaxPixels = int64_t{4096} * 4096;
    // Decodes PNG/JPEG bytes; nullptr with a log line on bad data or an image over kMaxPixels.
    static std::shared_ptr<Image> Decode(const std::string& name, const std::vector<uint8_t>& bytes);
};
