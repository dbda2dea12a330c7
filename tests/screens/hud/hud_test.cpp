// The HUD over the event bus and the input component: what each event shows, how touches,
// keys and the mouse become "MOVE", "ROTATE" and the input flags, the item buttons, the switch
// list and the end of a level.
#include <gtest/gtest.h>

#include "foundation/configure.h"
#include "kit/motor/input_control.h"
#include "kit/player/fps_player.h"
#include "kit/weapons/player_weapons.h"
#include "kit/weapons/weapon_behavior.h"
#include "platform/core/time.h"
#include "platform/input/cursor.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "screens/hud/img_game_window.h"
#include "screens/level_flow/img_pause_window.h"
#include "screens/level_flow/img_settlement_window.h"
#include "tests/screens/screen_fixture.h"

namespace {

// The revive offer as a modal pop-up over the HUD.
class ImgReviveWindowUnderTest : public ScreenPanel {
public:
    // The class names the real revive layout but adds no behaviour, so the pop-up has no
    // count-down of its own and stays over the HUD until a test closes it.
    static constexpr const char* LayoutName = "ImgReviveWindow";
};

// GoogleTest builds a new fixture for each test, so the constructor gives every test a newly
// opened HUD. The helpers read widgets by their layout names, and SpawnPlayer adds the player side
// for those tests that look at the input flags.
class HudTest : public ScreenTest {
protected:
    // Opens the HUD directly instead of through the loading screen. After the loading road canMove
    // is expected to be true, so it is set by hand here, and one frame passes before the test body
    // begins.
    HudTest() {
        hud = PanelManager::Open<ImgGameWindow>(PanelLayer::Common);
        hud->canMove = true;
        Frames(1);
    }
    // A missing widget gives a text that no test expects, so a renamed layout entry shows up as a
    // readable mismatch and not as a null access.
    std::string TextOf(const char* name) {
        Text* t = hud->FindWidget<Text>(name);
        return t ? t->text : "<missing>";
    }
    // Returns -1 for a missing image, a value outside the fill range of 0 to 1, so it cannot be
    // taken for an empty bar.
    float FillOf(const char* name) {
        UiImage* i = hud->FindWidget<UiImage>(name);
        return i ? i->FillAmount() : -1;
    }
    RectTransform* RectOf(SceneObject* o) { return o ? dynamic_cast<RectTransform*>(o->GetTransform()) : nullptr; }
    // Dereferences the result without a check: the name must exist in the layout and must have a
    // RectTransform, or the test crashes here.
    Vector2 PosOf(const char* name) { return RectOf(hud->FindObject(name))->AnchoredPosition(); }
    int Children(const char* name) { return hud->FindObject(name)->GetTransform()->ChildCount(); }

    // A player with the input component and a current weapon of the given table row.
    InputControl* SpawnPlayer(int row, float weaponFireRate = 0.5f) {
        // Links the pieces the way the HUD reads them: input component to player, player to weapon
        // set, weapon set to the weapon in hand. The player, the set and the weapon are disabled,
        // so the test alone decides their values; the input component stays enabled because its
        // flags are what the tests check.
        SceneObject* p = world.GetWorld().CreateObject("FPS Player");
        auto* input = p->AddComponent<InputControl>();
        auto* player = p->AddComponent<FPSPlayer>();
        player->SetEnabled(false);
        auto* weapons = p->AddComponent<PlayerWeapons>();
        weapons->SetEnabled(false);
        auto* weapon = world.GetWorld().CreateObject("Weapon")->AddComponent<WeaponBehavior>();
        weapon->SetEnabled(false);
        weapon->weaponID = row;
        weapon->fireRate = weaponFireRate;
        weapons->CurrentWeaponBehaviorComponent = weapon;
        player->PlayerWeaponsComponent = weapons;
        input->FPSPlayerComponent = player;
        // A frame must pass after the links are made, so that the enabled input component has run
        // once before a test uses it.
        Frames(1);
        return input;
    }

    // Collects the table rows of owned weapons in rising order. The position in the result is the
    // place in the switch list: key 2 takes entry 1, and ChooseListedWeapon counts in the same
    // way.
    static std::vector<int> OwnedRows() {
        std::vector<int> rows;
        const auto& weapons = Configure::Weapons();
        for (size_t i = 0; i < weapons.size(); ++i)
            if (weapons[i].UnLock()) rows.push_back(static_cast<int>(i));
        return rows;
    }

