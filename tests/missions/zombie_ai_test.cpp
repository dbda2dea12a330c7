// The zombie on the test level, built by hand (nothing in the game spawns it): its template, its
// spawn attempt that makes zombies only, the first states counted among zombies, the swing that
// hurts once per attack period at a shambling pace, hits and blasts through the enemy base, and
// the wake-up of patrolling zombies at a death.
#include "kit/player/ai.h"
#include "missions/level/zombie_ai.h"
#include "platform/anim/animator.h"
#include "platform/content/object_template.h"
#include "platform/content/resources.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/rigidbody.h"
#include "tests/missions/enemy_fixture.h"

namespace {

class ZombieAITest : public EnemyTest {
protected:
    ZombieAI* Zombie(Vector3 at, int id = 0) { return Spawn<ZombieAI>(at, id); }
};

TEST_F(ZombieAITest, TheTemplateIsAnUnarmedRagdollWithItsOwnCries) {
    Level(GameMode::CommonMode, 0, 0);
    ZombieAI* z = Zombie({0, 0, 22}, 4);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->ID, 4);
    SceneObject* o = z->Owner();
    EXPECT_EQ(o->GetComponent<HumanAI>(), nullptr);
    EXPECT_EQ(o->GetTransform()->FindDeep("Weapon"), nullptr);
    EXPECT_EQ(o->GetTransform()->FindDeep("MuzzleFlash"), nullptr);
    ASSERT_EQ(z->deathSound.size(), 3u);
    for (const auto& cry : z->deathSound) EXPECT_TRUE(cry);
    EXPECT_GE(o->GetComponentsInChildren<Rigidbody>().size(), 10u);
    ASSERT_NE(o->GetComponentInChildren<Animator>(), nullptr);
    world.StepSeconds(1.0f);
    // Every parameter the brain drives is one the zombie's controller knows.
    for (const std::string& line : world.Logs().Texts()) {
        EXPECT_EQ(line.find("Zombie"), std::string::npos) << line;
        EXPECT_EQ(line.find("has no parameter"), std::string::npos) << line;
    }
}

TEST_F(ZombieAITest, TheSpawnAttemptMakesZombiesOnly) {
    GameController* gc = Level(GameMode::CommonMode, 0, 0);
    Transform* player = gc->player.Get();
    EXPECT_EQ(ZombieAI::CreateEnemy(0, {MakePoint({0, 0, 14.9f})}, player, 15), nullptr) << "within 15";
    EXPECT_EQ(ZombieAI::CreateEnemy(0, {}, player, 15), nullptr) << "no points";
    EXPECT_EQ(ZombieAI::CreateEnemyFrom(nullptr, 0, {MakePoint({0, 0, 22})}, player, 15), nullptr);
    // A soldier's template makes no zombie: nothing is returned and the soldier is removed.
    auto soldier = Resources::Load<ObjectTemplate>("Enemy/Bandit00");
    ASSERT_TRUE(soldier);
    EXPECT_EQ(ZombieAI::CreateEnemyFrom(soldier.get(), 0, {MakePoint({0, 0, 22})}, player, 15), nullptr);
    EXPECT_EQ(world.Logs().Count("ZombieAI: 'Bandit00' is no zombie; nothing spawned"), 1);
    world.Step(2);
    EXPECT_EQ(world.GetWorld().FindObjectsOfType<HumanAI>().size(), 0u);
    EXPECT_FALSE(Saw("ADD_ENEMY_RADAR 0"));
}

