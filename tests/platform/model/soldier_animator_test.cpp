// The shipped soldier: its animator controller plays the model's own clips, runs and strafes on
// its locomotion tree, aims with the upper body only, and dies on its base layer.
#include <gtest/gtest.h>

#include "platform/anim/animation_service.h"
#include "platform/anim/animator.h"
#include "platform/anim/register_anim.h"
#include "platform/content/resources.h"
#include "platform/model/model.h"
#include "tests/support/test_world.h"

namespace {

// A world with the animation service and the shipped soldier model loaded from the assets.
class SoldierAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.Device().assetsPath = SORTIE_SOURCE_ASSETS;
        Resources::ClearCache();
        RegisterAnimComponents();
        RegisterModelLoader();
        t.GetWorld().AddService(std::make_unique<AnimationService>());
        model = Resources::Load<Model>("Models/Characters/Soldier");
        ASSERT_TRUE(model);
    }
    void TearDown() override { Resources::ClearCache(); }

    // A soldier in the world, animated by the shipped controller; nullptr when either is missing.
    Animator* SpawnSoldier() {
        SceneObject* soldier = model->Instantiate(t.GetWorld());
        if (!soldier) return nullptr;
        auto* animator = soldier->AddComponent<Animator>();
        animator->SetController(Resources::Load<AnimatorController>("Anim/Soldier"));
        return animator->Controller() ? animator : nullptr;
    }

    TestWorld t;
    std::shared_ptr<const Model> model;
};

TEST_F(SoldierAnimatorTest, RunsAimsWithTheUpperBodyAndDies) {
    Animator* animator = SpawnSoldier();
    ASSERT_TRUE(animator);
    SceneObject* soldier = animator->Owner();
    EXPECT_FALSE(t.Logs().Contains("could not be loaded"));
    EXPECT_FALSE(t.Logs().Contains("has no child"));
    Transform* thigh = soldier->GetTransform()->FindDeep("Bip001 L Thigh");
    Transform* spine = soldier->GetTransform()->FindDeep("Bip001 Spine1");
    ASSERT_TRUE(thigh && spine);

    // Standing, then running: the legs move.
    t.Step(2);
    const Quaternion standing = thigh->LocalRotation();
    animator->SetFloat("Speed", 4);
    animator->Play("Move", 0, 0.25f);
    t.Step(1, 0.0f);
    EXPECT_GT(Quaternion::Angle(standing, thigh->LocalRotation()), 5.0f);

    // Aiming up or down turns the spine and leaves the legs to the run.
    animator->SetBool("Shoot", true);
    t.StepSeconds(0.5f);
    EXPECT_EQ(animator->CurrentStateName(1), "Aim");
    auto pose = [&](float angle) {
        animator->SetFloat("ShootAngle", angle);
        animator->Play("Move", 0, 0.25f);
        t.Step(1, 0.0f);
        return std::make_pair(spine->LocalRotation(), thigh->LocalRotation());
    };
    const auto up = pose(45), down = pose(-45);
    EXPECT_GT(Quaternion::Angle(up.first, down.first), 20.0f);
    EXPECT_LT(Quaternion::Angle(up.second, down.second), 0.01f);

    animator->SetFloat("DieIndex", 1);
    animator->SetTrigger("Die");
    t.StepSeconds(0.5f);
    EXPECT_EQ(animator->CurrentStateName(0), "Dead");
    EXPECT_EQ(animator->CurrentStateName(1), "Limp");
}

// A death plays once and the body stays down: the clip does not loop, and its last pose holds.
TEST_F(SoldierAnimatorTest, ADeathPlaysOnceAndHoldsItsLastPose) {
    const struct {
        const char* clip;
        bool loops;
    } kClips[] = {{"death_0", false}, {"death_1", false}, {"death_2", false}, {"hit", false},
                  {"reload", false},  {"run", true},      {"idle", true},     {"aim", true}};
    for (const auto& c : kClips) {
        const auto clip = model->FindClip(c.clip);
        ASSERT_TRUE(clip) << c.clip;
        EXPECT_EQ(clip->Loop(), c.loops) << c.clip;
    }

    Animator* animator = SpawnSoldier();
    ASSERT_TRUE(animator);
    Transform* pelvis = animator->Owner()->GetTransform()->FindDeep("Bip001 Pelvis");
    ASSERT_TRUE(pelvis);
    t.Step(2);
    const float standing = pelvis->Position().y;
    animator->SetFloat("DieIndex", 1);
    animator->SetTrigger("Die");
    // death_1 lasts 1.6 s: well after it the pelvis is low, and stays where it is.
    t.StepSeconds(2.0f);
    const Vector3 down = pelvis->Position();
    EXPECT_LT(down.y, standing - 0.4f);
    for (int i = 0; i < 4; ++i) {
        t.StepSeconds(0.45f);
        EXPECT_LT(Vector3::Distance(pelvis->Position(), down), 1e-4f) << i;
    }
}
}  // namespace
