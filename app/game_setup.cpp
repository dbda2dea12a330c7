// Game set-up: device values, preferences, the world and its services, and the frame loop.
#include "app/game_setup.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "ads/ad_mgr.h"
#include "ads/consent_texts.h"
#include "ads/register_ads.h"
#include "app/frame_time_log.h"
#include "app/level_results_source.h"
#include "foundation/foundation_hooks.h"
#include "foundation/language_manager.h"
#include "foundation/register_foundation.h"
#include "foundation/ui_controller.h"
#include "kit/register_kit.h"
#include "missions/level/register_missions.h"
#include "missions/scene_effects/register_scene_effects.h"
#include "platform/anim/animation_service.h"
#include "platform/anim/register_anim.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/register_audio.h"
#include "platform/content/scene_files.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/device/sdl_device.h"
#include "platform/device/system_language.h"
#include "platform/input/input_script_source.h"
#include "platform/input/input_service.h"
#include "platform/nav/navigation_service.h"
#include "platform/nav/register_nav.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register_physics.h"
#include "platform/input/sdl_input_source.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/preferences.h"
#include "platform/prefs/sqlite_preferences.h"
#include "platform/model/model.h"
#include "platform/model/ragdoll.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/register_render.h"
#include "platform/services/ads/simulated/network_service.h"
#include "platform/ui/ui_ad_presenter.h"
#include "platform/services/simulated_services.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_system.h"
#include "sdk/config/sdk_config.h"
#include "sdk/core/sdk_imp.h"
#include "sdk/core/sdk_mgr.h"
#include "sdk/register_sdk.h"
#include "screens/menus/register_game_screens.h"

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
// The simulated ad network's seed in a headless run when neither the settings file nor the
// command line gives one, so that two runs with the same arguments print the same lines.
constexpr uint32_t kHeadlessAdSeed = 20260101;

// Set by SIGTERM or SIGINT: the frame loop ends as it does when the window closes, so the session
// shuts down in order and the profile writes what it still holds.
volatile std::sig_atomic_t stopSignal = 0;
extern "C" void OnStopSignal(int) { stopSignal = 1; }

const char* const kNoDisplay =
    "sortie: no display to open the window on (DISPLAY is not set); use --headless to run without one";

bool EnvironmentNames(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}
// An offscreen window only when asked for on purpose (SDL_VIDEODRIVER=offscreen: image tests,
// screenshots without a display), never as a silent fall-back.
bool OffscreenAsked() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::string_view(driver) == "offscreen";
}
// A display to open the window on, or a video driver asked for by name.
bool DisplayAvailable() {
    return EnvironmentNames("DISPLAY") || EnvironmentNames("WAYLAND_DISPLAY") || EnvironmentNames("SDL_VIDEODRIVER");
}

// The input service's source: `events` (null when headless) with the script, when there is one,
// played on top of it.
void AddInput(World& world, std::unique_ptr<InputSource> events, std::unique_ptr<InputScript>& script,
              GameSession& session) {
    if (script) {
        auto scripted = std::make_unique<InputScriptSource>(std::move(*script), std::move(events));
        script.reset();
        session.inputScript = scripted.get();
        events = std::move(scripted);
    }
    world.AddService(std::make_unique<InputService>(std::move(events)));
}

