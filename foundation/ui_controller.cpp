// UIController: single live copy, menu opening, back list and the banner count-down.
#include "foundation/ui_controller.h"

#include "foundation/foundation_hooks.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/panel_manager.h"
#include "sdk/core/ad_layer.h"

namespace {
// Keeps one live controller behind a function-local handle: Awake claims it, and a copy that finds
// another holder marks itself duplicate, so its Start and Update return at once. Reads of the back
// list go through UiList(), which erases ended handles first, so sizes and positions count live
// entries. The per-frame check acts when the count-down is exactly 0 and then rearms it to 10.
Handle<UIController>& LiveCopy() {
    static Handle<UIController> instance;
    return instance;
}
}  // namespace

UIController* UIController::Instance() { return LiveCopy().Get(); }

int UIController::GameNum() { return Prefs::GetInt("gameNum", 0); }
void UIController::SetGameNum(int value) { Prefs::SetInt("gameNum", value); }

void UIController::AppendScreen(ScreenPanel* screen) {
    if (!screen) return;
    UiList();
    uiList_.emplace_back(screen);
}

// On an empty list the screen becomes entry 0. With three entries only entry 1 changes, and entry
// 2 stays last.
void UIController::PutFullScreen(ScreenPanel* screen) {
    if (!screen) return;
    if (UiList().size() < 2) uiList_.emplace_back(screen);
    else uiList_[1] = Handle<ScreenPanel>(screen);
}

const std::vector<Handle<ScreenPanel>>& UIController::UiList() {
    std::erase_if(uiList_, [](const Handle<ScreenPanel>& h) { return !h; });
    return uiList_;
}

ScreenPanel* UIController::LastScreen() {
    const auto& list = UiList();
    return list.empty() ? nullptr : list.back().Get();
}

void UIController::RemoveLastScreen() {
    if (!UiList().empty()) uiList_.pop_back();
}

bool UIController::StepBack(const std::function<void(ScreenPanel* previous)>& reopen) {
    const auto& list = UiList();
    if (list.size() < 2) return false;
    ScreenPanel* last = list.back().Get();
    ScreenPanel* previous = list[list.size() - 2].Get();
    PanelManager::HidePanel(last);
    if (reopen) reopen(previous);
    // The drop comes after reopen: with main, A and B listed, a reopen that calls PutFullScreen(A)
    // rewrites entry 1 in place, and B is still the entry removed here.
    RemoveLastScreen();
    return true;
}

void UIController::Awake() {
    Handle<UIController>& live = LiveCopy();
    if (live && live.Get() != this) {
        duplicate_ = true;
        DestroyImmediate(Owner());
        return;
    }
    live = Handle<UIController>(this);
    DontDestroyOnLoad(Owner());
}

void UIController::Start() {
    if (duplicate_) return;
    // The screen framework loads layouts from its default folder, "UI"; nothing to prepare.
    if (auto& open = FoundationHooks::OpenMenuScreens()) open();
    else Log::Info("UIController: no menu screens in this build");
}

void UIController::Update() {
    if (duplicate_ || nativeAdSNum_ != 0) return;
    VkSDK::IAdLayer* ads = VkSDK::HasAdLayer() ? VkSDK::CurrentAdLayer() : nullptr;
    VkSDK::Ad::IBannerManager* banner = ads ? ads->BannerManager() : nullptr;
    if (banner && banner->IsLoaded()) {
        if (auto& open = FoundationHooks::OpenBannerPopUp()) open();
    }
    // Rearmed whether or not a banner was ready, so a missing ad layer uses up this turn instead
    // of being asked again every frame.
    nativeAdSNum_ = 10;
}
