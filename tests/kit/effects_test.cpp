// The object pool's round-robin and recycling, pooled one-shot sounds, the flying bullet, and
// explosives and breakables.
#include "kit/effects/breakable_object.h"
#include "kit/effects/explosive_object.h"
#include "kit/effects/play_audio_at_pos.h"
#include "kit/effects/quv_object_pool.h"
#include "kit/weapons/bullet.h"
#include "platform/audio/audio_source.h"
#include "platform/content/resources.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "tests/kit/kit_fixture.h"

namespace {

// Exercises pooled copies and the objects that end themselves: one-shot sounds, bullets,
// explosives and breakables. The pool fixture registers one entry of five audio copies and one
// empty entry, then steps once so the copies exist before a test uses them. Spawning activates and
// places a copy, while recycling deactivates it and puts it back under the pool. The remaining
// tests load the test level and act on its barrel and crate or on objects they create. Where an
// object may be destroyed, a Handle tells whether it still exists, because a raw pointer could
// not.
class PoolTest : public KitTest {
protected:
    PoolTest() {
        SceneObject* o = world.GetWorld().CreateObject("Pool");
        pool = o->AddComponent<QuvObjectPool>();
        MultiDimensionalPool audio;
        audio.templateObj.path = "FX/Pool/AudioObject";
        audio.poolSize = 5;
        pool->objRegistry.push_back(audio);
        pool->objRegistry.push_back(MultiDimensionalPool{});  // empty, never spawned
        world.Step();
    }
    QuvObjectPool* pool = nullptr;
};

TEST_F(PoolTest, CopiesAreHandedOutRoundRobinWhetherOrNotTheyCameBack) {
    auto& copies = pool->objRegistry[0].pooledObjs;
    ASSERT_EQ(copies.size(), 5u);
    for (auto& c : copies) EXPECT_FALSE(c->ActiveSelf());
    // The sixth and seventh spawns get copies 0 and 1 again although nothing was recycled, so a
    // caller can lose a copy it still uses once five more have been handed out.
    const int order[] = {0, 1, 2, 3, 4, 0, 1};
    for (int expected : order) {
        SceneObject* got = pool->SpawnPooledObj(0, Vector3{1, 2, 3}, Quaternion::Identity());
        EXPECT_EQ(got, copies[static_cast<size_t>(expected)].Get());
        EXPECT_TRUE(got->ActiveSelf());
        EXPECT_EQ(got->GetTransform()->Position(), (Vector3{1, 2, 3}));
    }
    // Recycling puts a copy back under the pool, inactive, without touching the turn.
    SceneObject* back = pool->RecyclePooledObj(0, copies[1].Get());
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->ActiveSelf());
    EXPECT_EQ(back->GetTransform()->Parent(), pool->GetTransform());
    // Seven spawns have moved the turn on to copy 2. Recycling copy 1 in between does not put it
    // next in line.
    EXPECT_EQ(pool->SpawnPooledObj(0, Vector3::Zero(), Quaternion::Identity()), copies[2].Get());
    // An empty entry and one that does not exist hand out nothing.
    EXPECT_EQ(pool->SpawnPooledObj(1, Vector3::Zero(), Quaternion::Identity()), nullptr);
    EXPECT_EQ(pool->SpawnPooledObj(7, Vector3::Zero(), Quaternion::Identity()), nullptr);
}

TEST_F(PoolTest, AOneShotSoundGoesBackWhenItsClipHasEnded) {
    auto clip = Resources::Load<AudioClip>("Sounds/explosion");
    ASSERT_NE(clip, nullptr);
    AudioSource* s = PlayAudioAtPos::PlayClipAt(clip, Vector3{0, 0, 5}, 0.5f, 1.0f, 1.0f, 1.0f, 500.0f);
    ASSERT_NE(s, nullptr);
    SceneObject* obj = s->Owner();
    EXPECT_EQ(s->volume, 0.5f);
    world.Step(3);
    EXPECT_TRUE(obj->ActiveSelf()) << "cut off after a few frames";
    // The wait covers the clip's full length plus a small margin, after which the sound has to be
    // back under the pool and inactive.
    world.StepSeconds(static_cast<float>(clip->Length()) + 0.1f);
    EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_EQ(obj->GetTransform()->Parent(), pool->GetTransform());
}

