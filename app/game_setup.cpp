// Game set-up: device values, preferences, the world and its services, and the frame loop.
#include "app/game_setup.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "ads/ad_mgr.h"
#include "ads/register_ads.h"
#include "foundation/register_foundation.h"
#include "platform/anim/animation_service.h"
#include "platform/anim/register_anim.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/register_audio.h"
#include "platform/content/scene_files.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/sdl_device.h"
#include "platform/device/system_language.h"
#include "platform/input/input_service.h"
#include "platform/nav/navigation_service.h"
#include "platform/nav/register_nav.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register_physics.h"
#include "platform/input/sdl_input_source.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/preferences.h"
#include "platform/prefs/sqlite_preferences.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/register_render.h"
#include "platform/services/ads/ad_network_service.h"
#include "platform/services/ads/ui_ad_presenter.h"
#include "platform/services/simulated_services.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_system.h"
#include "sdk/register_sdk.h"

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;

// Set by SIGTERM or SIGINT: the frame loop ends as it does when the window closes, so the session
// shuts down in order and the profile writes what it still holds.
volatile std::sig_atomic_t stopSignal = 0;
extern "C" void OnStopSignal(int) { stopSignal = 1; }

// Windowed: the window with the GL renderer, the SDL event pump (F11 toggles full screen) and
// the device. Headless, or when no window opens: the null renderer and input without a source.
// Returns the GL renderer, or null for a headless run.
GlRenderer* AddPlatformServices(World& world, bool headless, bool fullscreen) {
    if (!headless) {
        WindowOptions window;
        window.fullscreen = fullscreen;
        if (auto renderer = GlRenderer::Create(SdlWindow::Open(window))) {
            GlRenderer* gl = renderer.get();
            auto events = std::make_unique<SdlInputSource>();
            events->SetFullscreenToggle([gl] { gl->Window().SetFullscreen(!gl->Window().IsFullscreen()); });
            world.AddService(std::make_unique<InputService>(std::move(events)));
            world.AddService(std::make_unique<SdlDevice>());
            world.AddService(std::move(renderer));
            return gl;
        }
        Log::Warning("sortie: no window could be opened; running headless");
        Application::Device().platform = RuntimePlatform::Headless;
    }
    world.AddService(std::make_unique<InputService>());
    world.AddService(std::make_unique<NullRenderer>());
    return nullptr;
}
}  // namespace

void RegisterAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterAudioComponents();
    RegisterPhysicsComponents();
    RegisterNavComponents();
    RegisterAnimComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterSdkComponents();
    RegisterAdsComponents();
    RegisterFoundationComponents();
}

GameSession::~GameSession() {
    world.reset();
    Prefs::SetBackend(nullptr);
}

std::unique_ptr<GameSession> CreateSession(const CommandLine& options) {
    RegisterAllComponents();
    DeviceInfo& device = Application::Device();
    device.platform = options.headless ? RuntimePlatform::Headless : RuntimePlatform::LinuxDesktop;
    device.language = DetectSystemLanguage(options.lang);
    std::string dataDir = options.dataDir.empty() ? DefaultDataFolder().string() : options.dataDir;
    device.persistentDataPath = dataDir;

    auto session = std::make_unique<GameSession>();
    session->prefs = SqlitePreferences::Open(ProfilePath(dataDir));
    Prefs::SetBackend(session->prefs.get());
    session->world = std::make_unique<World>();
    World::SetCurrent(session->world.get());
    session->world->SetSceneSource(std::make_unique<SceneFiles>(Application::AssetsPath() + "/Scenes"));
    session->renderer = AddPlatformServices(*session->world, options.headless, options.fullscreen);
    AudioService::Install(*session->world, options.headless ? AudioOutput::Null : AudioOutput::System);
    session->world->AddService(std::make_unique<PhysicsWorld>());
    session->world->AddService(std::make_unique<NavigationService>());
    session->world->AddService(std::make_unique<AnimationService>());
    // The outside services (analytics, remote configuration, social, review, the Android bridge,
    // HTTP) are our simulated ones in every mode; their delays and failures come from the file.
    AddSimulatedServices(*session->world,
                         SimulatedServicesSettings::Load(Application::StreamingAssetsPath() + "/services.json"));
    // The simulated ad network answers on its own thread, as a real one does; in a window its
    // ads are drawn over the game. The SDK's start-up reaches the ad layer through the provider.
    World& world = *session->world;
    if (!world.GetService<UiSystem>()) world.AddService(std::make_unique<UiSystem>());
    auto ads = SimAds::NetworkService::FromSettingsFile(SimAds::DeliveryMode::Worker);
    if (session->renderer) ads->SetPresenter(std::make_unique<SimAds::UiAdPresenter>());
    world.AddService(std::move(ads));
    VkSDK::SetAdLayerProvider([]() -> VkSDK::IAdLayer* { return VkSDK::Ad::AdMgr::Instance(); });
    return session;
}

int RunGame(const CommandLine& options) {
    // Installed before the window opens, so SDL keeps these handlers instead of its own.
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);
    auto session = CreateSession(options);
    World& world = *session->world;
    GlRenderer* window = session->renderer;
    world.LoadScene(0);
    long frame = 0;
    auto last = std::chrono::steady_clock::now();
    while (!world.QuitRequested()) {
        if (options.frames && frame >= *options.frames) break;
        if (stopSignal) {
            Log::Info("sortie: stop signal received; quitting");
            break;
        }
        if (window) {
            // Real frame time; the world caps it, so a stall does not become a leap.
            const auto now = std::chrono::steady_clock::now();
            const double seconds = std::chrono::duration<double>(now - last).count();
            last = now;
            // While a service holds the game frames (a full-screen ad) only real time goes on.
            world.Tick(static_cast<float>(seconds), seconds);
            // Without vsync (or while minimised, when nothing is presented) nothing paces the
            // loop: hold it to about 60 frames per second, and keep stepping.
            if (window->Window().IsMinimized() || !window->Window().VsyncActive())
                std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
        } else {
            world.Tick(kHeadlessFrame, kHeadlessFrame);
        }
        ++frame;
    }
    world.DeliverQuit();
    Log::Info("sortie: stopped after " + std::to_string(frame) + " frames");
    return 0;
}