TEST_F(ZombieAITest, FirstStatesAndWakeUpCountZombiesAndSkipSoldiers) {
    GameController* gc = Level(GameMode::CommonMode, 0, 9);
    ASSERT_EQ(gc->maxEnemy, 5);
    std::vector<HumanAI*> soldiers;
    for (int i = 0; i < 5; ++i) soldiers.push_back(Soldier({-12.0f + 6 * i, 0, 22}, i));
    world.Step();
    std::vector<ZombieAI*> zombies;
    for (int i = 0; i < 5; ++i) zombies.push_back(Zombie({-12.0f + 6 * i, 0, 26}, 5 + i));
    world.Step();
    // Counting the two hunting soldiers too would have sent the fourth zombie on patrol.
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(zombies[i], nullptr);
        EXPECT_EQ(zombies[i]->myState(), i < 3 ? AIState::Patrol : AIState::Move) << i;
    }
    ASSERT_EQ(soldiers[0]->myState(), AIState::Patrol);

    // A zombie's death wakes the patrolling zombies, not the soldiers.
    gc->surplusEnemy = 0;
    world.SetRandomSequence({}, {0, 0, 99});
    zombies[4]->Hit(100000, HitOn(zombies[4], "Bip001 Spine1"));
    ASSERT_TRUE(zombies[4]->isDie);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(zombies[i]->myState(), AIState::Move) << i;
    EXPECT_EQ(soldiers[0]->myState(), AIState::Patrol);
}

TEST_F(ZombieAITest, InSightItSwingsInTheSecondHalfAndHurtsOncePerPeriodAtAShamble) {
    Level(GameMode::CommonMode, 0, 0);
    world.SetRandomSequence({0.5f}, {99});  // never side-steps: mobility 10 is below 99
    ZombieAI* z = Zombie({0, 0, 22});
    ASSERT_NE(z, nullptr);
    world.Step();
    world.StepSeconds(1.0f);
    ASSERT_NE(z->navMeshAgent.Get(), nullptr);
    EXPECT_LE(z->navMeshAgent->speed, 0.9f) << "slower than the soldier's 2";
    PutPlayer({14, 1, 16});  // round the wall's end, in sight
    world.StepSeconds(0.4f);
    ASSERT_EQ(z->myState(), AIState::Atk);
    Animator* anim = z->animator.Get();
    ASSERT_NE(anim, nullptr);
    const float before = Player()->hitPoints;
    z->curAtkInterval = 0;
    world.StepSeconds(1.5f);
    EXPECT_EQ(anim->GetFloat("ShootIndex"), 0.0f) << "first half of the 4 s period";
    world.StepSeconds(1.0f);
    EXPECT_EQ(anim->GetFloat("ShootIndex"), 1.0f) << "second half";
    EXPECT_EQ(CountOf("HIT"), 0);
    world.StepSeconds(1.6f);
    EXPECT_EQ(CountOf("HIT"), 1);
    EXPECT_FLOAT_EQ(Player()->hitPoints, before - 5);
    EXPECT_EQ(anim->GetFloat("ShootIndex"), 0.0f) << "a new period";
    // No gun: nothing was fired.
    EXPECT_EQ(world.GetWorld().Find("Ballistic2"), nullptr);
}

TEST_F(ZombieAITest, HitsAndBlastsReachTheZombieThroughTheEnemyBase) {
    Level(GameMode::CommonMode, 0, 0);  // 100 hit points
    ZombieAI* z = Zombie({0, 0, 22});
    ASSERT_NE(z, nullptr);
    world.StepSeconds(0.5f);
    AI* base = z;
    world.SetRandomSequence({}, {0});
    base->Hit(40, HitOn(z, "Bip001 Spine1"));
    EXPECT_EQ(z->curHp, 60);
    EXPECT_EQ(events.back(), "HURT_NUM 40");

    Transform* head = z->GetTransform()->FindDeep("Bip001 Head");
    world.SetRandomSequence({}, {99});  // no loot
    base->Explosion(Vector3{0, 0, 1});
    EXPECT_TRUE(z->isDie);
    EXPECT_EQ(CountOf("SHOW_KILL 1/3"), 1);
    for (Rigidbody* b : z->Owner()->GetComponentsInChildren<Rigidbody>()) EXPECT_FALSE(b->IsKinematic());
    Handle<SceneObject> body = z->Owner();
    world.StepSeconds(1.5f);
    EXPECT_LT(head->Position().y, 0.8f) << "fallen";
    world.StepSeconds(0.6f);
    EXPECT_FALSE(body) << "removed 2 s after death";
}

}  // namespace
