// RoadDriver: plays the game headless through its real input path, as a player's fingers, keys
// and mouse would. It owns a session on a fresh (or given) profile folder whose input service
// reads a ScriptedInputSource, steps it on the fixed 60 Hz frame clock (the sound mixed a frame's
// worth at each step, so the audio clock keeps to it too), finds widgets of the
// open screens by name and taps them where they are drawn. Tests, benchmarks and the pictures
// tool drive the road with it; LevelPilot plays a level's controls on top of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/game_setup.h"
#include "platform/math/vector2.h"

class Button;
class DummyAudioDevice;
class RectTransform;
class ScreenPanel;
class ScriptedInputSource;
class World;
namespace SimAds {
class Network;
}

class RoadDriver {
public:
    struct Setup {
        std::filesystem::path dataDir;  // the profile folder; empty: a temporary one, removed at the end
        int width = 1280;
        int height = 720;
        bool draw = false;             // render every frame offscreen (pictures, image checks)
        bool window = false;           // show every frame in a real window on the display instead
                                       // (development; Session().renderer is null if none opened)
        std::optional<uint32_t> seed;  // the simulated ad network's and the game's random seed
    };
    explicit RoadDriver(Setup setup);
    ~RoadDriver();
    RoadDriver(const RoadDriver&) = delete;
    RoadDriver& operator=(const RoadDriver&) = delete;

    GameSession& Session() { return *session_; }
    World& GetWorld() { return *session_->world; }
    ScriptedInputSource& Input() { return *input_; }
    SimAds::Network& AdNetwork();
    const std::filesystem::path& DataDir() const { return dataDir_; }
    long Frame() const { return frame_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Loads the boot scene, as the program does at launch.
    void Launch();
    // One app-loop turn of 1/60 s (a held game frame while a full-screen ad is up).
    void Step(int frames = 1);
    // Steps until `done` holds (checked before each frame); false when maxFrames ran out first.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);

    // The first active, interactable button named `name`, or null.
    Button* FindButton(std::string_view name) const;
    // Where a widget is drawn: the centre of its rectangle in screen pixels, y up.
    static Vector2 Centre(const RectTransform& widget);
    // Taps the named button where it is drawn; false (nothing tapped) when none is up, or while
    // the last tap is still going down and up (a second tap then would land on whatever the
    // first one opened or uncovered).
    bool Tap(std::string_view name);
    // Taps the named button of one screen; false when it is not up there.
    bool TapIn(const ScreenPanel& screen, std::string_view name);
    // Waits up to maxFrames for the named button, then taps it.
    bool TapWhenUp(std::string_view name, int maxFrames);

    // Draws the next frame and saves it as a PNG (a session set up to draw); false when it could
    // not be drawn or written.
    bool SaveFrame(const std::filesystem::path& path);

    // First launch (launched here unless it was already): answers the consent question (personalised ads on) once it is asked, and
    // waits for the menu scene's first screen. False when it never came.
    bool PassFirstLaunch(int maxFrames = 1200);

    // The menu scene's own pop-ups, answered as a hurried player does: the daily sign-in, the
    // banner pop-up and the rating prompt closed, the gift declined. True when one was up.
    bool DismissMenuPopUps();
    // From the menu scene's first screen through a mode button of the main menu ("BtnCommon",
    // "BtnBomb", "BtnHostile") to the level map; true once its Start button is up with no pop-up
    // over it.
    bool OpenLevelMap(std::string_view modeButton = "BtnCommon", int maxFrames = 1200);

private:
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    int width_ = 1280, height_ = 720;
    std::unique_ptr<GameSession> session_;
    ScriptedInputSource* input_ = nullptr;
    DummyAudioDevice* audio_ = nullptr;  // owned by the session's audio service
    int audioFramesPerStep_ = 800;
    // A tap is down in the frame after it is asked for and up in the one after that.
    static constexpr long kTapFrames = 3;
    bool TapInFlight() const;
    void TapAt(Vector2 pixels);

    long frame_ = 0;
    long lastTapFrame_ = -kTapFrames;
    bool launched_ = false;
};
