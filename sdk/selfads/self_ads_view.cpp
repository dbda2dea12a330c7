// The shared steps of the cross-promotion views.
#include "sdk/selfads/self_ads_view.h"

#include "platform/content/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "sdk/tools/sdk_tools.h"

namespace VkSDK::SelfAds::SelfAdsView {

// Turns a source of games and a state delegate into pictures and clicks for a view. A pick may be
// null, and the null is carried on: IconOf and ImageOf answer it with default pictures, and
// GameClick still reports but opens no page. RefreshIcon writes its pick into the view's own
// variable, so a view that hands that variable to GameClick opens the page of the game whose icon
// was put up last.
std::shared_ptr<SelfAd> Pick(const GetSelfAdSource& getSelfAd) { return getSelfAd ? getSelfAd() : nullptr; }

void Report(const ActionAdState& actionAdState, VkSDK::Ad::AdState state) {
    if (actionAdState) actionAdState(state);
}

void GameClick(const ActionAdState& actionAdState, const std::shared_ptr<SelfAd>& game, const char* view) {
    Report(actionAdState, VkSDK::Ad::AdState::OnAdClick);
    if (!game) {
        Log::Warning(std::string("SelfAds: ") + view + " was clicked without a game; no store page is opened");
        return;
    }
    Tools::SdkTools::Download(game->Pacakge);
}

void SetSprite(const Handle<UiImage>& image, std::shared_ptr<const Sprite> sprite) {
    if (UiImage* i = image.Get()) i->sprite = std::move(sprite);
}

// Without a game the views show the default pictures (an empty catalogue, as in the game itself,
// would otherwise leave blank rectangles).
std::shared_ptr<const Sprite> IconOf(const std::shared_ptr<SelfAd>& game) {
    return game ? game->GetSpriteIcon() : SelfAd::GetSprite(false, "", SelfAd::DefaultIcon);
}

std::shared_ptr<const Sprite> ImageOf(const std::shared_ptr<SelfAd>& game, const char* defaultImage) {
    return game ? game->GetSpriteImage(defaultImage) : SelfAd::GetSprite(false, "", defaultImage);
}

namespace {
// Climbs from `t` and stops before `top`, so the panel's own active state does not count and a
// panel that is still hidden can be wired. One inactive object in between is enough to reject a
// button that is active itself.
bool ActiveUnder(const Transform* t, const Transform* top) {
    for (; t && t != top; t = t->Parent())
        if (!t->Owner()->ActiveSelf()) return false;
    return true;
}
}  // namespace

void WireButtons(Behaviour& panel, std::function<void(const std::string&)> click) {
    Transform* top = panel.GetTransform();
    for (Button* button : panel.Owner()->GetComponentsInChildren<Button>(true)) {
        // Tested once, at wiring: a button switched on later has no listener from here.
        if (!ActiveUnder(button->GetTransform(), top)) continue;
        // The name is copied into the listener, so renaming the object later does not change what
        // `click` receives.
        const std::string name = button->Owner()->Name();
        button->onClick.AddListener([click, name] { click(name); }, &panel);
    }
}

Routine RefreshIcon(Handle<UiImage> image, std::shared_ptr<SelfAd>& shown, GetSelfAdSource getSelfAd,
                    const float& interval) {
    // `interval` is read again on each turn. If it goes from 10 to 0 during a wait, those 10
    // seconds still run out, and only then does the icon change every frame.
    for (;;) {
        shown = Pick(getSelfAd);
        SetSprite(image, IconOf(shown));
        if (interval > 0) co_await WaitRealSeconds(interval);
        else co_await NextFrame();
    }
}

void AddIconAni(SceneObject* object) {
    if (!object) return;
    // Test and creation both go by the registered name, as the type itself is not declared here.
    for (const auto& c : object->Components())
        if (c->TypeName() == "IconAni") return;
    if (const ComponentType* type = ComponentRegistry::Find("IconAni")) type->create(object);
    else Log::Warning("SelfAds: the pulsing icon is not registered; " + object->Name() + " stays still");
}

}  // namespace VkSDK::SelfAds::SelfAdsView
