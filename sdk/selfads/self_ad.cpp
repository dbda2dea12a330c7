// SelfAd: the picture lookup with its cache of decoded downloads.
#include "sdk/selfads/self_ad.h"

#include <filesystem>
#include <map>

#include "platform/core/log.h"
#include "sdk/tools/file_mgr.h"
#include "sdk/tools/sdk_tools.h"

namespace VkSDK::SelfAds {

namespace {
std::map<std::string, std::shared_ptr<const Sprite>>& Decoded() {
    static std::map<std::string, std::shared_ptr<const Sprite>> cache;
    return cache;
}

// Shipped sprites by resource path (nothing for a resource that does not exist).
std::map<std::string, std::shared_ptr<const Sprite>>& Shipped() {
    static std::map<std::string, std::shared_ptr<const Sprite>> cache;
    return cache;
}

// A shipped sprite, or nothing when the resource does not exist.
std::shared_ptr<const Sprite> ShippedSprite(const std::string& name) {
    if (name.empty()) return nullptr;
    const std::string path = std::string(SelfAd::ImagePath) + name;
    auto& cache = Shipped();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const Sprite> sprite;
    if (!Resources::Locate(path, {".png", ".jpg"}).empty()) {
        sprite = Sprite::Load(path);
        if (sprite && sprite->placeholder) sprite = nullptr;
    }
    cache[path] = sprite;
    return sprite;
}

// The decoded file of a delivered game; nothing when the file is missing or does not decode
// (then it is deleted).
std::shared_ptr<const Sprite> StoredSprite(const std::string& fileName) {
    auto& cache = Decoded();
    if (auto it = cache.find(fileName); it != cache.end()) return it->second;
    const std::string path = Tools::SdkTools::PathForFile(fileName);
    Tools::FileMgr files;
    if (path.empty() || !files.Exists(path)) return nullptr;
    std::optional<std::vector<uint8_t>> bytes = files.ReadFile(path);
    if (!bytes) return nullptr;
    std::shared_ptr<Image> image = Image::Decode(fileName, *bytes);
    if (!image) {
        Log::Warning("SelfAds: the stored picture " + fileName + " does not decode; it is deleted");
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return nullptr;
    }
    // The whole picture, pivot at its lower-left corner (the sprite's rectangle starts there).
    std::shared_ptr<const Sprite> sprite = Sprite::FromImage(std::move(image), fileName);
    cache[fileName] = sprite;
    return sprite;
}
}  // namespace

bool SelfAd::IsPictureFileName(const std::string& fileName) {
    if (fileName.empty() || fileName == "." || fileName == "..") return false;
    for (char c : fileName) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::shared_ptr<const Sprite> SelfAd::GetSprite(bool isRemote, const std::string& fileName,
                                                const std::string& defaultFileName) {
    std::shared_ptr<const Sprite> sprite;
    if (isRemote) {
        if (!IsPictureFileName(fileName)) {
            Log::Error("SelfAds: \"" + fileName.substr(0, 80) + "\" is not a plain picture file name");
            return nullptr;
        }
        sprite = StoredSprite(fileName);
    } else {
        sprite = ShippedSprite(fileName);
    }
    if (!sprite) sprite = ShippedSprite(defaultFileName);
    return sprite;
}

void SelfAd::ForgetSprite(const std::string& fileName) { Decoded().erase(fileName); }

void SelfAd::ResetProcessState() {
    Decoded().clear();
    Shipped().clear();
}

}  // namespace VkSDK::SelfAds
