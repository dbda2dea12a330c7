// The enemy soldier on the test level: the five templates, the spawn test, strength by mode,
// chapter and level, the first states, sight through walls, attacks, hit numbers and head
// shots, death by damage and by blast (a ragdoll that falls), and the loot it drops.
#include "kit/player/fps_player.h"
#include "kit/weapons/weapon_behavior.h"
#include "missions/level/character_model.h"
#include "missions/level/human_ai.h"
#include "platform/anim/animator.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "tests/missions/enemy_fixture.h"

namespace {

// Each test loads the walled yard for a chosen mode, chapter and level, puts a soldier in it and
// steps the world so that he starts up. The test then drives him by direct calls or by simulated
// time, and reads the result from his fields, the level controller and the list of recorded
// events. Wherever an exact number or a drop matters, the random rolls are fixed just before the
// call that uses them. Most soldiers stand at z 22, hidden from the player by the wall at z 10.
class HumanAITest : public EnemyTest {};

TEST_F(HumanAITest, FiveTemplatesAreDressedSoldiersWithRagdollAndHead) {
    Level(GameMode::CommonMode, 0, 0);
    Color first;
    for (int i = 0; i < 5; ++i) {
        const std::string path = "Enemy/Bandit0" + std::to_string(i);
        SCOPED_TRACE(path);
        SceneObject* o = world.SpawnResource(path);
        ASSERT_NE(o, nullptr);
        auto* ai = o->GetComponent<HumanAI>();
        ASSERT_NE(ai, nullptr);
        ASSERT_NE(o->GetComponentInChildren<Animator>(), nullptr);
        ASSERT_NE(o->GetComponent<NavMeshAgent>(), nullptr);
        EXPECT_EQ(ai->deathSound.size(), 3u);
        EXPECT_FALSE(ai->fire.empty());
        Transform* head = o->GetTransform()->FindDeep("Bip001 Head");
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->Owner()->Layer(), 9);
        EXPECT_NE(head->Owner()->GetComponent<SphereCollider>(), nullptr);
        auto bodies = o->GetComponentsInChildren<Rigidbody>();
        EXPECT_GE(bodies.size(), 10u);
        // A living soldier's bones are kinematic, so the animation moves them and physics does
        // not; the blast test checks that death releases them.
        for (Rigidbody* b : bodies) EXPECT_TRUE(b->IsKinematic());
        EXPECT_NE(o->GetTransform()->FindDeep("Weapon"), nullptr);
        EXPECT_NE(o->GetTransform()->FindDeep("MuzzleFlash"), nullptr);
        // Each look colours the shirt its own way.
        Color shirt{0, 0, 0, 0};
        // The sum over all renderers serves as a fingerprint of the look, and looks 1 to 4 are
        // each compared with that of look 0.
        for (MeshRenderer* r : o->GetComponentsInChildren<MeshRenderer>(true)) shirt = shirt + r->material.color;
        if (i == 0) first = shirt;
        else EXPECT_FALSE(shirt == first);
    }
    world.Step();
    for (const std::string& line : world.Logs().Texts())
        EXPECT_EQ(line.find("Enemy/"), std::string::npos) << line;
}

TEST_F(HumanAITest, SpawnRefusesPointsNearOrInViewOfThePlayer) {
    GameController* gc = Level(GameMode::CommonMode, 0, 0);
    Transform* player = gc->player.Get();
    ASSERT_NE(player, nullptr);
    // At z 14.9 the point already lies behind the wall, so only its distance can refuse it. The
    // next point is 20 m off, beyond the limit of 15, but has nothing in front of it, so only
    // sight can refuse that one.
    EXPECT_EQ(HumanAI::CreateEnemy(0, {MakePoint({0, 0, 14.9f})}, player, 15), nullptr) << "within 15";
    EXPECT_EQ(HumanAI::CreateEnemy(0, {MakePoint({0, 0, -20})}, player, 15), nullptr) << "in view";
    EXPECT_EQ(HumanAI::CreateEnemy(0, {}, player, 15), nullptr) << "no points";
    Transform* made = HumanAI::CreateEnemy(7, {MakePoint({0, 0, 22})}, player, 15);
    ASSERT_NE(made, nullptr) << "behind the wall";
    EXPECT_EQ(made->Owner()->GetComponent<HumanAI>()->ID, 7);
    EXPECT_NEAR((made->Position() - Vector3{0, 0, 22}).Magnitude(), 0, 0.3f);
}

