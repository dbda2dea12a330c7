// ImgLoadScene: boot routine, SDK start and layout scaling.
#include "foundation/img_load_scene.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "sdk/config/sdk_config.h"
#include "sdk/core/sdk_imp.h"
#include "sdk/core/sdk_mgr.h"

void ImgLoadScene::Start() {
    if (UiImage* bar = ImgLoad.Get()) fill_ = bar->FillAmount();
    else Log::Warning("ImgLoadScene: no fill bar; the menu scene loads without one");
    // Writes the starting amount back through the clamp before Loading runs, since its loop counts
    // up from this value.
    SetFill(fill_);
    StartRoutine(Loading(), "Loading");

    if (VkSDK::SDKMgr* sdk = VkSDK::SDKMgr::Instance())
        sdk->InitSDK(std::make_shared<SDKImp>(), VkSDK::Config::SDKConfig::Instance());

    Transform* layout = GetTransform()->ChildCount() > 0 ? GetTransform()->GetChild(0) : nullptr;
    if (!layout) {
        Log::Warning("ImgLoadScene: '" + Name() + "' has no layout root to scale");
        return;
    }
    const float scale = Canvas::WidthFactor();
    layout->SetLocalScale(Vector3{scale, scale, scale});
}

// The bar's own amount wins while it exists; `fill_` stands in so that loading still advances
// without a bar.
float ImgLoadScene::Fill() const {
    if (const UiImage* bar = ImgLoad.Get()) return bar->FillAmount();
    return fill_;
}

void ImgLoadScene::SetFill(float amount) {
    // std::clamp would let NaN through, and NaN would then stick in the sum; infinities also
    // become 0.
    fill_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    if (UiImage* bar = ImgLoad.Get()) bar->SetFillAmount(fill_);
}

Routine ImgLoadScene::Loading() {
    co_await NextFrame();
    // A count of 1 means only index 0 exists.
    if (SceneManager::SceneCountInBuildSettings() <= kMenuScene) {
        Log::Error("ImgLoadScene: there is no menu scene (build index 1); staying on the boot scene");
        co_return;
    }
    asyncLoad = SceneManager::LoadSceneAsync(kMenuScene);
    if (!asyncLoad) co_return;
    // Holds the menu scene back until the bar has filled.
    asyncLoad->SetAllowSceneActivation(false);
    // The bar follows elapsed time, not load progress: at 0.8 per second an empty bar needs about
    // 1.1 seconds to reach 0.9.
    while (Fill() < 0.9f) {
        co_await NextFrame();
        SetFill(Fill() + Time::DeltaTime() * 0.8f);
    }
    asyncLoad->SetAllowSceneActivation(true);
    SetFill(1.0f);
}
