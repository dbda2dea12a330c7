// SdkSelfAds: creation from the button templates, the click and the refresh.
#include "sdk/selfads/sdk_self_ads.h"

#include <cmath>
#include <cstdio>

#include "platform/content/instantiate.h"
#include "platform/content/object_template.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

namespace VkSDK::SelfAds {

namespace {
// Builds promotion buttons from templates and keeps each one showing a current game. A create
// method instantiates the template, places it under the parent and adds the SdkSelfAds component;
// Show must follow to supply the handlers, the interval and the game source. From then on Update
// asks the source for a game whenever the interval has passed and stores it in m_SelfAd, which the
// click listener reads. A click therefore acts on the latest game, not on the one present when
// Show ran.
SceneObject* Make(const char* path) {
    auto layout = Resources::Load<ObjectTemplate>(path);
    if (!layout) {
        Log::Error(std::string("SelfAds: the button template ") + path + " is missing");
        return nullptr;
    }
    return Instantiate(*layout);
}

// Cutting goes toward zero, so 12.7 gives 12 and -3.9 gives -3. NaN and infinities give 0, and the
// clamp to one billion either way keeps the cast within int, where it would otherwise be
// undefined.
int Whole(float v) { return std::isfinite(v) ? static_cast<int>(std::fmax(std::fmin(v, 1e9f), -1e9f)) : 0; }
}  // namespace

SdkSelfAds* SdkSelfAds::CreateSelfAdIcon(AnchorPresets preset, Vector2 position, Transform* parent, Vector3 scale) {
    SceneObject* object = Make(IconTemplate);
    if (!object) return nullptr;
    Transform* t = object->GetTransform();
    t->SetPosition(Vector3::Zero());
    t->SetParent(parent, true);
    t->SetLocalScale(scale);
    if (auto* rect = dynamic_cast<RectTransform*>(t))
        RectTransformExtensions::SetAnchor(*rect, preset, Whole(position.x), Whole(position.y));
    // Depth is zeroed last, after parenting and anchoring, while x and y keep what those steps
    // gave.
    Vector3 local = t->LocalPosition();
    local.z = 0;
    t->SetLocalPosition(local);
    SelfAdsView::AddIconAni(object);
    return object->AddComponent<SdkSelfAds>();
}

SdkSelfAds* SdkSelfAds::CreateSelfAdBanner(BannerPosition position, BannerSize size, Transform* parent, Vector3 scale) {
    SceneObject* object = Make(size == BannerSize::MediumRectangle ? BigBannerTemplate : BannerTemplate);
    if (!object) return nullptr;
    Transform* t = object->GetTransform();
    t->SetParent(parent, false);
    t->SetLocalPosition(Vector3::Zero());
    t->SetLocalScale(Vector3::One());
    if (auto* rect = dynamic_cast<RectTransform*>(t)) {
        switch (position) {
            case BannerPosition::TOP:
                // SetAnchor leaves the pivot alone, so it is set here to the same edge as the
                // anchor; with offset 0 the banner's top edge then meets the parent's top edge.
                rect->SetPivot({0.5f, 1});
                RectTransformExtensions::SetAnchor(*rect, AnchorPresets::TopCenter, 0, 0);
                break;
            case BannerPosition::BOTTOM:
                rect->SetPivot({0.5f, 0});
                RectTransformExtensions::SetAnchor(*rect, AnchorPresets::BottomCenter, 0, 0);
                break;
            case BannerPosition::CENTER:
                rect->SetPivot({0.5f, 0.5f});
                RectTransformExtensions::SetAnchor(*rect, AnchorPresets::MiddleCenter, 0, 0);
                break;
        }
    }
    t->SetLocalScale(scale);
    SdkSelfAds* view = object->AddComponent<SdkSelfAds>();
    // Update chooses between the large image and the icon by this size, so it has to match the
    // template chosen above.
    view->SetBannerSize(size);
    return view;
}

void SdkSelfAds::Show(ActionAdState actionAdState, ClickAction clickAction, float refreshTime,
                      GetSelfAd refreshGetSelfAd) {
    m_ActionAdState = std::move(actionAdState);
    m_RefreshTime = refreshTime;
    m_refreshGetSelfAd = std::move(refreshGetSelfAd);
    if (Button* button = GetComponent<Button>()) {
        // A repeated Show replaces the click action instead of adding a second one.
        button->onClick.RemoveAllListeners();
        Handle<SdkSelfAds> self(this);
        button->onClick.AddListener(
            [self, clickAction = std::move(clickAction)] {
                SdkSelfAds* view = self.Get();
                if (!view) return;
                // The state handler hears of the click before the click action runs. That action
                // can receive null when no game has been picked.
                SelfAdsView::Report(view->m_ActionAdState, VkSDK::Ad::AdState::OnAdClick);
                if (clickAction) clickAction(view->m_SelfAd);
            },
            this);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(refreshTime));
    Log::Info(std::string("SelfAds: RefreshTime: ") + text);
    SelfAdsView::Report(m_ActionAdState, VkSDK::Ad::AdState::OnAdDidRecordImpression);
}

void SdkSelfAds::Update() {
    const double now = Time::RealtimeSinceStartup();
    // The comparison is strict: with an interval of 10 and a last change at 100, the next comes
    // just after 110. The very low starting preTime makes the first check pass.
    if (!(now - preTime > m_RefreshTime)) return;
    preTime = now;
    if (!m_refreshGetSelfAd) {
        m_SelfAd = nullptr;
        return;
    }
    std::shared_ptr<SelfAd> next = m_refreshGetSelfAd();
    // Stored even when null, so a click stops referring to the previous game although its picture
    // and name stay on the button.
    m_SelfAd = next;
    if (!next) return;
    const Handle<UiImage> image = SelfAdsView::Find<UiImage>(*this, "ImgIcon");
    SelfAdsView::SetSprite(image, bannerSize_ == BannerSize::MediumRectangle
                                      ? next->GetSpriteImage(SelfAd::DefaultImage1)
                                      : next->GetSpriteIcon());
    if (Text* name = SelfAdsView::Find<Text>(*this, "TxtName").Get()) name->text = next->Name;
}

}  // namespace VkSDK::SelfAds
