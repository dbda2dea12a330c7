// UiAdPresenter: the simulated network's ads on the desktop, drawn with platform/ui on a canvas
// of their own above every other layer (kept across scene loads): a strip for each loaded,
// visible banner at its position, and while a full-screen ad is up a screen that covers the game
// with its format, the rewarded count-down and a close button once it is offered. During held
// frames (the game is not stepped) it runs the input, UI and renderer services itself, so the
// ad is drawn and its close button can be tapped. Main thread.
#pragma once

#include <map>

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/services/ads/simulated/ad_presenter.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace SimAds {

class UiAdPresenter : public AdPresenter {
public:
    // Above every canvas of the game and the SDK (its loading overlay sorts at 30000), as a
    // network's full-screen ad covers the whole app.
    static constexpr int kSortingOrder = 32000;

    void WorldFrame(World& world, const std::vector<BannerState>& banners) override;
    void HeldFrame(World& world, const PresentationState& ad, Network& network) override;
    void Released(World& world) override;

    // For tests: the objects it draws.
    SceneObject* FullScreen() const { return fullScreen_.Get(); }
    Button* CloseButton() const { return close_.Get(); }
    const Text* Countdown() const { return countdown_.Get(); }
    size_t BannerCount() const { return banners_.size(); }

private:
    SceneObject* Layer(World& world);
    void BuildFullScreen(World& world, Network& network);
    void UpdateFullScreen(const PresentationState& ad);

    Handle<SceneObject> layer_;
    Handle<SceneObject> fullScreen_;
    Handle<Text> title_;
    Handle<Text> countdown_;
    Handle<Button> close_;
    std::map<uint64_t, Handle<SceneObject>> banners_;
};

}  // namespace SimAds
