// Resources: loader table, cache and the built-in text and image loaders.
#include "platform/content/resources.h"

#include <filesystem>
#include <fstream>
#include <set>

#include <stb_image.h>

#include "platform/content/object_template.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace {
// Finds a resource file by trying a type's endings in order, decodes its bytes with that type's
// loader, and keeps the result under its type and path. LoadErased drives this: cache lookup,
// Locate, ReadFile, loader, then cache store. The loader table, cache and record of reported
// failures live in one process-wide state, and its mutex is held around table access but released
// during file reading and decoding. Loaders for text, images and object templates are put in
// before the table is first searched or changed.
struct ResourceState {
    std::mutex mutex;
    std::map<std::type_index,
             std::pair<std::vector<std::string>,
                       std::function<std::shared_ptr<void>(const std::string&, const std::vector<uint8_t>&)>>>
        loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
    std::set<std::pair<std::type_index, std::string>> reportedMissing;
    bool builtinsRegistered = false;
};
// The first call also registers ClearCache with ProcessState, so cached content can be dropped
// along with other process state.
ResourceState& State() {
    static ResourceState s;
    static const bool tracked = ProcessState::AddReset(&Resources::ClearCache);
    (void)tracked;
    return s;
}

// Compares whole path parts, so "UI/../x" is refused while a name such as "a..b" passes. Empty
// paths and paths starting with a slash are refused too.
bool SafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    std::filesystem::path p(path);
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

// The caller must hold the state's mutex. The flag makes later calls do nothing, so a loader that
// replaced a built-in one is not overwritten.
void RegisterBuiltins() {
    ResourceState& s = State();
    if (s.builtinsRegistered) return;
    s.builtinsRegistered = true;
    s.loaders[std::type_index(typeid(TextAsset))] = {
        {".txt", ".json", ".xml", ".csv", ".bytes"},
        [](const std::string& path, const std::vector<uint8_t>& bytes) -> std::shared_ptr<void> {
            auto t = std::make_shared<TextAsset>();
            t->name = std::filesystem::path(path).filename().string();
            t->text.assign(bytes.begin(), bytes.end());
            return t;
        }};
    s.loaders[std::type_index(typeid(Image))] = {
        {".png", ".jpg", ".jpeg"},
        [](const std::string& path, const std::vector<uint8_t>& bytes) -> std::shared_ptr<void> {
            return Image::Decode(std::filesystem::path(path).filename().string(), bytes);
        }};
    s.loaders[std::type_index(typeid(ObjectTemplate))] = {
        {".json"}, [](const std::string& path, const std::vector<uint8_t>& bytes) -> std::shared_ptr<void> {
            return ObjectTemplate::Parse(std::string(bytes.begin(), bytes.end()), path);
        }};
}
}  // namespace

void Resources::SetLoader(std::type_index type, Entry entry) {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    // Built-ins go in first; otherwise a later load would register them over the loader set here.
    RegisterBuiltins();
    s.loaders[type] = {std::move(entry.extensions), std::move(entry.load)};
}

// The order of the endings decides between files of the same base name: for an image
// "UI/guanka/0", "0.png" wins over "0.jpg".
std::string Resources::Locate(const std::string& path, const std::vector<std::string>& extensions) {
    if (!SafeRelativePath(path)) return {};
    std::string base = Application::ResourcesPath() + "/" + path;
    for (const auto& ext : extensions) {
        // With an error code, a file system failure counts as "not found" instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(base + ext, ec)) return base + ext;
    }
    return {};
}

std::optional<std::vector<uint8_t>> Resources::ReadFile(const std::string& fullPath) {
    // Opening at the end lets tellg give the file size, so the buffer is allocated once; the seek
    // back to 0 is needed before reading.
    std::ifstream in(fullPath, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    // An empty file yields an empty vector, which differs from the nullopt of a failed read.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

// Loaders stay registered. Failures already reported may be logged again, and resources still held
// through a shared_ptr outlive the cache entry.
void Resources::ClearCache() {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    s.cache.clear();
    s.reportedMissing.clear();
}

std::shared_ptr<const void> Resources::LoadErased(std::type_index type, const std::string& path) {
    ResourceState& s = State();
    std::unique_lock lock(s.mutex);
    RegisterBuiltins();
    auto key = std::make_pair(type, path);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        Log::Error("Resources: no loader for the type asked for '" + path + "'");
        return nullptr;
    }
    // Copies are taken because another thread may replace this table entry once the lock is
    // released.
    auto extensions = loader->second.first;
    auto load = loader->second.second;
    // The mutex is not recursive, so a loader that itself loads resources would deadlock if the
    // lock were still held.
    lock.unlock();

    std::string full = Locate(path, extensions);
    std::shared_ptr<void> value;
    if (!full.empty()) {
        if (auto bytes = ReadFile(full)) value = load(full, *bytes);
    }
    lock.lock();
    if (!value) {
        // Only the warning is remembered, not the failure: the next call tries the file again and
        // can succeed.
        if (s.reportedMissing.insert(key).second) Log::Warning("Resources: cannot load '" + path + "'");
        return nullptr;
    }
    // Threads that miss the same key together each load it; the last store stays in the cache.
    s.cache[key] = value;
    return value;
}

std::shared_ptr<Image> Image::Decode(const std::string& name, const std::vector<uint8_t>& bytes) {
    int w = 0, h = 0, channels = 0;
    // stb_image takes the length as an int, so larger buffers cannot be passed on.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    // The header says how far the file expands; a small file can claim a vast image.
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) &&
        static_cast<int64_t>(w) * h > kMaxPixels) {
        // The product is computed in 64 bits so that it cannot wrap. For example, 5000 x 4000 is
        // 20,000,000 pixels, over the limit of 16,777,216, while exactly 4096 x 4096 is accepted.
        Log::Warning("Image: '" + name + "' is " + std::to_string(w) + " x " + std::to_string(h) +
                     " pixels, more than the " + std::to_string(kMaxPixels) + " an image may have; not loaded");
        return nullptr;
    }
    // The final 4 forces RGBA output whatever the file holds; channels receives the file's own
    // count and is not used for the size.
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Warning("Image: cannot decode '" + name +
                     "': " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
        return nullptr;
    }
    auto img = std::make_shared<Image>();
    img->name = name;
    img->width = w;
    img->height = h;
    // Four bytes per pixel: a 2 x 3 image copies 24 bytes. The copy must come before stb's buffer
    // is freed.
    img->rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return img;
}
