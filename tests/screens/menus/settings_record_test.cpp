// The settings screen (switches with their click after the change, the sensitivity shown without
// being rewritten) and the player record (collection, counters, combat score, renaming).
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/configure.h"
#include "foundation/res_manager.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_image.h"
#include "screens/menus/img_data_window.h"
#include "screens/menus/img_set_up_window.h"
#include "screens/menus/talent_score.h"
#include "tests/screens/menus/menu_fixture.h"

namespace {

// Drives the settings screen and the player record inside the menu scene that MenuTest boots, and
// compares what the widgets show with what Configure holds. Tests that open a screen call Boot
// first, because the scene brings the sound player and the top bar they read. Data runs both ways:
// profile values are written and must appear at the next opening, while slider moves, switch
// presses and typed names must end up in the profile. The talent score test needs no scene, as it
// calls static functions with plain numbers.
class SettingsTest : public MenuTest {
protected:
    ImgSetUpWindow* Open() { return PanelManager::Open<ImgSetUpWindow>(PanelLayer::Common); }
    // The loudest sample of the next frames of sound.
    float Loudness() {
        // The step comes before the render, so a click requested by the last press can reach the
        // device first. Rendering consumes the samples, so each call measures only what follows
        // the previous one.
        world.Step();
        float peak = 0;
        for (float v : audio->DeviceAs<DummyAudioDevice>()->Render(2048)) peak = std::max(peak, std::fabs(v));
        return peak;
    }
    // A button counts as chosen when it shows image 0 of the set-up button pictures; one without a
    // sprite counts as not chosen. The named button must carry a UiImage, as the pointer is used
    // unchecked.
    bool ShowsChosen(ScreenPanel* s, const char* button) {
        auto* img = s->FindWidget<UiImage>(button);
        return img->sprite && img->sprite->texture == ResManager::ImageAt(ResManager::SetUpButtOn(), 0);
    }
};

TEST_F(SettingsTest, OpeningShowsTheProfileAndCountsAsAFullScreen) {
    Configure::SetLastDay(TodayStamp());
    Boot();
    Configure::SetSensitivity(1.7f);  // beyond the slider's range
    Configure::SetMusic(false);       // changed elsewhere (the pause screen)
    // Read after Boot, because opening the main menu changes this counter too.
    const int count = Root().NativeAdSNum();
    auto* s = Open();
    Frames(1);
    EXPECT_EQ(Root().NativeAdSNum(), count - 1);
    EXPECT_EQ(Root().ScreenCount(), 2u);
    // The slider cannot show 1.7, so this proves that opening does not write a clamped value back
    // over the profile.
    EXPECT_FLOAT_EQ(Configure::Sensitivity(), 1.7f);
    EXPECT_EQ(TextOf(s, "TxtSensitivityValue"), "X2.00 ");
    EXPECT_TRUE(ShowsChosen(s, "BtnMusicOff"));
    EXPECT_TRUE(ShowsChosen(s, "BtnSoundOn"));
    EXPECT_EQ(TextOf(s, "TxtMusic"), "Music");
    s->FindWidget<Slider>("SliderSensitivity")->SetValue(0.02f);  // the player's own move
    Frames(1);
    // The profile keeps the raw 0.02 although the label reads X0.10, so the label must not be
    // taken as the stored number.
    EXPECT_FLOAT_EQ(Configure::Sensitivity(), 0.02f);
    EXPECT_EQ(TextOf(s, "TxtSensitivityValue"), "X0.10 ");
}

TEST_F(SettingsTest, SwitchesStoreFirstSoTurningSoundOffIsSilentAndOnIsHeard) {
    Boot();
    AudioController::Instance()->musicAudio.Get()->volume = 0;  // only the clicks are heard
    auto* s = Open();
    // Discards the sound of booting and opening, so the first row measures its own press.
    Loudness();
    struct Step {
        const char* button;
        bool sound, music, autoAim;
        bool heard;
    } steps[] = {
        {"BtnSoundOff", false, true, true, false},
        {"BtnSoundOn", true, true, true, true},
        {"BtnMusicOff", true, false, true, true},
        {"BtnAutoAimOff", true, false, false, true},
        {"BtnAutoAimOn", true, false, true, true},
        {"BtnMusicOn", true, true, true, true},
    };
    // Switch states carry over from row to row, so each row lists all three and the order matters:
    // music stays off from BtnMusicOff until BtnMusicOn.
    for (const Step& st : steps) {
        SCOPED_TRACE(st.button);
        Press(s, st.button);
        EXPECT_EQ(Configure::Sound(), st.sound);
        EXPECT_EQ(Configure::Music(), st.music);
        EXPECT_EQ(Configure::AutoAim(), st.autoAim);
        EXPECT_TRUE(ShowsChosen(s, st.button));
        EXPECT_EQ(Loudness() > 0.01f, st.heard);
    }
    // Music off mutes its source without stopping it, so the top bar does not restart it.
    Press(s, "BtnMusicOff");
    AudioSource* music = AudioController::Instance()->musicAudio.Get();
    EXPECT_TRUE(music->mute);
    EXPECT_TRUE(music->IsPlaying());
}

class RecordTest : public MenuTest {
protected:
    ImgDataWindow* Open() { return PanelManager::Open<ImgDataWindow>(PanelLayer::Common); }
    std::string EntryName(ImgDataWindow* r, size_t i) {
        SceneObject* e = r->weapons[i].Get();
        return e->GetTransform()->Find("TxtName")->Owner()->GetComponent<Text>()->text;
    }
    // The red channel stands for the whole tint: 1 for an owned weapon, 0.5 for a locked one.
    float Tint(ImgDataWindow* r, size_t i) {
        return r->weapons[i].Get()->GetTransform()->Find("ImgIcon")->Owner()->GetComponent<UiImage>()->color.r;
    }
    // Goes through a whole edit, from focus through text to loss of focus, so callers check the
    // name only once the entry is finished.
    void Rename(ImgDataWindow* r, const std::string& typed) {
        auto* field = r->FindWidget<InputField>("InputName");
        field->ActivateInputField();
        field->SetText(typed);
        field->DeactivateInputField();
    }
};

TEST_F(RecordTest, AFreshProfileShowsTheTwoStartingWeaponsFirstAndZeroes) {
    Boot();
    auto* r = Open();
    ASSERT_EQ(r->weapons.size(), 18u);
    EXPECT_EQ(EntryName(r, 0), "CZ83");
    EXPECT_EQ(EntryName(r, 1), "M4A1");
    EXPECT_EQ(EntryName(r, 2), "DesertEagle");
    EXPECT_FLOAT_EQ(Tint(r, 1), 1);
    EXPECT_FLOAT_EQ(Tint(r, 2), 0.5f);
    EXPECT_EQ(TextOf(r, "TxtKill"), "0");
    EXPECT_EQ(TextOf(r, "TxtHeadShoot"), "0");
    EXPECT_EQ(TextOf(r, "TxtScore"), "0");
    // A weapon bought since, kills and talents show at the next opening; the list is rebuilt.
    Configure::Weapons()[17].SetUnLock(1);
    Configure::SetKillNum(42);
    Configure::SetHeadshootNum(7);
    Configure::SetRobust(1);   // 50
    Configure::SetDamage(2);   // 2 x 50 + 10
    Configure::SetReload(3);   // 3 x 5 + 5 x 3
    r->Hide();
    // The result is dropped because the hidden panel is shown again, and r still points to it.
    Open();
    ASSERT_EQ(r->weapons.size(), 18u);
    // Entry 17 of the profile is now owned, so it moves ahead of the locked DesertEagle, which
    // held this place before.
    EXPECT_EQ(EntryName(r, 2), "RPG");
    // A rebuild that left the old entries in the grid would give 36 children here.
    EXPECT_EQ(r->FindObject("WeaponGrid")->GetTransform()->ChildCount(), 18);
    EXPECT_EQ(TextOf(r, "TxtKill"), "42");
    EXPECT_EQ(TextOf(r, "TxtHeadShoot"), "7");
    // 50 for Robust, 110 for Damage and 30 for Reload make 190.
    EXPECT_EQ(TextOf(r, "TxtScore"), "190");
}

TEST_F(RecordTest, TalentScoresFollowBaseAndIncrement) {
    EXPECT_EQ(ImgDataWindow::AddTalent(1, 10), 0);
    // The increments grow with each level after the first: 10 + 20 + 30 = 60. Level 1 adds none.
    EXPECT_EQ(ImgDataWindow::AddTalent(4, 10), 60);
    EXPECT_EQ(TalentScore::Score(3, 0), 0);    // Robust
    EXPECT_EQ(TalentScore::Score(3, 1), 50);
    // Two levels at base 50 plus one increment of 10.
    EXPECT_EQ(TalentScore::Score(3, 2), 110);
    EXPECT_EQ(TalentScore::Score(0, -1), -5);  // Reload below level 0
    // The product exceeds a 32-bit int, so the score must stop at its maximum instead of wrapping
    // to a negative number.
    EXPECT_EQ(TalentScore::Score(5, 2000000000), 2147483647);  // saturates
}

TEST_F(RecordTest, NamesOfOneToEightUnitsAreStoredLiterallyAndShownOnTheBar) {
    Configure::SetPlayerName("Player1234");
    Boot();
    auto* r = Open();
    struct Case {
        std::string typed;
        std::string stored;
    } cases[] = {
        {"A", "A"},
        {"<b>x</b>", "<b>x</b>"},             // 8 units, tags and all
        {"'; DROP", "'; DROP"},                // quotes stay text
        {"", "'; DROP"},                       // empty: ignored
        {"Ninechars", "'; DROP"},              // 9 units: ignored
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},  // 4 x 2 units
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80" "a",
         "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},  // 9 units: ignored
    };
    // Rows build on each other: a rejected entry expects the name left by the last accepted one,
    // on the record and the bar as well as in the profile.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Rename(r, c.typed);
        EXPECT_EQ(Configure::PlayerName(), c.stored);
        EXPECT_EQ(TextOf(r, "TxtShowName"), c.stored);
        EXPECT_EQ(TextOf(bar, "TxtPlayerName"), c.stored);
    }
    // With rich text on, the tags of the second row would be taken as formatting instead of shown.
    EXPECT_FALSE(r->FindWidget<Text>("TxtShowName")->richText);
    // Units are neither bytes nor characters: the three-byte character is 1 unit and the four-byte
    // emoji is a surrogate pair of 2, so 7 bytes give 3.
    EXPECT_EQ(ImgDataWindow::Utf16Length("\xE4\xB8\xAD\xF0\x9F\x98\x80"), 3);
}

}  // namespace