    ImgGameWindow* hud = nullptr;
};

TEST_F(HudTest, StatusReadOutsFollowTheirEvents) {
    // The number is cut, not rounded: 37.9 reads "37", while the bar keeps the exact share, 37.9 /
    // 80 = 0.47375.
    EventManagement::PlayEvent(EventName::SHOW_HP, 37.9f, 80.0f);
    EXPECT_EQ(TextOf("TxtHp"), "37");
    EXPECT_FLOAT_EQ(FillOf("ImgHpValue"), 37.9f / 80.0f);
    // Health below zero is held at 0 in both the text and the bar.
    EventManagement::PlayEvent(EventName::SHOW_HP, -12.0f, 100.0f);
    EXPECT_EQ(TextOf("TxtHp"), "0");
    EXPECT_FLOAT_EQ(FillOf("ImgHpValue"), 0);
    EventManagement::PlayEvent(EventName::SHOW_HP, 50.0f, 0.0f);  // no maximum: an empty bar
    EXPECT_FLOAT_EQ(FillOf("ImgHpValue"), 0);
    // These three events carry finished strings, which the HUD shows unchanged. The sender does
    // the formatting.
    EventManagement::PlayEvent(EventName::SHOW_AMMO, std::string("27/90"));
    EventManagement::PlayEvent(EventName::SHOW_KILL, std::string("3/10"));
    EventManagement::PlayEvent(EventName::SURPLUS_TARGET, std::string("1:05"));
    EXPECT_EQ(TextOf("TxtAmmo"), "27/90");
    EXPECT_EQ(TextOf("TxtKillCount"), "3/10");
    EXPECT_EQ(TextOf("TxtSurplusTarget"), "1:05");
    // One event drives both the visibility and the fill of the reading display: a share above zero
    // shows it, and zero hides it again.
    EventManagement::PlayEvent(EventName::READING, 0.4f);
    EXPECT_TRUE(hud->FindObject("ImgReading")->ActiveSelf());
    EXPECT_FLOAT_EQ(FillOf("ImgReadingValue"), 0.4f);
    EventManagement::PlayEvent(EventName::READING, 0.0f);
    EXPECT_FALSE(hud->FindObject("ImgReading")->ActiveSelf());
    EventManagement::PlayEvent(EventName::CHANGE_WEAPON_ICON, 99.0f);  // no such row: nothing
    EventManagement::PlayEvent(EventName::CHANGE_WEAPON_ICON, 1.0f);
    // The recoil is checked after two events. Row 99 must be passed over without reading beyond
    // the table, and row 1 must then set the recoil to its table value times 4.2.
    EXPECT_FLOAT_EQ(hud->curWeaponRecoil, Configure::Weapons()[1].recoil * 4.2f);
}

TEST_F(HudTest, CountDownTurnsRedAtTenSecondsAndReadsWithColons) {
    // Read before the first event, since the count-down overwrites the text's colour and the later
    // cases need the original one.
    const Color normal = hud->countDownColor;
    struct Case {
        float seconds;
        const char* text;
        bool red;
    } cases[] = {{45.5f, "45:50", false}, {10.01f, "10:01", false}, {10.0f, "10:00", true},
                 {-3.0f, "0:00", true},   {1234.5f, "1,234:50", false}};
    // The figures are seconds and hundredths, not minutes and seconds: 45.5 reads "45:50". The red
    // limit includes 10.0 but not 10.01, and a negative time reads as zero. The order matters too:
    // the last case follows two red ones, so it also shows that the colour comes back and the
    // animation stops when the time rises again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EventManagement::PlayEvent(EventName::COUNT_DOWN, c.seconds);
        EXPECT_EQ(TextOf("TxtCountDown"), c.text);
        EXPECT_EQ(hud->CountDownAnimating(), c.red);
        const Color shown = hud->FindWidget<Text>("TxtCountDown")->color;
        EXPECT_EQ(shown.r == 1 && shown.g == 0 && shown.b == 0, c.red);
        if (!c.red) {
            EXPECT_EQ(shown.g, normal.g);
        }
    }
}