// Windowed: the window with the GL renderer, the SDL event pump (F11 toggles full screen) and
// the device. Headless, or when no window opens: the null renderer and input without a source;
// a headless run that saves frames draws them into an offscreen window of its own.
// Returns the GL renderer, or null when nothing is drawn.
GlRenderer* AddPlatformServices(World& world, const CommandLine& options, std::unique_ptr<InputScript>& script,
                                GameSession& session, bool offscreen) {
    WindowOptions window;
    window.fullscreen = options.fullscreen;
    if (options.size) {
        window.width = options.size->first;
        window.height = options.size->second;
        Application::Device().screenWidth = window.width;
        Application::Device().screenHeight = window.height;
    }
    if (!options.headless) {
        if (auto renderer = GlRenderer::Create(SdlWindow::Open(window))) {
            GlRenderer* gl = renderer.get();
            if (session.headlessInput) {
                // A driven window: the given input plays, the window only shows.
                AddInput(world, std::move(session.headlessInput), script, session);
            } else {
                auto events = std::make_unique<SdlInputSource>();
                events->SetFullscreenToggle([gl] { gl->Window().SetFullscreen(!gl->Window().IsFullscreen()); });
                AddInput(world, std::move(events), script, session);
            }
            world.AddService(std::make_unique<SdlDevice>());
            world.AddService(std::move(renderer));
            return gl;
        }
        Log::Warning("sortie: no window could be opened; running headless");
        Application::Device().platform = RuntimePlatform::Headless;
    } else if (!options.screenshots.empty() || offscreen) {
        window.offscreen = true;
        window.fullscreen = false;
        window.vsync = false;
        if (auto renderer = GlRenderer::Create(SdlWindow::Open(window))) {
            GlRenderer* gl = renderer.get();
            AddInput(world, std::move(session.headlessInput), script, session);
            world.AddService(std::move(renderer));
            return gl;
        }
        Log::Error("sortie: no offscreen renderer could be started; no frame will be saved");
    }
    AddInput(world, std::move(session.headlessInput), script, session);
    world.AddService(std::make_unique<NullRenderer>());
    return nullptr;
}

// The --screenshot frames still to save; a request waits for the next frame that is drawn.
class Screenshots {
public:
    explicit Screenshots(std::vector<CommandLine::Screenshot> shots) : pending_(std::move(shots)) {}

    void BeforeFrame(long frame, GlRenderer* renderer) {
        requested_ = renderer && Due(frame);
        if (requested_) renderer->RequestCapture();
    }
    void AfterFrame(long frame, GlRenderer* renderer) {
        if (!requested_ || renderer->CapturePending()) return;
        std::erase_if(pending_, [&](const CommandLine::Screenshot& shot) {
            if (shot.frame > frame) return false;
            if (renderer->SaveFramePng(shot.path))
                Log::Info("sortie: frame " + std::to_string(frame) + " saved as " + shot.path);
            else failed_ = true;
            return true;
        });
    }
    // Logs every shot that was never taken; true when every one was saved.
    bool AllSaved() const {
        for (const auto& shot : pending_)
            Log::Error("sortie: frame " + std::to_string(shot.frame) + " was never drawn; " + shot.path + " not saved");
        return pending_.empty() && !failed_;
    }

private:
    bool Due(long frame) const {
        return std::any_of(pending_.begin(), pending_.end(), [&](const auto& shot) { return shot.frame <= frame; });
    }
    std::vector<CommandLine::Screenshot> pending_;
    bool requested_ = false;
    bool failed_ = false;
};
}  // namespace

uint32_t AdNetworkSeed(const CommandLine& options, uint32_t configured) {
    if (options.seed) return *options.seed;
    if (configured != 0 || !options.headless) return configured;
    return kHeadlessAdSeed;
}

void RegisterAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterAudioComponents();
    RegisterSceneEffectsComponents();
    RegisterPhysicsComponents();
    RegisterNavComponents();
    RegisterAnimComponents();
    RegisterRenderComponents();
    RegisterModelLoader();
    RegisterModelComponents();
    RegisterUiComponents();
    RegisterSdkComponents();
    RegisterAdsComponents();
    RegisterFoundationComponents();
    RegisterKitComponents();
    RegisterMissionsComponents();
}

GameSession::~GameSession() {
    world.reset();
    // The next session (a test, a benchmark) starts from the process's first state.
    ProcessState::Reset();
}

