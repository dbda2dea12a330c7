// SwitchPair: the three switches of the settings, their buttons and their images.
#include "screens/level_flow/switch_pair.h"

#include "foundation/audio_controller.h"
#include "foundation/configure.h"
#include "foundation/res_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/screen_panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_image.h"

namespace {

// Ties a setting to the names of its two buttons. Showing, setting and connecting all walk the
// table of these, so a new switch needs a row there plus a case in both Stored and Store.
struct SwitchButtons {
    SettingSwitch which;
    const char* onName;
    const char* offName;
};

constexpr SwitchButtons kSwitches[] = {
    {SettingSwitch::Sound, "BtnSoundOn", "BtnSoundOff"},
    {SettingSwitch::Music, "BtnMusicOn", "BtnMusicOff"},
    {SettingSwitch::AutoAim, "BtnAutoAimOn", "BtnAutoAimOff"},
};

bool Stored(SettingSwitch which) {
    switch (which) {
        case SettingSwitch::Sound: return Configure::Sound();
        case SettingSwitch::Music: return Configure::Music();
        case SettingSwitch::AutoAim: return Configure::AutoAim();
    }
    // Reached only by a value outside the enum, which reads as off.
    return false;
}

void Store(SettingSwitch which, bool on) {
    switch (which) {
        case SettingSwitch::Sound: Configure::SetSound(on); break;
        case SettingSwitch::Music: Configure::SetMusic(on); break;
        case SettingSwitch::AutoAim: Configure::SetAutoAim(on); break;
    }
}

// The button matching the current state gets image 0 and the other gets image 1. With the setting
// off, the "Off" button therefore carries image 0. A missing image leaves the old sprite.
void ShowPair(const ScreenPanel& screen, const SwitchButtons& pair, bool on) {
    const auto& images = ResManager::SetUpButtOn();
    auto image = [&](int i) { return ResManager::ImageAt(images, i); };
    if (UiImage* button = screen.FindWidget<UiImage>(pair.onName))
        if (auto img = image(on ? 0 : 1)) button->sprite = Sprite::FromImage(img);
    if (UiImage* button = screen.FindWidget<UiImage>(pair.offName))
        if (auto img = image(on ? 1 : 0)) button->sprite = Sprite::FromImage(img);
}

}  // namespace

// Stores and shows the value but does not touch the audio; the click handler does that itself.
void SetSwitch(const ScreenPanel& screen, SettingSwitch which, bool on) {
    Store(which, on);
    for (const SwitchButtons& pair : kSwitches)
        if (pair.which == which) ShowPair(screen, pair, on);
}

void ShowSwitches(const ScreenPanel& screen) {
    // Goes through SetSwitch, so each stored value is written back unchanged while its images are
    // drawn.
    for (const SwitchButtons& pair : kSwitches) SetSwitch(screen, pair.which, Stored(pair.which));
}

// Call it once per screen, since nothing here checks for earlier listeners and a second call would
// make every press act twice. The handlers keep a reference to the screen, so it must outlive
// them.
void ConnectSwitches(ScreenPanel& screen) {
    for (const SwitchButtons& pair : kSwitches)
        for (bool on : {true, false})
            if (Button* b = screen.FindWidget<Button>(on ? pair.onName : pair.offName))
                b->onClick.AddListener([&screen, which = pair.which, on] {
                    SetSwitch(screen, which, on);
                    if (which == SettingSwitch::Sound) AudioController::SetSound(on);
                    if (which == SettingSwitch::Music) AudioController::SetMusic(on);
                    // Played after the switch is applied, so the click already follows the new
                    // sound setting.
                    AudioController::PlayClick();
                }, &screen);
}
