// UiAdPresenter: banner strips and the full-screen ad screen built from UI widgets.
#include "platform/ui/ui_ad_presenter.h"

#include <cmath>
#include <set>

#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"

namespace SimAds {
namespace {

// Builds ad widgets on one canvas layer and keeps them in step with the state it is handed.
// WorldFrame adds and removes banner strips; HeldFrame builds the full-screen ad when there is
// none, refreshes it and runs input, UI and rendering; Released destroys it. The objects live in
// the world and are held here by handles, so each is tested before use and can be rebuilt when it
// is gone.
SceneObject* Widget(World& world, const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 pivot, Vector2 position, Vector2 size) {
    SceneObject* o = world.CreateObject(name, parent);
    auto* rect = o->UseTransform<RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return o;
}

Text* Label(World& world, const char* name, Transform* parent, Vector2 position, Vector2 size, int fontSize,
            const std::string& text) {
    SceneObject* o = Widget(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::White();
    // Lets taps through to the widget below; otherwise the X would take those meant for its
    // button.
    t->raycastTarget = false;
    return t;
}

// Anchor and pivot of a banner at a screen position.
Vector2 AnchorOf(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return {0.5f, 1};
        case AdPosition::Bottom:
            return {0.5f, 0};
        case AdPosition::TopLeft:
            return {0, 1};
        case AdPosition::TopRight:
            return {1, 1};
        case AdPosition::BottomLeft:
            return {0, 0};
        case AdPosition::BottomRight:
            return {1, 0};
        case AdPosition::Center:
            return {0.5f, 0.5f};
    }
    // Reached only by a value outside the enum, which is placed like Bottom.
    return {0.5f, 0};
}

const char* TitleOf(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial:
            return "Simulated interstitial ad";
        case AdFormat::Rewarded:
            return "Simulated rewarded ad";
        case AdFormat::AppOpen:
            return "Simulated app-open ad";
        case AdFormat::Banner:
            return "Simulated banner";
    }
    return "Simulated ad";
}

}  // namespace

SceneObject* UiAdPresenter::Layer(World& world) {
    // The handle goes empty if the layer is destroyed, and the next call builds a new one.
    if (SceneObject* alive = layer_.Get()) return alive;
    SceneObject* root = world.CreateObject("SimAdsLayer");
    root->UseTransform<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    world.DontDestroyOnLoad(root);
    layer_ = Handle<SceneObject>(root);
    return root;
}

void UiAdPresenter::WorldFrame(World& world, const std::vector<BannerState>& banners) {
    std::set<uint64_t> shown;
    for (const BannerState& b : banners) {
        if (!b.loaded || !b.visible) continue;
        // Recorded before the test for an existing strip, so that the clean-up loop below spares
        // strips already on screen.
        shown.insert(b.id);
        if (banners_[b.id].Get()) continue;
        // Banner sizes are density-independent units; the canvas is 720 units high, like a
        // phone held sideways at about two pixels per unit.
        float width = b.size.width > 0 ? float(b.size.width) * 1.6f : 1280.0f;
        // A 320x50 banner becomes 512 by 80 canvas units. A width of 0 or less gets 1280 instead.
        float height = float(b.size.height) * 1.6f;
        // One value serves as both anchors and the pivot, so the strip sits flush: {0.5, 1} puts
        // its top middle on the layer's top middle.
        Vector2 anchor = AnchorOf(b.position);
        SceneObject* strip =
            Widget(world, "SimBanner", Layer(world)->GetTransform(), anchor, anchor, anchor, {0, 0}, {width, height});
        auto* image = strip->AddComponent<UiImage>();
        image->color = Color{0.12f, 0.16f, 0.28f, 0.95f};
        Label(world, "SimBannerText", strip->GetTransform(), {0, 0}, {width, height}, 18,
              std::string("Simulated banner ") + std::to_string(b.size.width) + "x" + std::to_string(b.size.height));
        banners_[b.id] = Handle<SceneObject>(strip);
    }
    // Drops strips whose banner is hidden, unloaded or no longer listed, and entries whose object
    // has gone. erase returns the next entry, so the loop advances by hand only when it keeps one.
    for (auto it = banners_.begin(); it != banners_.end();) {
        if (shown.count(it->first) && it->second.Get()) {
            ++it;
            continue;
        }
        if (SceneObject* o = it->second.Get()) world.DestroyImmediate(o);
        it = banners_.erase(it);
    }
}

