// FPSPlayer: health from the health talent, damage and death, healing and medkits, pick-ups,
// aiming events and revive.
#include "foundation/configure.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_system.h"
#include "tests/kit/kit_fixture.h"

namespace {

// Drives the player on the loaded test level by setting its fields, calling it directly or raising
// bus events, then compares its fields with the events it raised. The handlers installed by Record
// append to one shared `events` list as text, so a comparison of the list also checks order across
// different keys. When Record is called matters: before the load it catches the start-up reports,
// after it only what the test itself causes. World steps are needed only where the effect comes
// from a frame, such as trigger contacts, aiming, weapon switches or timed removal.
TEST_F(KitTest, MaximumHealthFollowsTheHealthTalent) {
    const struct {
        int robust;
        float health;
    } cases[] = {{0, 200}, {1, 240}, {2, 264}};
    for (const auto& c : cases) {
        // The talent has to be set before the load, because the player takes its maximum from it
        // as the level starts.
        Configure::SetRobust(c.robust);
        // The three passes share one fixture. Without the clear, front() would still be the report
        // of the first pass.
        events.clear();
        Record(EventName::SHOW_HP);
        LoadTestLevel(0.1f);
        ASSERT_NE(Player(), nullptr);
        EXPECT_EQ(Player()->maximumHitPoints, c.health) << "Robust " << c.robust;
        EXPECT_EQ(Player()->hitPoints, c.health);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front(), "SHOW_HP " + Num(c.health) + " " + Num(c.health));
    }
}

TEST_F(KitTest, TheKillingHitEndsTheLevelOnceAndLaterHitsChangeNothing) {
    LoadTestLevel();
    Record(EventName::SHOW_HP);
    Player()->hitPoints = 5;
    Player()->ApplyDamage(25);
    EXPECT_EQ(level.gameOvers, 1);
    // Health is not clamped at zero: 5 - 25 leaves -20, and the event carries that same value.
    EXPECT_EQ(Player()->hitPoints, -20);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "SHOW_HP -20 200");
    // A hit that still counted would leave -45 and add a second game over and a second SHOW_HP.
    Player()->ApplyDamage(25);
    EXPECT_EQ(level.gameOvers, 1);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(Player()->hitPoints, -20);
}

TEST_F(KitTest, HealingAddsAFifthOfTheMaximumUpToTheMaximum) {
    LoadTestLevel();
    const struct {
        float from, to;
    } cases[] = {{190, 200}, {100, 140}, {1, 41}};
    for (const auto& c : cases) {
        Player()->hitPoints = c.from;
        Player()->Heal();
        EXPECT_EQ(Player()->hitPoints, c.to) << "from " << c.from;
    }
    // Each heal shows the "Blood" effect, which removes itself.
    world.Step();
    EXPECT_EQ(world.GetWorld().FindObjectsOfType<ParticleSystem>().size() > 0, true);
    // The level may hold particle systems of its own, so the count is compared with itself: three
    // heals made three effects, and exactly three must go.
    const size_t withEffects = world.GetWorld().FindObjectsOfType<ParticleSystem>().size();
    world.StepSeconds(2.5f);
    EXPECT_EQ(world.GetWorld().FindObjectsOfType<ParticleSystem>().size(), withEffects - 3);
}

TEST_F(KitTest, AMedkitPressAtFullHealthOrWhenDeadCostsNothingAndSendsNoEvent) {
    LoadTestLevel();
    Record(EventName::SHOW_HP);
    const int medkits = Configure::MedkitNum();
    // The HUD raises "HEAL" and then takes one medkit.
    auto press = [&] {
        EventManagement::PlayEvent(EventName::HEAL);
        Configure::SetMedkitNum(Configure::MedkitNum() - 1);
    };
    press();
    EXPECT_EQ(Configure::MedkitNum(), medkits);
    // Half a point counts as dead although it is above zero.
    Player()->hitPoints = 0.5f;
    press();
    EXPECT_EQ(Configure::MedkitNum(), medkits);
    EXPECT_EQ(Player()->hitPoints, 0.5f);
    EXPECT_TRUE(events.empty());
    // Hurt and alive: the medkit is spent and health shown.
    Player()->hitPoints = 100;
    press();
    EXPECT_EQ(Configure::MedkitNum(), medkits - 1);
    EXPECT_EQ(Player()->hitPoints, 140);
    EXPECT_EQ(events, std::vector<std::string>{"SHOW_HP 140 200"});
}