TEST_F(HumanAITest, StrengthFollowsModeChapterAndLevel) {
    struct Case {
        GameMode mode;
        int c, l;
        float hp, mobility, damage;
    };
    // The rows isolate one input at a time where they can. The two 0/0 rows differ only in mode,
    // which moves mobility from 10 to 0, and the rows 3/29 and 5/29 differ only in chapter, which
    // raises hit points from 980 to 1470.
    const Case cases[] = {
        {GameMode::CommonMode, 0, 0, 100, 10, 5},    {GameMode::CommonMode, 3, 29, 980, 98, 79},
        {GameMode::CommonMode, 5, 29, 1470, 118, 10}, {GameMode::BombMode, 1, 49, 690, 98, 59},
        {GameMode::HostageMode, 0, 0, 100, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GameModeName(c.mode)) + " " + std::to_string(c.c) + "/" + std::to_string(c.l));
        GameController* gc = Level(c.mode, c.c, c.l);
        HumanAI* ai = Soldier({0, 0, 22});
        ASSERT_NE(ai, nullptr);
        world.Step();
        EXPECT_EQ(ai->maxHp, c.hp);
        EXPECT_EQ(ai->curHp, c.hp);
        EXPECT_EQ(ai->atkMoveRate, c.mobility);
        EXPECT_EQ(ai->damage, c.damage) << "chapter 5 keeps the template's 10";
        // The controller and the soldier both go before the next case, and the step lets the
        // removal take effect, so no strength or count carries over from the old level.
        world.GetWorld().Destroy(gc->Owner());
        world.GetWorld().Destroy(ai->Owner());
        world.Step();
    }
}

TEST_F(HumanAITest, FirstThreeOfFiveListedSoldiersPatrolAndTheOthersHunt) {
    GameController* gc = Level(GameMode::CommonMode, 0, 9);
    ASSERT_EQ(gc->maxEnemy, 5);
    std::vector<HumanAI*> soldiers;
    // The five stand in a row at x -12, -6, 0, 6 and 12. Their ids follow the order of creation,
    // so the index i serves for both the state and the radar checks below.
    for (int i = 0; i < 5; ++i) soldiers.push_back(Soldier({-12.0f + 6 * i, 0, 22}, i));
    world.Step();
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(soldiers[i], nullptr);
        EXPECT_EQ(soldiers[i]->myState(), i < 3 ? AIState::Patrol : AIState::Move) << i;
    }
    EventManagement::PlayEvent(EventName::ADD_ENEMY_RADAR, std::string());  // radar ids: 0..4
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Saw("ADD_ENEMY_RADAR " + std::to_string(i)));
}

TEST_F(HumanAITest, SightStopsAtWallsAndAnAttackHurtsThePlayerOncePerPeriod) {
    Level(GameMode::CommonMode, 0, 0);
    world.SetRandomSequence({0.5f}, {99});  // never moves by chance: mobility 10 is below 99
    HumanAI* ai = Soldier({0, 0, 22});
    ASSERT_NE(ai, nullptr);
    // The period is set before the first step, so the soldier has it from his start and the timing
    // below can rely on it.
    ai->atkInterval = 4;  // the class default, in place of the template's tuned period
    world.Step();
    EXPECT_FALSE(ai->RayHitTarget()) << "the wall stands between";
    PutPlayer({14, 1, 16});  // round the wall's end, 10 m away
    world.Step();
    EXPECT_TRUE(ai->RayHitTarget());
    world.StepSeconds(0.4f);
    ASSERT_EQ(ai->myState(), AIState::Atk);
    EXPECT_EQ(ai->curAtkDistance, 20);
    const float before = Player()->hitPoints;
    // The wait is just longer than one period of 4 s, so one attack fits into it and a second does
    // not. The loss of 5 is the damage that the strength table gives for common mode 0/0.
    world.StepSeconds(4.1f);
    EXPECT_EQ(CountOf("HIT"), 1);
    EXPECT_FLOAT_EQ(Player()->hitPoints, before - 5);
    // Back at the origin the player has the wall in front of him again, and 0.4 s is enough for
    // the next sight test to fail.
    PutPlayer({0, 1, 0});
    world.StepSeconds(0.4f);
    EXPECT_EQ(ai->myState(), AIState::Move) << "a failed sight test hunts again";
}