void UiAdPresenter::BuildFullScreen(World& world, Network& network) {
    // Anchors at opposite corners with a zero size delta stretch the screen over the whole layer.
    SceneObject* screen =
        Widget(world, "SimFullScreenAd", Layer(world)->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* cover = screen->AddComponent<UiImage>();  // covers the game and takes every tap
    cover->color = Color{0.05f, 0.06f, 0.10f, 1.0f};
    title_ = Handle<Text>(Label(world, "SimAdTitle", screen->GetTransform(), {0, 80}, {900, 80}, 44, ""));
    countdown_ = Handle<Text>(Label(world, "SimAdCountdown", screen->GetTransform(), {0, -20}, {900, 60}, 28, ""));
    // With anchor and pivot both at the top right, -24 moves the button 24 units inward from each
    // edge.
    SceneObject* close =
        Widget(world, "SimAdClose", screen->GetTransform(), {1, 1}, {1, 1}, {1, 1}, {-24, -24}, {72, 72});
    close->AddComponent<UiImage>()->color = Color{0.85f, 0.85f, 0.88f, 1.0f};
    auto* button = close->AddComponent<Button>();
    // The weak pointer keeps the button from holding the network alive; a click after it has gone
    // does nothing. shared_from_this needs the network to be owned by a shared_ptr already.
    std::weak_ptr<Network> weak = network.shared_from_this();
    button->onClick.AddListener([weak] {
        if (auto n = weak.lock()) n->CloseFullScreen();
    });
    Label(world, "SimAdCloseText", close->GetTransform(), {0, 0}, {72, 72}, 36, "X")->color =
        Color{0.1f, 0.1f, 0.1f, 1};
    close_ = Handle<Button>(button);
    fullScreen_ = Handle<SceneObject>(screen);
}

void UiAdPresenter::UpdateFullScreen(const PresentationState& ad) {
    if (Text* t = title_.Get()) t->text = TitleOf(ad.format);
    // Rounds the time left up, so 4.2 seconds reads 5 and 0 appears only when no time is left. The
    // closing hint is for the other formats; a rewarded ad keeps showing its reward state.
    if (Text* c = countdown_.Get()) {
        if (ad.format == AdFormat::Rewarded && !ad.rewardGranted)
            c->text = "Reward in " + std::to_string(int(std::ceil(ad.rewardInSeconds))) + " s";
        else if (ad.format == AdFormat::Rewarded) c->text = "Reward granted";
        else c->text = ad.canClose ? "Tap X to close" : "";
    }
    // Switches the button's whole object, so its background and X appear and vanish with it.
    if (Button* b = close_.Get()) b->Owner()->SetActive(ad.canClose);
}

void UiAdPresenter::HeldFrame(World& world, const PresentationState& ad, Network& network) {
    // Also rebuilds the screen if something destroyed it while the ad was still up.
    if (!fullScreen_.Get()) BuildFullScreen(world, network);
    // Comes before the dispatch below, so the close button is shown or hidden for this frame
    // before taps are handled.
    UpdateFullScreen(ad);
    // The game is not stepped: input, the UI and the renderer run here for the ad alone.
    if (auto* input = world.GetService<InputService>()) {
        // The ad is closed with the pointer: a pointer the game held to look around is let go
        // (the game takes it again once it wants it).
        if (input->CursorState().lock == CursorLockMode::Locked) input->SetCursorState({CursorLockMode::None, true});
        input->OnPlatformEvents(world);
    }
    // Runs after input, so this frame's tap is seen, and before rendering, so the picture shows
    // its effect.
    if (auto* ui = world.GetService<UiSystem>()) ui->OnPointerDispatch(world);
    if (auto* renderer = world.GetService<Renderer>()) renderer->OnRender(world);
}

void UiAdPresenter::Released(World& world) {
    if (SceneObject* o = fullScreen_.Get()) world.DestroyImmediate(o);
    // This handle alone decides whether HeldFrame builds again; that build also reassigns the
    // title, countdown and close handles.
    fullScreen_.Reset();
}

}  // namespace SimAds