namespace {
std::unique_ptr<GameSession> CreateSession(const CommandLine& options, std::unique_ptr<InputScript> script,
                                           std::unique_ptr<InputSource> headlessInput = nullptr,
                                           bool offscreen = false, std::unique_ptr<IAudioDevice> audio = nullptr) {
    RegisterAllComponents();
    RegisterGameScreens();
    LinkLevelResults();
    DeviceInfo& device = Application::Device();
    device.platform = options.headless ? RuntimePlatform::Headless : RuntimePlatform::LinuxDesktop;
    device.language = DetectSystemLanguage(options.lang);
    std::string dataDir = options.dataDir.empty() ? DefaultDataFolder().string() : options.dataDir;
    device.persistentDataPath = dataDir;

    auto session = std::make_unique<GameSession>();
    session->headlessInput = std::move(headlessInput);
    session->prefs = SqlitePreferences::Open(ProfilePath(dataDir));
    Prefs::SetBackend(session->prefs.get());
    session->world = std::make_unique<World>();
    World::SetCurrent(session->world.get());
    auto scenes = std::make_unique<SceneFiles>(Application::AssetsPath() + "/Scenes");
    session->scenes = scenes.get();
    session->world->SetSceneSource(std::move(scenes));
    const bool driven = session->headlessInput != nullptr;  // before the input service takes it
    session->renderer = AddPlatformServices(*session->world, options, script, *session, offscreen);
    if (audio) AudioService::Install(*session->world, std::move(audio));
    else AudioService::Install(*session->world, options.headless || driven ? AudioOutput::Null : AudioOutput::System);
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
    SimAds::NetworkSettings adSettings = SimAds::NetworkSettings::LoadFile(SimAds::NetworkSettings::DefaultPath());
    adSettings.seed = AdNetworkSeed(options, adSettings.seed);
    auto ads =
        std::make_unique<SimAds::NetworkService>(SimAds::Network::Create(adSettings, SimAds::DeliveryMode::Worker));
    // Headless runs are repeatable: the network's thread delivers in step with the frames.
    if (options.headless || driven) ads->GetNetwork().SetLockstep(true);
    if (session->renderer && !options.headless) ads->SetPresenter(std::make_unique<SimAds::UiAdPresenter>());
    world.AddService(std::move(ads));
    VkSDK::SetAdLayerProvider([]() -> VkSDK::IAdLayer* { return VkSDK::Ad::AdMgr::Instance(); });
    // The consent and terms dialogs speak the game's language.
    VkSDK::Ad::ConsentTexts::SetLanguageRecordSource(
        [] { return LanguageManager::RecordFor(Application::GetSystemLanguage()); });
    return session;
}

}  // namespace

std::unique_ptr<GameSession> CreateSession(const CommandLine& options) { return CreateSession(options, nullptr); }

std::unique_ptr<GameSession> CreateHeadlessSession(const CommandLine& options, std::unique_ptr<InputSource> input,
                                                   bool offscreen) {
    return CreateHeadlessSession(options, std::move(input), offscreen, nullptr);
}

std::unique_ptr<GameSession> CreateHeadlessSession(const CommandLine& options, std::unique_ptr<InputSource> input,
                                                   bool offscreen, std::unique_ptr<IAudioDevice> audio) {
    CommandLine headless = options;
    headless.headless = true;
    headless.screenshots.clear();
    return CreateSession(headless, nullptr, std::move(input), offscreen, std::move(audio));
}

std::unique_ptr<GameSession> CreateDrivenWindowSession(const CommandLine& options, std::unique_ptr<InputSource> input,
                                                       std::unique_ptr<IAudioDevice> audio) {
    CommandLine windowed = options;
    windowed.headless = false;
    windowed.screenshots.clear();
    if (!DisplayAvailable()) {
        Log::Error(kNoDisplay);
        return nullptr;
    }
    auto session = CreateSession(windowed, nullptr, std::move(input), false, std::move(audio));
    if (!session->renderer) return nullptr;  // logged: no window could be opened
    return session;
}