TEST_F(HumanAITest, HitNumbersHeadShotsAndDeath) {
    Level(GameMode::CommonMode, 0, 0);  // 100 hit points
    HumanAI* ai = Soldier({0, 0, 22});
    ASSERT_NE(ai, nullptr);
    world.Step();
    struct Case {
        const char* bone;
        int r;
        const char* shown;
    };
    // The roll r changes only the number on show: 40 + 3 gives 43 and 40 - 4 gives 36, while the
    // soldier loses exactly 40 each time. Of these body hits, the one with a positive roll carries
    // the X.
    const Case cases[] = {{"Bip001 Spine1", 0, "HURT_NUM 40"}, {"Bip001 Spine1", 3, "HURT_NUM X43"},
                          {"Bip001 Spine1", -4, "HURT_NUM 36"}};
    for (const Case& c : cases) {
        // Without the refill the third hit of 40 would kill him, as 3 x 40 is more than 100.
        ai->curHp = 100;
        world.SetRandomSequence({}, {c.r});
        ai->Hit(40, HitOn(ai, c.bone));
        EXPECT_EQ(events.back(), c.shown);
        EXPECT_EQ(ai->curHp, 60);
    }
    // With 70 left a body hit of 40 would leave him alive at 30. The head doubles it to 80, so
    // this shot kills only because of the doubling, and the number shown is 2 x 40 + 2 = 82.
    ai->curHp = 70;
    // The events are checked by index, so the list must start with this shot.
    events.clear();
    world.SetRandomSequence({}, {2, 1, 99});  // r = 2, death cry 1, no loot
    ai->Hit(40, HitOn(ai, "Bip001 Head"));
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0], "HURT_NUM X82");
    EXPECT_EQ(events[1], "HEAD_SHOOT");
    EXPECT_EQ(events[2], "SHOW_KILL 1/3") << "the controller counts the kill after the head shot";
    EXPECT_TRUE(Saw("REMOVE_ENEMY_RADAR 0"));
    EXPECT_EQ(Controller()->headShootNum, 1);
    EXPECT_TRUE(ai->isDie);
    EXPECT_TRUE(Controller()->enemyList.empty());
    EXPECT_EQ(ai->animator->GetFloat("DieIndex"), 1);
    events.clear();
    ai->Hit(40, HitOn(ai, "Bip001 Head"));
    ai->Explosion(Vector3::Up());
    EXPECT_TRUE(events.empty()) << "a dead soldier takes nothing more";
    // A handle is used because the object is destroyed during the wait; it then tests false, where
    // a plain pointer would dangle.
    Handle<SceneObject> body = ai->Owner();
    world.StepSeconds(2.1f);
    EXPECT_FALSE(body) << "removed 2 s after death";
}

TEST_F(HumanAITest, BlastKillsAtAnyHealthAndTheRagdollFalls) {
    Level(GameMode::CommonMode, 3, 29);  // 980 hit points
    HumanAI* ai = Soldier({0, 0, 22});
    ASSERT_NE(ai, nullptr);
    // Half a second lets the animation bring the body into its standing pose before the head's
    // height is taken as the starting point.
    world.StepSeconds(0.5f);
    Transform* head = ai->GetTransform()->FindDeep("Bip001 Head");
    const float standing = head->Position().y;
    EXPECT_GT(standing, 1.4f);
    world.SetRandomSequence({}, {99});  // no loot
    ai->Explosion(Vector3{0, 0, 1});
    EXPECT_TRUE(ai->isDie);
    EXPECT_EQ(CountOf("SHOW_KILL 1/17"), 1);
    EXPECT_EQ(CountOf("HEAD_SHOOT"), 0);
    // The animator has to be off, or it would go on posing the bones that physics should now move.
    EXPECT_FALSE(ai->animator->Enabled());
    for (Rigidbody* b : ai->Owner()->GetComponentsInChildren<Rigidbody>()) EXPECT_FALSE(b->IsKinematic());
    // The wait stays under the 2 s after which a dead soldier is removed, so the head still exists
    // when its height is read.
    world.StepSeconds(1.5f);
    EXPECT_LT(head->Position().y, 0.8f) << "fallen";
    EXPECT_TRUE(std::isfinite(head->Position().x));
}

TEST_F(HumanAITest, LootFollowsTheDropTable) {
    Level(GameMode::CommonMode, 0, 0);
    struct Case {
        int r;
        const char* drop;  // nullptr: nothing
    };
    // The rolls sit on both sides of the limits: 14 and 15, 49 and 50, 69 and 70. From 70 upwards
    // nothing drops.
    const Case cases[] = {{0, "Coin"}, {14, "Coin"}, {15, "FirstAidKit"}, {30, "Ammo"}, {49, "Ammo"},
                          {50, "AKMS"}, {69, "AKMS"}, {70, nullptr}, {99, nullptr}};
    HumanAI* ai = Soldier({0, 0, 22});
    ASSERT_NE(ai, nullptr);
    world.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        world.SetRandomSequence({}, {c.r});
        // The drop is made directly, without a death, so one living soldier serves for all the
        // cases.
        ai->CreateEquipment();
        world.Step();
        // All four names are looked up in each case, so a second drop beside the expected one
        // fails too.
        for (const char* name : {"Coin", "FirstAidKit", "Ammo", "AKMS"}) {
            SceneObject* o = world.GetWorld().Find(name);
            EXPECT_EQ(o != nullptr, c.drop && std::string(c.drop) == name) << name;
            // The drop must be gone at once, or the next case would find it by name and take it
            // for its own.
            if (o) world.GetWorld().DestroyImmediate(o);
        }
    }
}

}  // namespace

