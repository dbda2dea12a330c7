// The pieces the cross-promotion views share (namespace VkSDK::SelfAds): the state delegate
// through which a view reports AdState values, the game source it asks for the next game, and
// the steps every view takes the same way: a pick, a game click (the click reported, then the
// game's store page), pictures put on images, and its buttons wired to the view by name.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "sdk/core/ad_state.h"
#include "sdk/selfads/self_ad.h"

namespace VkSDK::SelfAds {

using ActionAdState = std::function<void(VkSDK::Ad::AdState)>;
// Returns the next game to show, or null.
using GetSelfAdSource = std::function<std::shared_ptr<SelfAd>()>;

namespace SelfAdsView {

// One call of the source; no source gives no game.
std::shared_ptr<SelfAd> Pick(const GetSelfAdSource& getSelfAd);
// Tells the caller a state, when there is a caller.
void Report(const ActionAdState& actionAdState, VkSDK::Ad::AdState state);
// OnAdClick through the delegate, then the game's store page; with no game the click is still
// reported and the store is left alone (one warning).
void GameClick(const ActionAdState& actionAdState, const std::shared_ptr<SelfAd>& game, const char* view);
// Puts a picture (or none) on an image that may be missing.
void SetSprite(const Handle<UiImage>& image, std::shared_ptr<const Sprite> sprite);
// The icon, or the image with its default, of a game; the default picture for no game.
std::shared_ptr<const Sprite> IconOf(const std::shared_ptr<SelfAd>& game);
std::shared_ptr<const Sprite> ImageOf(const std::shared_ptr<SelfAd>& game, const char* defaultImage);
// Calls `click(name)` from every button on `panel`'s object or below it that is active under
// the panel now, with the button object's name.
void WireButtons(Behaviour& panel, std::function<void(const std::string&)> click);
// The component T on the object at `path` under `panel`'s object, or empty.
template <class T>
Handle<T> Find(Behaviour& panel, const char* path) {
    Transform* t = panel.GetTransform()->Find(path);
    return Handle<T>(t ? t->Owner()->GetComponent<T>() : nullptr);
}
// Adds the pulsing-icon component (registered by the missions' scene effects) to an object
// that lacks it; nothing when the type is not registered.
void AddIconAni(SceneObject* object);
// The small game icon of a view that changes every `interval` real seconds (every frame at 0 or
// less): each turn picks the next game into `shown` and puts its icon on `image`. `shown` and
// `interval` are members of the view whose routine this is, so they outlive it.
Routine RefreshIcon(Handle<UiImage> image, std::shared_ptr<SelfAd>& shown, GetSelfAdSource getSelfAd,
                    const float& interval);

}  // namespace SelfAdsView
}  // namespace VkSDK::SelfAds
