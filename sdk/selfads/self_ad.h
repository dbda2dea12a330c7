// SelfAd: one game of the cross-promotion catalogue (namespace VkSDK::SelfAds): its names, store
// package, pictures and share of the weighted choice, and the lookup of its pictures: a shipped
// game's are sprites under "SelfAds/Image/", a delivered game's are files downloaded into the
// writable folder. Records are shared (the views keep the game they show while the catalogue
// replaces its lists). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/sprite.h"

namespace VkSDK::SelfAds {

class SelfAd {
public:
    int Id = 0;
    std::string Name;
    std::string Pacakge;
    std::string Icon;
    std::string IconURL;
    std::string Image;
    std::string ImageURL;
    float Weight = 0;
    float WeightStart = 0;
    float WeightEnd = 0;
    bool IsRemote = false;

    static constexpr const char* DefaultIcon = "DefaultIcon";
    static constexpr const char* DefaultImage1 = "DefaultImage1";
    static constexpr const char* DefaultImage2 = "DefaultImage2";
    static constexpr const char* ImagePath = "SelfAds/Image/";

    // WeightStart <= weight < WeightEnd.
    bool IsInWeight(float weight) const { return WeightStart <= weight && weight < WeightEnd; }

    std::shared_ptr<const Sprite> GetSpriteIcon() const { return GetSprite(IsRemote, Icon, DefaultIcon); }
    std::shared_ptr<const Sprite> GetSpriteImage(const std::string& defaultImage) const {
        return GetSprite(IsRemote, Image, defaultImage);
    }

    // A delivered game's picture is its downloaded file (nothing while it is missing); a shipped
    // game's is the sprite "SelfAds/Image/" + fileName; when that gave nothing, the sprite
    // "SelfAds/Image/" + defaultFileName. A delivered game whose name is not a plain picture name
    // is an error (logged; null, no default). A stored file that does not decode is deleted and
    // the default is used. Sprites are kept once made, so a refresh makes no new one.
    static std::shared_ptr<const Sprite> GetSprite(bool isRemote, const std::string& fileName,
                                                   const std::string& defaultFileName);
    // A downloaded picture's name: one plain base name of [A-Za-z0-9_.-], not "." or "..".
    static bool IsPictureFileName(const std::string& fileName);
    // Forgets the kept sprite of a downloaded file (after it was written anew).
    static void ForgetSprite(const std::string& fileName);
    // Forgets every kept sprite (process state).
    static void ResetProcessState();
};

}  // namespace VkSDK::SelfAds