namespace {

TEST_F(HumanAITest, SoldierMissingItsPartsStandsStillWithOneLine) {
    LoadLevel(GameMode::CommonMode, 0, 0, false);  // no level controller, so no player either
    SceneObject* o = world.SpawnResource("Enemy/Bandit00");
    ASSERT_NE(o, nullptr);
    // Recording begins before the first step, so a radar event raised while the soldier starts
    // would be caught.
    RecordLevelEvents();
    world.Step(3);
    HumanAI* ai = o->GetComponent<HumanAI>();
    EXPECT_FALSE(ai->Enabled());
    // Three steps and exactly one line: the message must not come again with each frame.
    EXPECT_EQ(world.Logs().Count("'Bandit00' is missing the player \"FPS Player\"; it stays still"), 1);
    EXPECT_FALSE(Saw("ADD_ENEMY_RADAR 0"));
}

}  // namespace

namespace {

TEST_F(HumanAITest, PlayersShotsReachTheSoldiersHeadAndBody) {
    Level(GameMode::CommonMode, 0, 0);  // 100 hit points
    SceneObject* o = world.SpawnResource("Enemy/Bandit01");
    ASSERT_NE(o, nullptr);
    // He is placed by hand, 6 m in front of the player and facing him, because CreateEnemy refuses
    // a point that is this near and in view. For the same reason he is added to the enemy list
    // here.
    o->GetTransform()->SetPosition({0, 0, 6});
    o->GetTransform()->SetForward({0, 0, -1});
    Controller()->enemyList.emplace_back(o->GetTransform());
    HumanAI* ai = o->GetComponent<HumanAI>();
    world.StepSeconds(0.3f);
    FPSPlayer* p = Player();
    ASSERT_NE(p, nullptr);
    WeaponBehavior* rifle = p->WeaponBehaviorComponent();
    ASSERT_NE(rifle, nullptr);
    // The rifle's own ray and hit handling, at chest and at head height.
    auto shoot = [&](float height) {
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast({0, height, 0}, {0, 0, 1}, hit, 50, rifle->bulletMask));
        rifle->HitObject(hit, {0, 0, 1}, false);
        return hit.transform ? hit.transform->Owner()->Name() : std::string();
    };
    const Transform* head = o->GetTransform()->FindDeep("Bip001 Head");
    // A roll of 0 adds nothing to the number shown, so the head shot must show exactly twice the
    // rifle's damage.
    world.SetRandomSequence({}, {0});
    EXPECT_EQ(shoot(1.2f), "Bip001 Spine1");
    EXPECT_EQ(ai->curHp, 100 - rifle->damage);
    EXPECT_EQ(shoot(head->Position().y + 0.08f), "Bip001 Head");
    EXPECT_TRUE(Saw("HURT_NUM X" + std::to_string(2 * rifle->damage)));
}

}  // namespace

namespace {

TEST_F(HumanAITest, TurningTowardAPlayerRightBehindKeepsAFiniteFacing) {
    Level(GameMode::CommonMode, 0, 0);
    HumanAI* ai = Soldier({0, 0, 22});
    ASSERT_NE(ai, nullptr);
    world.Step();
    ai->SetmyState(AIState::Atk);
    // The step also sets the frame time that the direct call to Atk below still works with.
    world.Step(1, 0.25f);  // a blend factor of 2 x 0.25 = 0.5
    Transform* self = ai->GetTransform();
    self->SetForward({1, 0, 0});
    // The position is read after the step, since the soldier may have moved during it.
    const Vector3 at = self->Position();
    // One metre straight behind: forward + (d - forward) x 0.5 is the zero vector.
    Player()->GetTransform()->SetPosition({at.x - 1, 1, at.z});
    // Atk is called directly, because another step could change the facing and the distance just
    // set up.
    ai->Atk();
    const Vector3 f = self->Forward();
    EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.z));
    EXPECT_NEAR(f.x, 1, 1e-4f) << "the old facing is kept";
}

}  // namespace