TEST_F(HudTest, RadarBlipsSitTwoUnitsPerMetreOutToTheRim) {
    // The mask already holds children from the layout, so blips are counted on top of this number.
    const int templates = Children("ImgRadarMask");
    EventManagement::PlayEvent(EventName::ADD_ENEMY_RADAR, std::string("7"));
    EventManagement::PlayEvent(EventName::ADD_ENEMY_RADAR, std::string("7"));  // replaces the first blip
    // The count is taken a frame later, so that the replaced blip has left the mask. Two adds with
    // the key "7" must leave one child more than before, not two.
    Frames(1);
    EXPECT_EQ(Children("ImgRadarMask"), templates + 1);
    struct Case {
        Vector3 relative;
        Vector2 blip;
    } cases[] = {{{0, 40, 0}, {0, 60}}, {{10, 0, 0}, {20, 0}}, {{-3, 4, 0}, {-6, 8}}, {{30, 40, 0}, {36, 48}}};
    // Metres are doubled and the length is then limited to 60 units with the direction kept. {30,
    // 40} is 50 metres away and would lie at {60, 80}, 100 units out; scaled by 0.6 it lands on
    // {36, 48}. {-3, 4} stays inside the rim and is only doubled.
    for (const Case& c : cases) {
        EventManagement::PlayEvent(EventName::MOVE_ENEMY_RADAR, std::string("7"), c.relative);
        const Vector2 p = RectOf(hud->enemyRadarDic["7"].Get())->AnchoredPosition();
        EXPECT_NEAR(p.x, c.blip.x, 1e-3);
        EXPECT_NEAR(p.y, c.blip.y, 1e-3);
    }
    // Enemies and bombs have separate key spaces: "7" is known as an enemy only, so the bomb event
    // must neither move that blip nor fail on the unknown key.
    EventManagement::PlayEvent(EventName::MOVE_BOMB_RADAR, std::string("7"), Vector3{1, 1, 0});  // no bomb blip
    EventManagement::PlayEvent(EventName::REMOVE_ENEMY_RADAR, std::string("7"));
    Frames(1);
    EXPECT_EQ(Children("ImgRadarMask"), templates);
    EXPECT_TRUE(hud->enemyRadarDic.empty());
}

TEST_F(HudTest, DamageNumbersAreMappedIntoTheCanvasOnAScreenNot720High) {
    // A height of 1080 pixels over a canvas 720 units high makes one pixel two thirds of a unit.
    // At 720 high the two would be equal and a forgotten conversion would not be noticed.
    world.SetScreenSize(1920, 1080);
    SceneObject* cam = world.GetWorld().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    Camera* camera = cam->AddComponent<Camera>();
    world.SetRandomSequence({}, {4});  // an even draw: the number drifts to the right
    Frames(1);
    const Vector3 hitPoint{1, 0.5f, 10};
    // The expected position comes from the same camera as the HUD's, so the test does not depend
    // on the field of view or other camera defaults.
    const Vector3 screen = camera->WorldToScreenPoint(hitPoint);
    EventManagement::PlayEvent(EventName::HURT_NUM, std::string("X85"), hitPoint);
    SceneObject* number = nullptr;
    // The name alone is not enough to find the new number: inactive children are skipped, and the
    // last active match is kept.
    for (Transform* c : hud->GetTransform()->Children())
        if (c->Owner()->Name() == "TxtHurtNum" && c->Owner()->ActiveSelf()) number = c->Owner();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetComponent<Text>()->text, "85");  // "X" marks a head shot: red, without the X
    EXPECT_EQ(number->GetComponent<Text>()->color.g, 0);
    // Read without a frame after the event, while the number is still at its starting place and
    // its drift has not begun.
    const Vector2 at = RectOf(number)->AnchoredPosition();
    // The canvas position is measured from the screen's centre, {960, 540} in pixels, and then
    // scaled by 720 / 1080. A hit 150 pixels right of the centre would appear 100 units right.
    EXPECT_NEAR(at.x, (screen.x - 960) * 720 / 1080, 0.01);
    EXPECT_NEAR(at.y, (screen.y - 540) * 720 / 1080, 0.01);
    EXPECT_FLOAT_EQ(hud->FindObject("ImgHitEnemy")->GetComponent<CanvasGroup>()->alpha, 1);
}

