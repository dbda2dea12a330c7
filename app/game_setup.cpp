// Game set-up: device values, preferences, the world and its services, and the frame loop.
#include "app/game_setup.h"

#include <cstdlib>
#include <filesystem>

#include "platform/audio/audio_service.h"
#include "platform/audio/register_audio.h"
#include "platform/content/scene_files.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/preferences.h"
#include "platform/prefs/sqlite_preferences.h"
#include "platform/services/simulated_services.h"
#include "sdk/register_sdk.h"

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;

SystemLanguage EnvironmentLanguage() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") {
            SystemLanguage l = LanguageFromLocale(v);
            if (l != SystemLanguage::Unknown) return l;
        }
    }
    return SystemLanguage::English;
}
}  // namespace

void RegisterAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterAudioComponents();
    RegisterSdkComponents();
}

GameSession::~GameSession() {
    world.reset();
    Prefs::SetBackend(nullptr);
}

std::unique_ptr<GameSession> CreateSession(const CommandLine& options) {
    RegisterAllComponents();
    DeviceInfo& device = Application::Device();
    device.platform = options.headless ? RuntimePlatform::Headless : RuntimePlatform::LinuxDesktop;
    device.language = options.lang.empty() ? EnvironmentLanguage() : LanguageFromLocale(options.lang);
    if (!options.lang.empty() && device.language == SystemLanguage::Unknown)
        Log::Warning("--lang " + options.lang + " is not a known language; using it as an unknown one");
    std::string dataDir = options.dataDir.empty() ? DefaultDataFolder().string() : options.dataDir;
    device.persistentDataPath = dataDir;

    auto session = std::make_unique<GameSession>();
    session->prefs = SqlitePreferences::Open(dataDir + "/profile.db");
    Prefs::SetBackend(session->prefs.get());
    session->world = std::make_unique<World>();
    World::SetCurrent(session->world.get());
    session->world->SetSceneSource(std::make_unique<SceneFiles>(Application::AssetsPath() + "/Scenes"));
    AudioService::Install(*session->world, options.headless ? AudioOutput::Null : AudioOutput::System);
    // The outside services (analytics, remote configuration, social, review, the Android bridge,
    // HTTP) are our simulated ones in every mode; their delays and failures come from the file.
    AddSimulatedServices(*session->world,
                         SimulatedServicesSettings::Load(Application::StreamingAssetsPath() + "/services.json"));
    return session;
}

int RunGame(const CommandLine& options) {
    CommandLine effective = options;
    if (!effective.headless) {
        Log::Warning("no window back end in this build; running headless");
        effective.headless = true;
    }
    auto session = CreateSession(effective);
    World& world = *session->world;
    world.LoadScene(0);
    long frame = 0;
    while (!world.QuitRequested()) {
        if (effective.frames && frame >= *effective.frames) break;
        world.Step(kHeadlessFrame, kHeadlessFrame);
        ++frame;
    }
    world.DeliverQuit();
    Log::Info("sortie: stopped after " + std::to_string(frame) + " frames");
    return 0;
}
