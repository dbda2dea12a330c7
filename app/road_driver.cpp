// RoadDriver: a headless session played through a scripted input source.
#include "app/road_driver.h"

#include <stdlib.h>

#include <system_error>

#include "platform/audio/audio_service.h"
#include "platform/audio/dummy_audio_device.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/scripted_input_source.h"
#include "platform/math/random.h"
#include "platform/render/gl_renderer.h"
#include "platform/services/ads/simulated/network_service.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/screen_panel.h"
#include "screens/dialogs/img_gift_window.h"
#include "screens/dialogs/img_native_ad_s_window.h"
#include "screens/dialogs/img_rate_window.h"
#include "screens/menus/img_sign_in_window.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMenuScene = 1;
constexpr uint32_t kGameSeed = 20261228;

std::filesystem::path TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sortie-road-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}
}  // namespace

RoadDriver::RoadDriver(Setup setup) : dataDir_(setup.dataDir), width_(setup.width), height_(setup.height) {
    if (dataDir_.empty()) {
        dataDir_ = TemporaryFolder();
        ownsDataDir_ = !dataDir_.empty();
    }
    CommandLine options;
    options.headless = true;
    options.dataDir = dataDir_.string();
    options.seed = setup.seed;
    options.size = std::pair{width_, height_};
    auto input = std::make_unique<ScriptedInputSource>();
    input_ = input.get();
    // The sound is mixed a frame's worth at each step, so the audio clock (which paces the
    // fast weapons) keeps to the frame clock and not to the wall clock.
    auto audio = std::make_unique<DummyAudioDevice>();
    audio_ = audio.get();
    if (setup.window) session_ = CreateDrivenWindowSession(options, std::move(input), std::move(audio));
    if (!session_) {  // no window: the road goes on headless, with nothing drawn
        if (setup.window) {
            input = std::make_unique<ScriptedInputSource>();
            input_ = input.get();
            audio = std::make_unique<DummyAudioDevice>();
            audio_ = audio.get();
        }
        session_ = CreateHeadlessSession(options, std::move(input), setup.draw && !setup.window, std::move(audio));
    }
    if (AudioService* service = AudioService::Of(session_->world.get()))
        audioFramesPerStep_ = service->Mixer().SampleRate() / 60;
    // The game's own draws (spawn points, loot, the trial weapon) repeat from run to run too.
    Random::InitState(setup.seed.value_or(kGameSeed));
}

RoadDriver::~RoadDriver() {
    session_.reset();
    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

SimAds::Network& RoadDriver::AdNetwork() { return GetWorld().GetService<SimAds::NetworkService>()->GetNetwork(); }

void RoadDriver::Launch() {
    GetWorld().LoadScene(0);
    launched_ = true;
}

void RoadDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        GetWorld().Tick(kFrame, kFrame);
        audio_->Render(audioFramesPerStep_);
        audio_->ClearPlayed();
        ++frame_;
    }
}

bool RoadDriver::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

Button* RoadDriver::FindButton(std::string_view name) const {
    for (Button* b : session_->world->FindObjectsOfType<Button>())
        if (b->Owner()->Name() == name && b->Owner()->ActiveInHierarchy() && b->IsInteractable()) return b;
    return nullptr;
}

Vector2 RoadDriver::Centre(const RectTransform& widget) {
    const Rect r = widget.WorldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

bool RoadDriver::Tap(std::string_view name) {
    Button* b = FindButton(name);
    auto* rect = b ? dynamic_cast<RectTransform*>(b->GetTransform()) : nullptr;
    if (!rect || TapInFlight()) return false;
    TapAt(Centre(*rect));
    return true;
}

bool RoadDriver::TapInFlight() const { return frame_ < lastTapFrame_ + kTapFrames; }

void RoadDriver::TapAt(Vector2 pixels) {
    input_->Tap(0, pixels);
    lastTapFrame_ = frame_;
}

bool RoadDriver::TapIn(const ScreenPanel& screen, std::string_view name) {
    SceneObject* o = screen.FindObject(name);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    auto* rect = b ? dynamic_cast<RectTransform*>(o->GetTransform()) : nullptr;
    if (!rect || !o->ActiveInHierarchy() || !b->IsInteractable() || TapInFlight()) return false;
    TapAt(Centre(*rect));
    return true;
}

bool RoadDriver::TapWhenUp(std::string_view name, int maxFrames) {
    return StepUntil([&] { return FindButton(name) != nullptr; }, maxFrames) && Tap(name);
}

namespace {
template <class T>
T* ShownScreen() {
    T* screen = PanelManager::Find<T>();
    return screen && screen->IsShown() ? screen : nullptr;
}

// Taps `button` on the screen T when it is shown; false when it is not.
template <class T>
bool TapIfShown(RoadDriver& driver, std::string_view button) {
    T* screen = ShownScreen<T>();
    if (screen) driver.TapIn(*screen, button);
    return screen != nullptr;
}
}  // namespace

bool RoadDriver::DismissMenuPopUps() {
    return TapIfShown<ImgSignInWindow>(*this, "BtnClose") || TapIfShown<ImgNativeAdSWindow>(*this, "BtnClose") ||
           TapIfShown<ImgGiftWindow>(*this, "BtnCancel") || TapIfShown<ImgRateWindow>(*this, "BtnConfirm");
}

bool RoadDriver::OpenLevelMap(std::string_view modeButton, int maxFrames) {
    // The banner pop-up can open over the map in the frame the menu is left: Start counts as up
    // once it has been for a few frames with no pop-up over it.
    constexpr int kSettleFrames = 5;
    int clearFrames = 0;
    return StepUntil(
        [&] {
            if (DismissMenuPopUps()) {
                clearFrames = 0;
                return false;
            }
            if (FindButton("BtnStart")) return ++clearFrames > kSettleFrames && !TapInFlight();
            clearFrames = 0;
            Tap(modeButton);
            return false;
        },
        maxFrames);
}

bool RoadDriver::SaveFrame(const std::filesystem::path& path) {
    GlRenderer* renderer = session_->renderer;
    if (!renderer) return false;
    renderer->RequestCapture();
    // A frame held by a full-screen ad is drawn too; a few turns cover a frame that was not.
    for (int i = 0; i < 4 && renderer->CapturePending(); ++i) Step();
    return !renderer->CapturePending() && renderer->SaveFramePng(path.string());
}

bool RoadDriver::PassFirstLaunch(int maxFrames) {
    if (!launched_) Launch();
    // The consent question's confirm button sits at the middle of the lower edge of its card.
    if (!StepUntil([&] { return FindButton("BtnClose2") != nullptr; }, maxFrames)) return false;
    TapAt({width_ * 0.5f, height_ * 0.16f});
    Step(2);
    const bool menu = StepUntil(
        [&] { return FindButton("BtnClose2") == nullptr && GetWorld().ActiveScene().BuildIndex() == kMenuScene; },
        maxFrames);
    Step(2);
    return menu;
}