TEST_F(HudTest, DamageArrowKeepsItsTurnForAHitFromWhereThePlayerStands) {
    Transform* player = world.GetWorld().CreateObject("Player")->GetTransform();
    // The player stands at the origin without a turn, so a hit from {5, 0, 0} must swing the
    // arrow's up direction to +x.
    EventManagement::PlayEvent(EventName::HIT, player, Vector3{5, 0, 0});  // to the right
    ASSERT_EQ(hud->injuredList.size(), 1u);
    Transform* arrow = hud->injuredList[0].Get()->GetTransform();
    const Vector3 up = arrow->LocalRotation() * Vector3::Up();
    EXPECT_NEAR(up.x, 1, 1e-4);
    // Here the direction from player to source has length zero and gives no angle. The arrow must
    // keep its rotation, as turning by a normalized zero vector could spread NaN into the
    // transform.
    EventManagement::PlayEvent(EventName::HIT, player, Vector3{0, 0, 0});  // from the player's own spot
    Transform* second = hud->injuredList[1].Get()->GetTransform();
    // Both arrows are read again after two frames, so the second hit and the frame updates must
    // have left the first arrow's turn alone.
    Frames(2);
    EXPECT_NEAR((second->LocalRotation() * Vector3::Up()).y, 1, 1e-4);  // unturned, not NaN
    EXPECT_NEAR((arrow->LocalRotation() * Vector3::Up()).x, 1, 1e-4);
    // The end of the level clears the arrows early. Two frames are enough, so the list does not
    // wait for them to fade.
    EventManagement::PlayEvent(EventName::COROUTINE_OVER);
    Frames(2);
    EXPECT_TRUE(hud->injuredList.empty());
}

TEST_F(HudTest, TouchesDriveTheStickAndTheLookArea) {
    // The stick's limit of 40 % lies at 768 pixels here, so finger 1 at x = 300 takes the stick
    // and finger 2 at x = 1500 takes the look area.
    world.SetScreenSize(1920, 1080);
    bus.Vector(EventName::MOVE);
    bus.Vector(EventName::ROTATE);
    // The stick: left of 40 % of the width.
    input->FingerDown(1, {300, 300});
    // Each finger step gets its own frame. Without it, press and move would fall into one frame
    // and the HUD would not see them as separate phases.
    Frames(1);
    input->FingerMove(1, {450, 300});
    Frames(1);
    input->FingerMove(1, {350, 350});
    Frames(1);
    // 300 pixels from the base are 200 canvas units: the knob stops 80 units out.
    input->FingerMove(1, {600, 300});
    Frames(1);
    // The base sits where the finger went down, in canvas units: 300 pixels times 720 / 1080 is
    // 200. It must not follow the finger, since the knob's distance is measured from it.
    const Vector2 base = PosOf("ImgMoveIcon"), knob = PosOf("ImgMoveRocker");
    EXPECT_NEAR(base.x, 200, 1e-3);
    EXPECT_NEAR(knob.x - base.x, 80, 1e-3);
    input->FingerUp(1, {600, 300});
    Frames(1);
    // The look area with the default sensitivity 0.25.
    input->FingerDown(2, {1500, 500});
    Frames(1);
    input->FingerMove(2, {1510, 500});
    Frames(1);
    input->FingerUp(2, {1510, 500});
    Frames(1);
    // A held finger reports its movement every frame; a still one and a lifted one a zero look.
    std::vector<std::string> got = bus.lines;
    // The number of zero looks depends on how many frames pass, so they are taken out before the
    // exact comparison. The last line is checked on its own below to show that the lift ended the
    // turn.
    std::erase(got, "ROTATE 0,0,0");
    // A pull of 50 pixels on each axis gives 0.75, while 150 and 300 pixels both give 1.5, so the
    // speed has a ceiling. The lift sends one zero move, without which the player would walk on.
    // The look is 10 pixels giving 0.45, that is 0.045 for each pixel.
    EXPECT_EQ(got, (std::vector<std::string>{"MOVE 1.5,0,0", "MOVE 0.75,0.75,0", "MOVE 1.5,0,0", "MOVE 0,0,0",
                                             "ROTATE 0.45,0,0"}));
    EXPECT_EQ(bus.lines.back(), "ROTATE 0,0,0");
    // -1 means that no finger holds the area. A finger left here after its lift would keep the
    // next touch from taking the area over.
    EXPECT_EQ(hud->moveFingerIndex, -1);
    EXPECT_EQ(hud->rotateFingerIndex, -1);
}