bool LoadFirstScene(GameSession& session, const CommandLine& options) {
    World& world = *session.world;
    if (options.scene.empty()) {
        world.LoadScene(0);
        return true;
    }
    const int index = session.scenes->IndexOf(options.scene);
    if (index < 0) {
        std::string names;
        for (const std::string& name : session.scenes->Names()) names += (names.empty() ? "" : ", ") + name;
        Log::Error("sortie: there is no scene named '" + options.scene + "' (the scenes are " + names +
                   ", or a file of " + Application::AssetsPath() + "/Scenes)");
        return false;
    }
    world.LoadScene(index);
    // What the boot and menu scenes would have started: the UI root (kept across scene loads),
    // with the menu screens left closed, and the SDK.
    FoundationHooks::OpenMenuScreens() = [] { Log::Info("sortie: --scene: the menu screens stay closed"); };
    world.CreateObject("UIController")->AddComponent<UIController>();
    if (VkSDK::SDKMgr* sdk = VkSDK::SDKMgr::Instance())
        sdk->InitSDK(std::make_shared<SDKImp>(), VkSDK::Config::SDKConfig::Instance());
    return true;
}

int RunGame(const CommandLine& options) {
    // Installed before the window opens, so SDL keeps these handlers instead of its own.
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);
    std::unique_ptr<InputScript> script;
    if (!options.inputScript.empty()) {
        InputScript::Parsed parsed = InputScript::Load(options.inputScript);
        if (!parsed.script) {
            Log::Error("sortie: " + options.inputScript + ": " + parsed.error);
            return 2;
        }
        script = std::make_unique<InputScript>(std::move(*parsed.script));
    }
    if (!options.headless && !DisplayAvailable()) {
        Log::Error(kNoDisplay);
        return 1;
    }
    auto session = CreateSession(options, std::move(script));
    World& world = *session->world;
    GlRenderer* renderer = session->renderer;
    const bool windowed = renderer && !options.headless;
    if (windowed && renderer->Window().VideoDriver() == "offscreen" && !OffscreenAsked()) {
        Log::Error(kNoDisplay);
        return 1;
    }
    Screenshots screenshots(options.screenshots);
    if (!LoadFirstScene(*session, options)) return 2;
    long frame = 0;
    auto last = std::chrono::steady_clock::now();
    std::optional<FrameTimeLog> frameTimes;
    if (options.frameTimes) frameTimes.emplace();
    double lastWork = 0;  // the last frame's tick, seconds
    auto nextFrame = last;  // when the window's next frame is due
    while (!world.QuitRequested()) {
        if (options.frames && frame >= *options.frames) break;
        if (stopSignal) {
            Log::Info("sortie: stop signal received; quitting");
            break;
        }
        if (session->inputScript) session->inputScript->BeginFrame(frame);
        screenshots.BeforeFrame(frame, renderer);
        // Real frame time; in a window the world's clocks follow it (capped, so a stall does
        // not become a leap).
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        if (frameTimes && frame > 0)
            if (auto line = frameTimes->Frame(seconds, lastWork)) Log::Info("sortie: " + *line);
        if (windowed) {
            // While a service holds the game frames (a full-screen ad) only real time goes on.
            world.Tick(static_cast<float>(seconds), seconds);
            // Paced to the display's rate whatever the driver: when the frame came back early
            // (no vsync, a driver that ignores it, a minimised window that presents nothing)
            // the loop sleeps until the next frame is due. Without vsync frames fall due a
            // period apart, so the sleeps' overshoot does not add up to a lower rate; a frame
            // that ran later than a whole period starts the schedule afresh instead of hurrying
            // the next ones. With vsync the display's own clock leads: a period from this start.
            const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(1.0 / renderer->Window().RefreshRate()));
            const auto done = std::chrono::steady_clock::now();
            lastWork = std::chrono::duration<double>(done - now).count();
            nextFrame = renderer->Window().VsyncActive() ? now + period : nextFrame + period;
            if (nextFrame + period < done) nextFrame = done;
            std::this_thread::sleep_until(nextFrame);
        } else {
            world.Tick(kHeadlessFrame, kHeadlessFrame);
            lastWork = std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count();
        }
        screenshots.AfterFrame(frame, renderer);
        ++frame;
    }
    world.DeliverQuit();
    Log::Info("sortie: stopped after " + std::to_string(frame) + " frames");
    return screenshots.AllSaved() ? 0 : 1;
}