TEST_F(KitTest, EnteringATriggerPicksUpByNameAndRemovesTheObject) {
    LoadTestLevel();
    Record(EventName::GET_EQUIPMENT);
    Record(EventName::SHOW_AMMO);
    // A nearly empty magazine makes the refill by "Ammo" visible.
    Held()->bulletsLeft = 3;
    const Vector3 at = PlayerPosition();
    for (const char* name : {"Coin", "Ammo", "Anything"}) {
        SceneObject* o = world.GetWorld().CreateObject(name);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<BoxCollider>()->isTrigger = true;
        // The handle turns false once the object is destroyed. The raw pointer would dangle and
        // could not be asked.
        Handle<SceneObject> h = o;
        world.Step(3);
        EXPECT_FALSE(h) << name << " was not removed";
    }
    EXPECT_EQ(level.coins, 1);
    EXPECT_EQ(Held()->bulletsLeft, Held()->bulletsPerClip);
    // "Ammo" refills the weapon and reports that before its own pick-up event. "Anything" is
    // removed like the others but adds no entry.
    const std::vector<std::string> expected{"GET_EQUIPMENT Coin", "SHOW_AMMO " + std::to_string(Held()->bulletsPerClip) + "/" +
                                                                      std::to_string(Held()->ammo),
                                            "GET_EQUIPMENT Ammo"};
    EXPECT_EQ(events, expected);
}

TEST_F(KitTest, AimOffAndShowWeaponAreRaisedEveryFrameWithoutZoomAndAimOnOnceWithIt) {
    LoadTestLevel();
    Record(EventName::AIM_OFF);
    Record(EventName::AIM_ON);
    Record(EventName::HIDE_WEAPON);
    world.Step(3);
    EXPECT_EQ(CountOf("AIM_OFF"), 3);
    // Through a scope the view is covered and the weapon hidden; a weapon aimed down its own
    // sights stays in view and raises neither.
    for (const bool scope : {true, false}) {
        SCOPED_TRACE(scope ? "scope" : "iron sights");
        // Zoom is let go between the passes so that the second one also begins with a fresh press.
        Input()->zoomHold = false;
        world.Step(3);
        // The frames without zoom have just raised AIM_OFF, which must not count towards the
        // zoomed frames.
        events.clear();
        Held()->hasScope = scope;
        Input()->zoomHold = true;
        world.Step(3);
        const std::vector<std::string> raised =
            scope ? std::vector<std::string>{"AIM_ON", "HIDE_WEAPON"} : std::vector<std::string>{};
        EXPECT_EQ(events, raised);
        // Checked for both weapons, so that the empty list for iron sights can't come from a zoom
        // that never started.
        EXPECT_TRUE(Player()->zoomed);
    }
}

TEST_F(KitTest, ReviveRestoresHealthAndTheWeaponDroppedAtDeath) {
    LoadTestLevel();
    // Read before death, which changes the current weapon to slot 0.
    const int slot = Weapons()->currentWeapon;
    Player()->ApplyDamage(500);
    world.StepSeconds(1.0f);
    EXPECT_FALSE(Weapons()->WeaponInSlot(slot)->haveWeapon);
    EXPECT_EQ(Held(), Weapons()->WeaponInSlot(0));
    // Recorded only now, so that front() is the report of the revive and not that of the killing
    // hit.
    Record(EventName::SHOW_HP);
    Player()->Revive();
    world.StepSeconds(1.0f);
    EXPECT_EQ(Player()->hitPoints, 200);
    EXPECT_EQ(events.front(), "SHOW_HP 200 200");
    EXPECT_TRUE(Weapons()->WeaponInSlot(slot)->haveWeapon);
    EXPECT_EQ(Held(), Weapons()->WeaponInSlot(slot));
}

}  // namespace