TEST_F(HudTest, KeysAndMouseDriveTheSameHandlersAsTouches) {
    InputControl* control = SpawnPlayer(1);
    bus.Vector(EventName::MOVE);
    bus.Vector(EventName::ROTATE);
    bus.Plain(EventName::GRENADE_THROW);
    bus.Plain(EventName::HEAL);
    bus.Number(EventName::CHANGE_WEAPON);
    Frames(1);
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);  // the level runs: the mouse looks around
    // The cases run in this order on one HUD, and some lean on earlier ones. D expects exactly one
    // "MOVE 0,0,0", the one sent when W was released, so keys at rest must not repeat the zero.
    // Escape has to come last, since it stops the game time.
    struct Case {
        const char* name;
        std::function<void()> press, release;
        std::function<bool()> effect;
    } cases[] = {
        {"W walks forward", [&] { input->KeyDown(KeyCode::W); }, [&] { input->KeyUp(KeyCode::W); },
         [&] { return bus.Count("MOVE 0,1.5,0") == 1; }},
        {"D walks right", [&] { input->KeyDown(KeyCode::D); }, [&] { input->KeyUp(KeyCode::D); },
         [&] { return bus.Count("MOVE 1.5,0,0") == 1 && bus.Count("MOVE 0,0,0") == 1; }},
        {"the mouse looks", [&] { input->MouseMoveRelative({20, 0}); }, [] {},
         [&] { return bus.Count("ROTATE 0.9,0,0") == 1; }},
        {"left button fires", [&] { input->MouseButtonDown(0); }, [&] { input->MouseButtonUp(0); },
         [&] { return control->fireHold; }},
        {"right button aims", [&] { input->MouseButtonDown(1); }, [&] { input->MouseButtonUp(1); },
         [&] { return control->zoomHold; }},
        {"Space jumps", [&] { input->KeyDown(KeyCode::Space); }, [&] { input->KeyUp(KeyCode::Space); },
         [&] { return control->jumpPress; }},
        {"R reloads", [&] { input->KeyDown(KeyCode::R); }, [&] { input->KeyUp(KeyCode::R); },
         [&] { return control->reloadPress; }},
        {"Ctrl crouches", [&] { input->KeyDown(KeyCode::LeftControl); }, [&] { input->KeyUp(KeyCode::LeftControl); },
         [&] { return control->crouchHold; }},
        {"G throws", [&] { input->KeyDown(KeyCode::G); }, [&] { input->KeyUp(KeyCode::G); },
         [&] { return bus.Count("GRENADE_THROW") == 1; }},
        {"H heals", [&] { input->KeyDown(KeyCode::H); }, [&] { input->KeyUp(KeyCode::H); },
         [&] { return bus.Count("HEAL") == 1 && Configure::MedkitNum() == 2; }},
        {"2 takes the second owned weapon", [&] { input->KeyDown(KeyCode::Alpha2); },
         [&] { input->KeyUp(KeyCode::Alpha2); },
         [&] { return bus.Count("CHANGE_WEAPON " + std::to_string(OwnedRows()[1])) == 1; }},
        {"Escape pauses and frees the mouse", [&] { input->KeyDown(KeyCode::Escape); },
         [&] { input->KeyUp(KeyCode::Escape); },
         [&] {
             // Effects are read one frame after the press. Pausing needs all three signs: the
             // screen exists, it is shown, and the time scale is 0.
             auto* pause = PanelManager::Find<ImgPauseWindow>();
             return pause && pause->IsShown() && Time::TimeScale() == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.press();
        Frames(1);
        EXPECT_TRUE(c.effect());
        c.release();
        Frames(1);
    }
    // With the pause screen still open, a further frame must leave the mouse free and the two
    // button flags down, so that firing or aiming does not hang on behind the screen.
    Frames(1);
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::None);
    EXPECT_FALSE(control->fireHold);
    EXPECT_FALSE(control->zoomHold);
}

