// SdkLoading: the overlay's creation, count-down and button.
#include "sdk/tools/sdk_loading.h"

#include "platform/content/instantiate.h"
#include "platform/content/resources.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace VkSDK {

namespace {
// Holds the single overlay. Once that object is destroyed Get yields nullptr, and the next Show
// builds another.
Handle<SdkLoading>& Kept() {
    static Handle<SdkLoading> kept;
    return kept;
}

// The overlay from its template; a bare object when the template cannot be used, so waits and
// time-out actions still run.
SdkLoading* Create() {
    World* world = World::Current();
    if (!world) return nullptr;
    SceneObject* object = nullptr;
    if (auto layout = Resources::Load<ObjectTemplate>("SdkLoading")) object = Instantiate(*layout);
    if (!object) {
        Log::Warning("SdkLoading: the overlay template cannot be used; the wait runs without a view");
        object = world->CreateObject("SdkLoading");
    }
    // The template may already carry the component; the bare object never does, so it is added
    // here.
    SdkLoading* overlay = object->GetComponent<SdkLoading>();
    if (!overlay) overlay = object->AddComponent<SdkLoading>();
    // A layout without this text leaves txtLoading empty; SetText then only records the string.
    if (Transform* text = object->GetTransform()->Find("ImgLoading/TxtLoading"))
        overlay->txtLoading = Handle<Text>(text->Owner()->GetComponent<Text>());
    world->DontDestroyOnLoad(object);
    return overlay;
}
}  // namespace

SdkLoading* SdkLoading::Instance() { return Kept().Get(); }

void SdkLoading::Show(const std::string& timeOutTips, float timeIndex, std::function<void()> timeOutAction) {
    SdkLoading* overlay = Kept().Get();
    if (!overlay) {
        overlay = Create();
        // Without a current world there is nothing to show, and the time-out action is dropped
        // unrun.
        if (!overlay) return;
        Kept() = Handle<SdkLoading>(overlay);
    }
    // Gives this wait its own number, which Update compares after running the action.
    ++overlay->shows_;
    overlay->m_IsHided_ = false;
    overlay->m_TimeOutAction_ = std::move(timeOutAction);
    overlay->SetText(LoadingText);
    overlay->m_TimeOutTips_ = timeOutTips;
    overlay->m_IsTimeOut_ = false;
    overlay->timeIndex_ = timeIndex;
    // Activated last, so whatever this triggers already sees the new wait's state.
    overlay->Owner()->SetActive(true);
}

void SdkLoading::Hide() {
    if (SdkLoading* overlay = Kept().Get()) overlay->HideOverlay();
}

bool SdkLoading::IsHide() {
    SdkLoading* overlay = Kept().Get();
    return !overlay || overlay->m_IsHided_;
}

// Leaves the stored action in place without running it; the next Show replaces it.
void SdkLoading::HideOverlay() {
    m_IsHided_ = true;
    Owner()->SetActive(false);
}

void SdkLoading::Awake() {
    BindAction("ClickHide", [this] { ClickHide(); });
}

void SdkLoading::Start() {
    if (Transform* spinner = GetTransform()->Find("ImgLoading/ImgLoadBg/ImgLoad")) loadAni = Handle<Transform>(spinner);
}

void SdkLoading::Update() {
    const float dt = Time::UnscaledDeltaTime();
    if (Transform* spinner = loadAni.Get()) spinner->Rotate(Vector3(0, 0, SpinDegreesPerSecond * dt));
    timeIndex_ -= dt;
    // With a wait of 5 the tip appears once just over 5 seconds have passed. An empty tip leaves
    // "Loading..." in place.
    if (timeIndex_ < 0 && !m_TimeOutTips_.empty()) SetText(m_TimeOutTips_);
    // The same wait of 5 ends here just after 7 seconds, when the counter drops below -2.
    if (timeIndex_ < -TipSeconds) {
        m_IsTimeOut_ = true;
        const uint64_t show = shows_;
        // Emptied before the call, so the action cannot run twice and a Show made inside it can
        // store a new one without losing it.
        auto action = std::exchange(m_TimeOutAction_, nullptr);
        Handle<SdkLoading> self(this);
        // If this is show 1 and the action calls Show, shows_ becomes 2, the numbers differ and
        // the overlay stays up. The handle covers an action that destroys the overlay.
        if (action) action();
        // The action may have shown the overlay again: that new wait stands.
        if (SdkLoading* alive = self.Get(); alive && alive->shows_ == show) alive->HideOverlay();
    }
}

void SdkLoading::ClickHide() {
    // Taps are ignored while time remains; at exactly 0 they count.
    if (timeIndex_ > 0) return;
    // Hiding comes before the action, the reverse of Update, so a Show made by the action stands
    // without comparing numbers. No member is touched after the call, so the action may also
    // destroy the overlay.
    HideOverlay();
    if (auto action = std::exchange(m_TimeOutAction_, nullptr)) action();
}

void SdkLoading::SetText(const std::string& text) {
    shownText_ = text;
    if (Text* label = txtLoading.Get()) label->text = text;
}

const std::string& SdkLoading::ShownText() const { return shownText_; }

}  // namespace VkSDK
