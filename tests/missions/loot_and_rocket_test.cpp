// Loot and the rocket on the test level: a pick-up marks itself while it lies still, times out
// after 10 s and is collected by walking into it; a rocket's blast kills a soldier it reaches at
// 3.5 m, spares one behind a wall, and a rocket that meets nothing switches off after 5 s; a
// thrown grenade's blast kills a soldier beside it and drops him as a ragdoll.
#include "kit/player/fps_player.h"
#include "kit/weapons/grenade_object.h"
#include "missions/level/equipment.h"
#include "missions/level/human_ai.h"
#include "missions/level/missile.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "tests/missions/missions_fixture.h"

namespace {

class LootAndRocketTest : public MissionsTest {
protected:
    GameController* Level() {
        LoadLevel(GameMode::CommonMode, 0, 0, false);
        world.GetWorld().DestroyImmediate(world.GetWorld().Find("EnemyPoints"));
        RecordLevelEvents();
        Record(EventName::GET_EQUIPMENT);
        GameController* gc = AddController();
        world.Step();
        return gc;
    }

    HumanAI* Soldier(Vector3 at) {
        SceneObject* p = world.GetWorld().CreateObject("Point");
        p->GetTransform()->SetPosition(at);
        Transform* t = HumanAI::CreateEnemy(0, {Handle<Transform>(p->GetTransform())}, Controller()->player.Get(), 15);
        if (!t) return nullptr;
        Controller()->enemyList.emplace_back(t);
        return t->Owner()->GetComponent<HumanAI>();
    }

    Missile* Rocket(Vector3 at, Vector3 forward) {
        SceneObject* o = world.SpawnResource("FX/Pool/Rocket");
        if (!o) return nullptr;
        o->GetTransform()->SetPosition(at);
        o->GetTransform()->SetForward(forward);
        return o->GetComponent<Missile>();
    }

    void Wall(Vector3 at, Vector3 size) {
        SceneObject* w = world.GetWorld().CreateObject("Cover");
        w->GetTransform()->SetPosition(at);
        w->AddComponent<BoxCollider>()->SetSize(size);
    }
};

TEST_F(LootAndRocketTest, PickUpShowsItsRingAtRestTimesOutAndIsCollected) {
    GameController* gc = Level();
    SceneObject* coin = world.SpawnResource("Equipment/Coin");
    ASSERT_NE(coin, nullptr);
    coin->GetTransform()->SetPosition({3, 0.5f, 3});
    Transform* ring = coin->GetTransform()->Find("Cycle");
    ASSERT_NE(ring, nullptr);
    coin->GetComponent<Rigidbody>()->SetVelocity({0, 3, 0});
    world.Step(2);
    EXPECT_FALSE(ring->Owner()->ActiveSelf()) << "no ring while it flies";
    world.StepSeconds(2.5f);
    EXPECT_TRUE(ring->Owner()->ActiveSelf()) << "the ring once it lies still";
    EXPECT_LT(coin->GetTransform()->Position().y, 0.3f) << "resting on the floor";

    // Walked into, it counts for the level.
    Handle<SceneObject> taken = coin;
    Player()->GetTransform()->SetPosition({3, 1, 3});
    world.StepSeconds(0.3f);
    EXPECT_FALSE(taken);
    EXPECT_EQ(gc->coinNum, 1);
    EXPECT_TRUE(Saw("GET_EQUIPMENT Coin"));

    // Left alone, another one goes after 10 s.
    SceneObject* kit = world.SpawnResource("Equipment/FirstAidKit");
    kit->GetTransform()->SetPosition({-6, 0.5f, 5});
    Handle<SceneObject> left = kit;
    world.StepSeconds(9.8f);
    EXPECT_TRUE(left);
    world.StepSeconds(0.3f);
    EXPECT_FALSE(left);
}

TEST_F(LootAndRocketTest, BlastKillsTheSoldierItReachesAndSparesOneBehindAWall) {
    Level();
    HumanAI* open = Soldier({-10, 0, 22});
    HumanAI* covered = Soldier({10, 0, 22});
    ASSERT_TRUE(open && covered);
    Wall({10, 1.5f, 20}, {4, 3, 0.4f});
    world.StepSeconds(0.3f);
    world.SetRandomSequence({}, {99});  // no loot
    // 3.5 m in front of the first soldier, and in front of the wall before the second.
    Missile* a = Rocket({-10, 1, 18.5f}, {0, 0, -1});
    Missile* b = Rocket({10, 1, 18.5f}, {0, 0, -1});
    ASSERT_TRUE(a && b);
    world.Step();
    a->OnTriggerEnter(nullptr);
    b->OnTriggerEnter(nullptr);
    EXPECT_TRUE(open->isDie);
    EXPECT_FALSE(covered->isDie) << "the wall takes the blast ray";
    EXPECT_FALSE(a->Owner()->ActiveSelf());
    EXPECT_TRUE(a->audioPlayed);
    EXPECT_EQ(CountOf("SHOW_KILL 1/3"), 1) << "one death, reported once";
}

TEST_F(LootAndRocketTest, AGrenadesBlastKillsTheSoldierBesideItAndHeFallsLimp) {
    Level();
    HumanAI* soldier = Soldier({-10, 0, 22});
    ASSERT_TRUE(soldier);
    world.StepSeconds(0.3f);
    world.SetRandomSequence({}, {99});  // no loot
    SceneObject* grenade = world.SpawnResource("FX/Pool/Grenade");
    ASSERT_NE(grenade, nullptr);
    grenade->GetTransform()->SetPosition({-10, 0.3f, 20});
    auto* fuse = grenade->GetComponent<GrenadeObject>();
    ASSERT_NE(fuse, nullptr);
    Transform* head = soldier->GetTransform()->FindDeep("Bip001 Head");
    ASSERT_NE(head, nullptr);
    fuse->Launch(1.0f);
    world.StepSeconds(0.8f);
    EXPECT_FALSE(soldier->isDie) << "not before the fuse has burnt";
    world.StepSeconds(0.5f);
    EXPECT_TRUE(soldier->isDie);
    EXPECT_EQ(CountOf("SHOW_KILL 1/3"), 1);
    world.StepSeconds(1.2f);  // the body is removed 2 s after the death
    EXPECT_LT(head->Position().y, 0.8f) << "fallen";
}

TEST_F(LootAndRocketTest, RocketThatMeetsNothingSwitchesOffAfterFiveSeconds) {
    Level();
    Missile* m = Rocket({0, 3, 0}, {0, 1, 0});
    ASSERT_NE(m, nullptr);
    m->SetIndex(0);
    world.StepSeconds(4.9f);
    EXPECT_TRUE(m->Owner()->ActiveSelf());
    EXPECT_GT(m->GetTransform()->Position().y, 80.0f) << "20 m/s straight ahead";
    world.StepSeconds(0.2f);
    EXPECT_FALSE(m->Owner()->ActiveSelf());
    EXPECT_FALSE(m->audioPlayed) << "no explosion";
}

}  // namespace