TEST_F(HudTest, TheMouseIsFreeWhileAnythingIsOverTheRunningLevel) {
    SpawnPlayer(1);
    // With no medkit left, Heal opens the refill offer. With one in stock it would use the medkit
    // and nothing would cover the level.
    Configure::SetMedkitNum(0);
    struct Case {
        const char* name;
        std::function<void()> open, close;
    } cases[] = {
        {"the medkit refill offer", [&] { hud->Heal(); }, [&] { hud->CancelBuyEquipment(); }},
        {"the weapon list", [&] { hud->OpenChangeWeapon(); }, [&] { hud->HideChangeWeapon(); }},
        {"a modal pop-up", [] { PanelManager::Open<ImgReviveWindowUnderTest>(PanelLayer::PopUp); },
         [] { PanelManager::Close<ImgReviveWindowUnderTest>(); }},
        {"the level's end", [&] { hud->isOver = true; }, [&] { hud->isOver = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round starts from a locked mouse, so a case that failed to give the lock back
        // would stop the next one here.
        Frames(1);
        ASSERT_EQ(Cursor::LockState(), CursorLockMode::Locked);
        c.open();
        // The lock follows the HUD's state on the next frame and not inside the open call, hence a
        // frame before each check.
        Frames(1);
        EXPECT_EQ(Cursor::LockState(), CursorLockMode::None);
        EXPECT_TRUE(Cursor::Visible());
        c.close();
        Frames(1);
        EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
    }
}

TEST_F(HudTest, PulsesAreSetForExactlyOneFrame) {
    InputControl* control = SpawnPlayer(1);
    // A local copy of the pointer, so that the lambdas can capture it by value without capturing
    // the fixture.
    ImgGameWindow* h = hud;
    struct Case {
        const char* name;
        std::function<void()> press;
        // Points into the input component, so the same flag can be read right after the press and
        // again a frame later. Crouch uses crouchHold, which despite its name behaves as a pulse
        // when it comes from the button.
        bool* flag;
    } cases[] = {{"jump", [h] { h->Jump(); }, &control->jumpPress},
                 {"reload", [h] { h->Reload(); }, &control->reloadPress},
                 {"crouch", [h] { h->Crouch(); }, &control->crouchHold}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.press();
        EXPECT_TRUE(*c.flag);
        Frames(1);
        EXPECT_FALSE(*c.flag);
    }
}

TEST_F(HudTest, SniperRiflesAimWhileHeldAndFireOnceOnRelease) {
    const auto& weapons = Configure::Weapons();
    int sniper = -1;
    // Looks at rows 0 to 16 only and keeps the last sniper rifle found. Row 17 has the same type
    // but another way of firing, so it must not be picked; it is tested on its own further down.
    for (int i = 0; i < 17; ++i)
        if (weapons[static_cast<size_t>(i)].weaponType == WeaponType::SniperRifle) sniper = i;
    ASSERT_GE(sniper, 0);
    InputControl* control = SpawnPlayer(sniper, 1.2f);
    // While fireRate is above zero the press is refused as a whole: the rifle does not even aim.
    hud->fireRate = 0.3f;  // still cooling down
    hud->FireStart();
    EXPECT_FALSE(control->zoomHold);
    EXPECT_FALSE(control->fireHold);
    hud->fireRate = 0;
    hud->FireStart();
    EXPECT_TRUE(control->zoomHold);
    EXPECT_FALSE(control->fireHold);
    // The release fires and starts the cool-down from the weapon in hand, which was spawned with
    // 1.2. Aim and fire are both dropped a frame later, so one release gives one shot.
    hud->FireEnd();
    EXPECT_TRUE(control->fireHold);
    EXPECT_FLOAT_EQ(hud->fireRate, 1.2f);
    Frames(1);
    EXPECT_FALSE(control->fireHold);
    EXPECT_FALSE(control->zoomHold);
    // Row 17, a sniper rifle by type, fires on press.
    InputControl::instance->FPSPlayerComponent.Get()->WeaponBehaviorComponent()->weaponID = 17;
    // Only one frame has passed since fireRate was set to 1.2, and this press is taken all the
    // same.
    hud->FireStart();
    EXPECT_TRUE(control->fireHold);
    // The flag must fall inside the event itself, without a frame, so that the weapon does not
    // fire on after the level has ended.
    EventManagement::PlayEvent(EventName::COROUTINE_OVER);
    EXPECT_FALSE(control->fireHold);
    hud->FireStart();  // the level is over: refused
    EXPECT_FALSE(control->fireHold);
}

TEST_F(HudTest, MedkitAndGrenadeButtonsCountAndOfferARefillWhenEmpty) {
    bus.Plain(EventName::HEAL);
    bus.Plain(EventName::GRENADE_THROW);
    Configure::SetMedkitNum(1);
    hud->Heal();
    EXPECT_EQ(bus.lines, std::vector<std::string>{"HEAL"});
    EXPECT_EQ(Configure::MedkitNum(), 0);
    // An empty stock reads "+" and not "0", because the button now leads to the refill offer.
    EXPECT_EQ(TextOf("TxtHealNum"), "+");
    // The second press finds no medkit: no further HEAL is sent, and the shared offer panel opens
    // with the medkit's picture instead of the grenade's.
    hud->Heal();
    EXPECT_EQ(bus.Count("HEAL"), 1);
    EXPECT_TRUE(hud->FindObject("ImgBuyEquipment")->ActiveSelf());
    EXPECT_TRUE(hud->FindObject("ImgMekit")->ActiveSelf());
    EXPECT_FALSE(hud->FindObject("ImgGrenade")->ActiveSelf());
    hud->CancelBuyEquipment();
    // A dead player or an ended level uses nothing.
    InputControl* control = SpawnPlayer(1);
    // The two refusals are tested apart. First the player is dead while the level runs; then the
    // hit points are restored, so that isOver is the only reason left.
    control->FPSPlayerComponent.Get()->hitPoints = 0;
    Configure::SetGrenadeNum(2);
    hud->Grenade();
    control->FPSPlayerComponent.Get()->hitPoints = 100;
    hud->isOver = true;
    Configure::SetMedkitNum(3);
    hud->Heal();
    hud->Grenade();
    // Covers both grenade presses above, the dead player's and the one after the end. The stock of
    // 3 medkits shows that the refused Heal took nothing.
    EXPECT_EQ(bus.Count("GRENADE_THROW"), 0);
    EXPECT_EQ(Configure::MedkitNum(), 3);
    EXPECT_FALSE(hud->FindObject("ImgBuyEquipment")->ActiveSelf());
}

TEST_F(HudTest, ARefillEarnedAfterTheHudClosedIsStillGranted) {
    StartAds();
    Configure::SetGrenadeNum(0);
    hud->Grenade();
    ASSERT_TRUE(hud->FindObject("ImgGrenade")->ActiveSelf());
    hud->BuyEquipment();
    hud->Close();  // the level ended while the advertisement played
    // Twelve real seconds cover the whole advertisement. The reward must reach the stored stock
    // without the HUD, so hud is not touched after Close.
    StepReal(12);
    EXPECT_EQ(Configure::GrenadeNum(), 5);
}

TEST_F(HudTest, APopUpKeepsTouchesAndThePauseButtonFromTheHudUnderIt) {
    bus.Vector(EventName::MOVE);
    // The button's centre lies 60 units in from the top right corner of a 1280 by 720 screen.
    const Vector2 pauseButton{1280 - 60, 720 - 60};
    PanelManager::Open<ImgReviveWindowUnderTest>(PanelLayer::PopUp);
    Frames(1);
    input->FingerDown(3, pauseButton);
    Frames(1);
    input->FingerUp(3, pauseButton);
    // At x = 200 this finger would take the stick on a free HUD. Under the pop-up it may send
    // nothing, not even the zero move of a lift.
    input->FingerDown(4, {200, 200});
    Frames(1);
    input->FingerMove(4, {300, 200});
    Frames(2);
    input->FingerUp(4, {300, 200});
    Frames(1);
    EXPECT_EQ(PanelManager::Find<ImgPauseWindow>(), nullptr);
    EXPECT_TRUE(bus.lines.empty());
    PanelManager::Close<ImgReviveWindowUnderTest>();
    Frames(1);
    // The same tap is repeated without the pop-up. It shows that the point does hit the pause
    // button, so the silence above came from the pop-up.
    input->FingerDown(3, pauseButton);
    Frames(1);
    input->FingerUp(3, pauseButton);
    Frames(1);
    ASSERT_NE(PanelManager::Find<ImgPauseWindow>(), nullptr);
    EXPECT_TRUE(PanelManager::Find<ImgPauseWindow>()->IsShown());
}

TEST_F(HudTest, SwitchListListsOwnedAndNotOwnedRowsInTableOrder) {
    const auto& weapons = Configure::Weapons();
    weapons[5].SetUnLock(1);
    weapons[6].SetUnLock(1);
    // Opened again while open: the list is rebuilt over the first opening's items.
    hud = PanelManager::Open<ImgGameWindow>(PanelLayer::Common);
    Frames(1);
    std::vector<std::string> owned, notOwned;
    // Splitting the table in one pass keeps table order in both lists, and this is the order the
    // two grids must show.
    for (size_t i = 0; i < weapons.size(); ++i) (weapons[i].UnLock() ? owned : notOwned).push_back(weapons[i].name);
    // Goes two levels down, from the grid to its items and from each item to its name text, so an
    // item left over from the first opening would appear as an extra name.
    auto names = [&](const char* grid) {
        std::vector<std::string> out;
        for (Transform* c : hud->FindObject(grid)->GetTransform()->Children())
            for (Transform* cc : c->Children())
                if (cc->Owner()->Name() == "TxtName") out.push_back(cc->Owner()->GetComponent<Text>()->text);
        return out;
    };
    EXPECT_EQ(names("GridUnLock"), owned);
    EXPECT_EQ(names("GridLock"), notOwned);
    // One list holds 18 entries although the rows are spread over two grids. unLockWeapons
    // therefore cannot be read as the owned weapons alone.
    EXPECT_EQ(hud->unLockWeapons.size(), 18u);
    EXPECT_TRUE(hud->lockWeapons.empty());
    const float n = static_cast<float>(notOwned.size());
    // The grid grows with its rows: 141.6 units for the first item and 151.6 for each further one.
    // Three items would give 141.6 + 303.2 = 444.8.
    EXPECT_NEAR(RectOf(hud->FindObject("GridLock"))->SizeDelta().y, 141.6f + 151.6f * (n - 1), 1e-3);
    // An owned item chooses its row for this and later levels; the trial item only for this one.
    // The cool-down comes from the weapon in hand at the click (the set switches later).
    SpawnPlayer(1, 0.7f);
    bus.Number(EventName::CHANGE_WEAPON);
    hud->OpenChangeWeapon();
    EXPECT_EQ(Time::TimeScale(), 0);
    const std::vector<int> rows = OwnedRows();
    // ChooseListedWeapon takes a place in the list, not a table row. With owned rows 1, 5 and 6,
    // row 5 would be at place 1.
    const int place = static_cast<int>(std::find(rows.begin(), rows.end(), 5) - rows.begin());
    ASSERT_TRUE(hud->ChooseListedWeapon(place));
    EXPECT_EQ(Configure::CurWeapon(), 5);
    EXPECT_FLOAT_EQ(hud->fireRate, 0.7f);
    // Choosing closes the list as well: the game time that opening it had stopped runs again.
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_TRUE(hud->canMove);
    EventManagement::PlayEvent(EventName::ADD_WEAPON_INUI, 10.0f);
    // The trial item keeps the template's name text (not a listed weapon's).
    const std::string templateName =
        hud->FindObject("BtnHideChangeWeapon/GridUnLockView/BtnUnLockWeapon/TxtName")->GetComponent<Text>()->text;
    EXPECT_EQ(names("GridUnLock").back(), templateName);
    EXPECT_EQ(names("GridUnLock").size(), owned.size() + 1);
    // Places count from zero, so owned.size() is the item behind the last owned one, the trial
    // item just added.
    ASSERT_TRUE(hud->ChooseListedWeapon(static_cast<int>(owned.size())));
    // The trial item sends 18, one past the last table row, although the event that added it
    // carried 10. The stored choice stays at 5.
    EXPECT_EQ(bus.lines, (std::vector<std::string>{"CHANGE_WEAPON 5", "CHANGE_WEAPON 18"}));
    EXPECT_EQ(Configure::CurWeapon(), 5);
}

TEST_F(HudTest, TheEndOfALevelOpensTheResultsOnceAndClosesTheHud) {
    // Both endings arrive before a frame passes. The first one decides: the results must offer
    // Next and not ReStart, although the failure came later.
    EventManagement::PlayEvent(EventName::GAME_OVER_WIN);
    EventManagement::PlayEvent(EventName::GAME_OVER_FAIL);  // the level has ended already
    Frames(1);
    auto* results = PanelManager::Find<ImgSettlementWindow>();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->FindObject("BtnNext")->ActiveSelf());
    EXPECT_FALSE(results->FindObject("BtnReStart")->ActiveSelf());
    EXPECT_EQ(PanelManager::Find<ImgGameWindow>(), nullptr);
    // Closing must take the HUD's handlers off the bus, or the next SHOW_HP would call into a
    // closed panel.
    EXPECT_FALSE(EventManagement::HasEvent("SHOW_HP"));
    EXPECT_TRUE(EventManagement::HasEvent("SETCROUCH"));  // until the next level's HUD replaces it
    EventManagement::PlayEvent(EventName::SETCROUCH, std::string("true"));  // the button is gone: nothing
}

}  // namespace
