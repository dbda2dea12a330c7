// Bombs and hostages on the test level, placed by the level controller's own spawn attempts:
// the count-down and its beeps, the explosion that fails the level, the defusal, the hostage's
// failure, its rescue and its run to the farther escape point.
#include "missions/level/bomb.h"
#include "missions/level/hostage.h"
#include "platform/anim/animator.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "tests/missions/missions_fixture.h"

namespace {

// The tests load the level without a controller, subscribe the recorder or change the scene, and
// only then add the controller, whose first frames place the bomb or hostage. From there a test
// sets the target's countDown or plays a rescue or defusal event, steps the world, and checks the
// recorded event texts together with the controller's flags. Targets are reached through the
// controller's handles, so LiveBomb and LiveHostage need a controller and return null while it
// holds no target.
class TargetsTest : public MissionsTest {
protected:
    GameController* Level(GameMode mode) {
        LoadLevel(mode, 0, 0, false);
        // Recording starts before the controller exists; otherwise the ADD events raised when the
        // target is placed would be missed.
        RecordLevelEvents();
        Record(EventName::COUNT_DOWN);
        Record(EventName::MOVE_BOMB_RADAR);
        GameController* gc = AddController();
        world.Step();
        world.Step();
        return gc;
    }
    Bomb* LiveBomb() {
        Transform* t = Controller()->bomb.Get();
        return t ? t->Owner()->GetComponent<Bomb>() : nullptr;
    }
    Hostage* LiveHostage() {
        Transform* t = Controller()->hostage.Get();
        return t ? t->Owner()->GetComponent<Hostage>() : nullptr;
    }
    // The count-downs raised so far, in order.
    std::vector<float> CountDowns() const {
        std::vector<float> out;
        // Matches the prefix only at the start of the text. "COUNT_DOWN " has 11 characters, so
        // "COUNT_DOWN 12.5" yields 12.5.
        for (const std::string& e : events)
            if (e.rfind("COUNT_DOWN ", 0) == 0) out.push_back(std::stof(e.substr(11)));
        return out;
    }
};

TEST_F(TargetsTest, BombBeepsFasterInItsLastTenSecondsAndExplodingFailsTheLevel) {
    GameController* gc = Level(GameMode::BombMode);
    Bomb* bomb = LiveBomb();
    ASSERT_NE(bomb, nullptr);
    // The recorder stores the key's own name, which is spelled BOBM unlike the constant
    // MOVE_BOMB_RADAR, so the expected texts must keep that spelling.
    EXPECT_TRUE(Saw("ADD_BOBM_RADAR 0"));
    EXPECT_NE(bomb->myAudioSource.Get(), nullptr);
    // The bomb starts at 50 s and at most two frames have passed, about 0.03 s, so it stands near
    // 49.97.
    EXPECT_EQ(bomb->countDown < 50 && bomb->countDown > 49.9f, true);
    struct Case {
        float left, period;
    };
    // From 10 s upward the period is 1 s; below that it is a tenth of the time left, so 9.9 gives
    // 0.99 and 5 gives 0.5.
    for (const Case& c : {Case{20, 1}, Case{10, 1}, Case{9.9f, 0.99f}, Case{5, 0.5f}, Case{1, 0.1f}}) {
        bomb->countDown = c.left;
        // A frame of zero length recomputes the interval without using up any of the time just
        // set.
        world.Step(1, 0.0f);
        EXPECT_NEAR(bomb->soundInterval, c.period, 1e-4f) << c.left;
    }
    // Less than one frame of 1/60 s, so the next step takes it to about -0.007 and sets off the
    // explosion.
    bomb->countDown = 0.01f;
    events.clear();
    world.Step();
    EXPECT_TRUE(bomb->isExplode);
    ASSERT_FALSE(CountDowns().empty());
    EXPECT_LE(CountDowns().back(), 0);
    EXPECT_TRUE(Saw("MOVE_BOBM_RADAR 0")) << "a last radar position in the frame of the explosion";
    EXPECT_FALSE(Saw("REMOVE_BOBM_RADAR 0"));
    EXPECT_TRUE(gc->isGameOver);
    EXPECT_FALSE(gc->isWin);
    // The exploded bomb's object still exists; it is only hidden and no longer collides.
    for (MeshRenderer* r : bomb->Owner()->GetComponentsInChildren<MeshRenderer>()) EXPECT_FALSE(r->Enabled());
    for (Collider* c : bomb->Owner()->GetComponentsInChildren<Collider>()) EXPECT_FALSE(c->Enabled());
    world.StepSeconds(2.1f);
    EXPECT_EQ(CountOf("GAME_OVER_FAIL"), 1) << "no revive in the bomb mode";
}

TEST_F(TargetsTest, DefusedBombLeavesTheRadarAndTheNextOneCountsAfresh) {
    // Level 9, counted from 0, has more than one bomb, so a second follows the defused one.
    LoadLevel(GameMode::BombMode, 0, 9, false);
    RecordLevelEvents();
    GameController* gc = AddController();
    world.Step();
    Bomb* first = LiveBomb();
    ASSERT_NE(first, nullptr);
    // The handle turns empty when the object is destroyed, so it can be tested afterwards. The ID
    // is copied for the same reason: first must not be read after the defusal.
    Handle<SceneObject> firstObj = first->Owner();
    const int firstId = first->ID;
    // Leaves the first bomb near 47 s, so a second one above 49.9 cannot have inherited its time.
    world.StepSeconds(3);
    EventManagement::PlayEvent(EventName::BOMB_REMOVAL);
    world.Step();
    EXPECT_TRUE(Saw("REMOVE_BOBM_RADAR " + std::to_string(firstId)));
    EXPECT_FALSE(firstObj);
    Bomb* second = LiveBomb();
    ASSERT_NE(second, nullptr);
    EXPECT_GT(second->countDown, 49.9f);
    EXPECT_GT(second->ID, 0);
    EXPECT_EQ(gc->surplusBomb, 1);
}

TEST_F(TargetsTest, HostageRunningOutOfTimeFailsTheLevelEveryFrame) {
    GameController* gc = Level(GameMode::HostageMode);
    Hostage* h = LiveHostage();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(Saw("ADD_HOSTAGE_RADAR 0"));
    // Over three frames of 1/60 s this runs to about 0.003, -0.013 and -0.03. The event is raised
    // in each of them, also below zero, yet the level fails only once.
    h->countDown = 0.02f;
    events.clear();
    world.Step(3);
    const std::vector<float> downs = CountDowns();
    ASSERT_EQ(downs.size(), 3u);
    EXPECT_LT(downs.back(), 0);
    EXPECT_TRUE(gc->isGameOver);
    world.StepSeconds(2.1f);
    EXPECT_EQ(CountOf("GAME_OVER_FAIL"), 1);
}

TEST_F(TargetsTest, FreedHostageRunsToTheFartherEscapePointAndLeaves) {
    GameController* gc = Level(GameMode::HostageMode);
    Hostage* h = LiveHostage();
    ASSERT_NE(h, nullptr);
    // The escape points lie at (-25, 26) and (25, 20); the hostage appears at (-15, 24) or (15, 24).
    const float x = h->GetTransform()->Position().x;
    ASSERT_NE(h->fearPoint.Get(), nullptr);
    // From (-15, 24), F0 is about 10 away and F1 about 40; from (15, 24) it is the other way
    // round.
    EXPECT_EQ(h->fearPoint->Owner()->Name(), x < 0 ? "F1" : "F0");
    Handle<SceneObject> obj = h->Owner();
    // The handlers run inside this call, so the checks below need no step.
    EventManagement::PlayEvent(EventName::HOSTAGE_RESCUE);
    EXPECT_TRUE(h->free);
    EXPECT_TRUE(Saw("REMOVE_HOSTAGE_RADAR 0"));
    EXPECT_TRUE(Saw("SURPLUS_TARGET 1/1"));
    for (Collider* c : h->Owner()->GetComponentsInChildren<Collider>()) EXPECT_FALSE(c->Enabled());
    events.clear();
    world.StepSeconds(1.0f);
    EXPECT_TRUE(CountDowns().empty()) << "a freed hostage counts no more";
    EXPECT_TRUE(gc->isWin || gc->surplusEnemy > 0);
    world.StepSeconds(25.0f);
    EXPECT_FALSE(obj) << "gone at its escape point";
}

TEST_F(TargetsTest, EscapePointsByNumberOfChildren) {
    struct Case {
        int children;
        const char* expected;  // nullptr: none
    };
    for (const Case& c : {Case{2, "F1"}, Case{1, "F0"}, Case{0, nullptr}}) {
        SCOPED_TRACE(c.children);
        LoadLevel(GameMode::HostageMode, 0, 0, false);
        Transform* group = world.GetWorld().Find("FearPoint")->GetTransform();
        // Both points at the same distance from the hostage's spot: the second wins a tie.
        group->GetChild(0)->SetPosition({-5, 0, 24});
        group->GetChild(1)->SetPosition({5, 0, 24});
        // Removes from the end, so F0 is the last to go. The removal must be immediate, because
        // the loop waits for the child count to fall.
        while (group->ChildCount() > c.children)
            world.GetWorld().DestroyImmediate(group->GetChild(group->ChildCount() - 1)->Owner());
        GameController* gc = AddController();
        // Replaces the random choice of place before the controller's first step. The tie holds
        // only with the hostage at (0, 0, 24), 5 from both points.
        gc->createHostage = [&](int id, const std::vector<Handle<Transform>>&, Transform*, float) {
            SceneObject* o = world.SpawnResource("Hostage");
            o->GetTransform()->SetPosition({0, 0, 24});
            o->GetComponent<Hostage>()->ID = id;
            return o->GetTransform();
        };
        world.Step();
        world.Step();
        Hostage* h = LiveHostage();
        ASSERT_NE(h, nullptr);
        if (c.expected) {
            ASSERT_NE(h->fearPoint.Get(), nullptr);
            EXPECT_EQ(h->fearPoint->Owner()->Name(), c.expected);
        } else {
            Handle<SceneObject> obj = h->Owner();
            EventManagement::PlayEvent(EventName::HOSTAGE_RESCUE);
            world.StepSeconds(1.5f);
            EXPECT_FALSE(obj) << "no escape point: removed when its run starts";
            EXPECT_EQ(world.Logs().Count("\"FearPoint\" has no escape point"), 1);
        }
        // The next pass adds its own controller, and Instance() gives out just one, so this one is
        // removed first; the step carries the removal out.
        world.GetWorld().Destroy(gc->Owner());
        world.Step();
    }
}

}  // namespace