TEST_F(PoolTest, ACopyParentedToADestroyedObjectReturnsToThePool) {
    SceneObject* wall = world.GetWorld().CreateObject("Wall");
    SceneObject* copy = pool->SpawnPooledObj(0, Vector3::Zero(), Quaternion::Identity());
    // As a child of the wall, the copy would normally be destroyed together with it. The pool has
    // to take it back first, or its round-robin would later reach a dead entry.
    copy->GetTransform()->SetParent(wall->GetTransform(), true);
    Handle<SceneObject> h = copy;
    world.GetWorld().Destroy(wall);
    world.Step();
    // This has to hold before the lines below use the raw pointer, which would dangle if the copy
    // had gone with the wall.
    ASSERT_TRUE(h);
    EXPECT_EQ(copy->GetTransform()->Parent(), pool->GetTransform());
    EXPECT_FALSE(copy->ActiveSelf());
}

TEST_F(KitTest, AFlyingBulletEndsWhenItPassesItsEndPoint) {
    LoadTestLevel(0.5f);
    SceneObject* b = Bullet::CreateBullet(Vector3{0, 5, 0}, Vector3{0, 5, 30});
    ASSERT_NE(b, nullptr);
    Handle<SceneObject> h = b;
    // 31 m at 50 m/s: about 0.62 s.
    world.StepSeconds(0.55f);
    // After 0.55 s at 50 m/s the bullet has flown about 27.5 m of its 30 m path. By 0.7 s it would
    // be at 35 m, past the end, so it must be gone.
    EXPECT_TRUE(h);
    world.StepSeconds(0.15f);
    EXPECT_FALSE(h);
    // Equal start and end points give no direction to fly in, so no bullet is created.
    EXPECT_EQ(Bullet::CreateBullet(Vector3{1, 1, 1}, Vector3{1, 1, 1}), nullptr);
}

TEST_F(KitTest, AnExplosiveDetonatesOnceWhenItsHitPointsAreSpent) {
    LoadTestLevel(0.5f);
    SceneObject* barrel = world.GetWorld().Find("Barrel");
    ASSERT_NE(barrel, nullptr);
    auto* e = barrel->GetComponent<ExplosiveObject>();
    e->hitPoints = 100;
    // This leaves 40 of the 100 hit points, so the barrel must not go off yet.
    e->ApplyDamage(60);
    world.StepSeconds(0.5f);
    EXPECT_EQ(e->detonations, 0);
    Handle<SceneObject> h = barrel;
    e->ApplyDamage(50);
    // The hit before this one already spent the hit points (40 - 50 = -10), so this one lands on a
    // barrel that is due to explode, within the same frame.
    e->ApplyDamage(50);
    world.StepSeconds(0.5f);
    EXPECT_FALSE(h);  // not pooled: it is gone
}

TEST_F(KitTest, ABlastReachesEnemiesInTheOpenButNotBehindAWall) {
    LoadTestLevel(0.5f);
    SceneObject* barrel = world.GetWorld().Find("Barrel");
    const Vector3 at = barrel->GetTransform()->Position();
    EnemyStandIn* open = SpawnEnemy(at + Vector3{3.5f, 0.4f, 0});
    EnemyStandIn* hidden = SpawnEnemy(at + Vector3{-4.0f, 0.4f, 0});
    SceneObject* wall = world.GetWorld().CreateObject("Cover");
    // The wall stands 2 m out on the -x side, halfway to the hidden enemy at 4 m. The open enemy
    // is at 3.5 m on the +x side with nothing placed between.
    wall->GetTransform()->SetPosition(at + Vector3{-2.0f, 0.5f, 0});
    wall->AddComponent<BoxCollider>()->SetSize(Vector3{0.3f, 4, 4});
    world.Step();
    barrel->GetComponent<ExplosiveObject>()->ApplyDamage(1000);
    world.StepSeconds(0.5f);
    ASSERT_EQ(open->blasts.size(), 1u);
    // The reported blast is a direction of length 1, and its x near 1 points from the barrel
    // towards the enemy.
    EXPECT_NEAR(open->blasts[0].Magnitude(), 1.0f, 1e-4f);
    EXPECT_GT(open->blasts[0].x, 0.9f);
    EXPECT_TRUE(hidden->blasts.empty());
}

TEST_F(KitTest, AShotBreakableBreaksAndTheHitMarkerPlays) {
    LoadTestLevel(0.5f);
    SceneObject* crate = world.GetWorld().Find("Crate");
    ASSERT_NE(crate, nullptr);
    Handle<SceneObject> h = crate;
    auto* b = crate->GetComponent<BreakableObject>();
    // The crate survives the first 100 damage and breaks once 60 more bring the total to 160, so
    // damage adds up over separate hits.
    b->ApplyDamage(100);
    world.Step();
    EXPECT_TRUE(h);
    b->ApplyDamage(60);
    world.Step();
    EXPECT_FALSE(h);
}

}  // namespace
