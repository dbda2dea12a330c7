// The player's full body: the parameters it hands its controller, the bones it turns with the
// look, which meshes each view shows, the held weapon's body model, and the rig's camera setups
// with the weapons' shading.
#include "kit/player/player_character.h"

#include <cmath>

#include "kit/player/reconfigure_rig.h"
#include "kit/player/third_person_weapons.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/content/resources.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/model/model.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "tests/kit/kit_fixture.h"

namespace {

// A controller with exactly the parameters the body drives and one empty state, so triggers
// stay set until the test reads them.
constexpr const char* kBodyController = R"({
  "parameters": [
    {"name": "ForwardSpeed", "type": "float"}, {"name": "MoveX", "type": "float"},
    {"name": "MoveY", "type": "float"}, {"name": "StrafeAmt", "type": "float"},
    {"name": "SwimBlend", "type": "float"}, {"name": "MoveDir", "type": "float"},
    {"name": "MoveState", "type": "int"}, {"name": "ArmsState", "type": "int"},
    {"name": "WeaponType", "type": "int"},
    {"name": "Fire", "type": "trigger"}, {"name": "Reload", "type": "trigger"},
    {"name": "Pull", "type": "trigger"}, {"name": "Idle", "type": "trigger"},
    {"name": "ProneTransition", "type": "trigger"}, {"name": "OffhandMeleeBash", "type": "trigger"},
    {"name": "ShotgunAnim", "type": "trigger"}],
  "layers": [{"name": "Base", "defaultState": "Stand", "states": [{"name": "Stand"}]}]})";

constexpr const char* kAvatarError =
    "<color=red>Player model avatar error:</color> Please check your player character setup and animator avatar "
    "reference.";

class PlayerCharacterTest : public KitTest {
protected:
    // The soldier model as the player's body, with the test's controller.
    PlayerCharacter* AddBody(bool withAnimator = true) {
        auto model = Resources::Load<Model>("Models/Characters/Soldier");
        EXPECT_TRUE(model);
        if (!model) return nullptr;
        SceneObject* body = model->Instantiate(world.GetWorld());
        if (withAnimator) {
            auto* a = body->AddComponent<Animator>();
            a->SetController(AnimatorController::Parse(std::string(kBodyController), "test body"));
            animator = a;
        }
        return body->AddComponent<PlayerCharacter>();
    }
    Animator* animator = nullptr;
};

TEST_F(PlayerCharacterTest, WalkingAndFiringReachTheControllerUnderItsOwnParameterNames) {
    LoadTestLevel();
    PlayerCharacter* body = AddBody();
    ASSERT_TRUE(body);
    world.Step(2);
    EXPECT_TRUE(body->avatarUsable);
    EXPECT_EQ(animator->GetInt("MoveState"), 0);
    EXPECT_EQ(animator->GetInt("WeaponType"), 2);  // the first weapon is a rifle

    Walk({0, 1, 0}, 40);
    EXPECT_GT(animator->GetFloat("ForwardSpeed"), 1.0f);
    EXPECT_GT(animator->GetFloat("MoveY"), 0.5f);
    EXPECT_NEAR(animator->GetFloat("MoveDir"), 0.0f, 1.0f);
    EXPECT_EQ(animator->GetInt("MoveState"), 1);
    EXPECT_FALSE(animator->GetTrigger("Fire"));
    Walk({0, 0, 0}, 40);
    EXPECT_TRUE(animator->GetTrigger("Idle"));

    Input()->fireHold = true;
    world.Step(3);
    Input()->fireHold = false;
    EXPECT_TRUE(animator->GetTrigger("Fire"));
    EXPECT_FALSE(animator->GetTrigger("ShotgunAnim"));
    // Every name the body sets is one the controller knows.
    EXPECT_FALSE(world.Logs().Contains("has no parameter"));
    EXPECT_FALSE(world.Logs().Contains(kAvatarError));
}

TEST_F(PlayerCharacterTest, TheBodyFollowsThePlayerAndLeansItsHeadWithTheLook) {
    LoadTestLevel();
    PlayerCharacter* body = AddBody();
    ASSERT_TRUE(body);
    world.Step(2);
    const Vector3 feet = PlayerPosition() + Vector3{0, -1, 0};
    EXPECT_NEAR((body->GetTransform()->Position() - feet).Magnitude(), 0.0f, 0.05f);

    Transform* head = body->headBone.Get();
    ASSERT_TRUE(head);
    // Where the face looks: the body's forward carried along with the head bone.
    const Vector3 faceInHead = head->Rotation().Inverse() * body->GetTransform()->Forward();
    auto face = [&] { return head->Rotation() * faceInHead; };
    const float level = face().y;
    EXPECT_NEAR(level, 0.0f, 0.05f);
    Look()->rotationY = 40;
    world.Step(2);
    const float up = face().y;
    Look()->rotationY = -40;
    world.Step(2);
    const float down = face().y;
    EXPECT_GT(up, 0.3f);
    EXPECT_LT(down, -0.3f);
    // Turning is not cumulative: back at level the head is where it was.
    Look()->rotationY = 0;
    world.Step(2);
    EXPECT_NEAR(face().y, level, 0.02f);
}

TEST_F(PlayerCharacterTest, TheFirstPersonViewHidesTheBodyAndShowsTheFirstPersonBody) {
    LoadTestLevel();
    PlayerCharacter* body = AddBody();
    ASSERT_TRUE(body);
    SceneObject* fpBody = world.GetWorld().CreateObject("FP Body");
    body->fpBodyObj = fpBody;
    world.Step(2);
    ASSERT_FALSE(body->skinnedMeshes.empty());
    SkinnedMeshRenderer* skin = body->skinnedMeshes.front().Get();
    EXPECT_FALSE(skin->Enabled());
    EXPECT_TRUE(fpBody->ActiveSelf());

    Look()->thirdPerson = true;
    world.Step(1);
    EXPECT_TRUE(body->tpModeState);
    EXPECT_TRUE(skin->Enabled());
    EXPECT_FALSE(fpBody->ActiveSelf());
}

TEST_F(PlayerCharacterTest, OnlyTheHeldWeaponsBodyModelIsShown) {
    LoadTestLevel();
    PlayerCharacter* body = AddBody();
    ASSERT_TRUE(body);
    auto* models = body->Owner()->AddComponent<ThirdPersonWeapons>();
    std::vector<SceneObject*> hands, backs;
    for (int i = 0; i < 3; ++i) {
        MultiDimensionalWeapons w;
        hands.push_back(world.GetWorld().CreateObject("Hand " + std::to_string(i)));
        backs.push_back(world.GetWorld().CreateObject("Back " + std::to_string(i)));
        w.weaponObject = hands.back();
        w.weaponObjectBack = backs.back();
        models->thirdPersonWeaponModels.push_back(w);
    }
    world.Step(2);
    const int held = Weapons()->currentWeapon;
    ASSERT_LT(held, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hands[static_cast<size_t>(i)]->ActiveSelf(), i == held) << i;
        EXPECT_FALSE(backs[static_cast<size_t>(i)]->ActiveSelf()) << i;
    }
    // A slot past the list hides every model.
    models->ShowOnly(7);
    for (SceneObject* h : hands) EXPECT_FALSE(h->ActiveSelf());
}

TEST_F(PlayerCharacterTest, ABodyWithoutAnimatorOrBonesLogsTheAvatarErrorAndOnlyFollows) {
    LoadTestLevel();
    // The soldier without an animator, and an animated figure without the bones.
    PlayerCharacter* noAnimator = AddBody(false);
    ASSERT_TRUE(noAnimator);
    SceneObject* boneless = world.GetWorld().CreateObject("Boneless");
    boneless->AddComponent<Animator>()->SetController(
        AnimatorController::Parse(std::string(kBodyController), "test body"));
    auto* skin = world.GetWorld().CreateObject("Skin")->AddComponent<MeshRenderer>();
    skin->GetTransform()->SetParent(boneless->GetTransform(), false);
    PlayerCharacter* noBones = boneless->AddComponent<PlayerCharacter>();
    world.Step(3);
    EXPECT_EQ(world.Logs().Count(kAvatarError), 2);
    const Vector3 feet = PlayerPosition() + Vector3{0, -1, 0};
    for (PlayerCharacter* body : {noAnimator, noBones}) {
        EXPECT_FALSE(body->avatarUsable) << body->Owner()->Name();
        EXPECT_NEAR((body->GetTransform()->Position() - feet).Magnitude(), 0.0f, 0.05f) << body->Owner()->Name();
        // The mesh step is skipped: the first-person view would have hidden the body.
        for (auto& m : body->skinnedMeshes) EXPECT_TRUE(m.Get()->Enabled()) << body->Owner()->Name();
    }
    EXPECT_TRUE(skin->Enabled());
}

TEST_F(KitTest, ThePlayerRigAppliesItsCameraSetupOnceAndSwitchesOnRequest) {
    LoadTestLevel();
    Camera* main = Camera::Main();
    ASSERT_TRUE(main);
    Camera* weaponCam = Cam()->WeaponCamera.Get();
    ASSERT_TRUE(weaponCam);
    ReconfigureRig* rig = nullptr;
    for (ReconfigureRig* r : world.GetWorld().FindObjectsOfType<ReconfigureRig>()) rig = r;
    ASSERT_TRUE(rig);
    EXPECT_TRUE(rig->TwoCamState);
    EXPECT_EQ(main->cullingMask, ~(1 << 8));
    EXPECT_FLOAT_EQ(main->nearClipPlane, 0.05f);
    EXPECT_FLOAT_EQ(weaponCam->nearClipPlane, 0.01f);
    EXPECT_TRUE(weaponCam->Enabled());
    // The template leaves the weapons to the world's lighting.
    ASSERT_TRUE(Held());
    EXPECT_FALSE(rig->shadeWeaponByRaycast);
    EXPECT_FALSE(Held()->shadeByRaycast);
    // Applied once: a later change to the camera stays.
    main->nearClipPlane = 0.3f;
    world.Step(2);
    EXPECT_FLOAT_EQ(main->nearClipPlane, 0.3f);

    rig->TwoCameraSetup = false;
    rig->oneCamWeaponScale = 0.5f;
    world.Step(1);
    EXPECT_TRUE(rig->OneCamState);
    EXPECT_FALSE(rig->TwoCamState);
    EXPECT_EQ(main->cullingMask, -1);
    EXPECT_FLOAT_EQ(main->nearClipPlane, 0.01f);
    EXPECT_FALSE(weaponCam->Enabled());
    EXPECT_FLOAT_EQ(Weapons()->GetTransform()->LocalScale().x, 0.5f);
    for (WeaponBehavior* w : Weapons()->Owner()->GetComponentsInChildren<WeaponBehavior>(true))
        EXPECT_FALSE(w->shadeByRaycast) << w->Owner()->Name();

    rig->TwoCameraSetup = true;
    rig->shadeWeaponByRaycast = true;
    world.Step(1);
    EXPECT_EQ(main->cullingMask, ~(1 << 8));
    EXPECT_TRUE(weaponCam->Enabled());
    EXPECT_FLOAT_EQ(Weapons()->GetTransform()->LocalScale().x, 1.0f);
    for (WeaponBehavior* w : Weapons()->Owner()->GetComponentsInChildren<WeaponBehavior>(true))
        EXPECT_TRUE(w->shadeByRaycast) << w->Owner()->Name();

    // A weapon that joins the set later takes the setup's shading mode.
    const size_t before = Weapons()->weaponOrder.size();
    EventManagement::PlayEvent(EventName::PICKUP_WEAPON);
    world.Step(2);
    ASSERT_GT(Weapons()->weaponOrder.size(), before);
    for (WeaponBehavior* w : Weapons()->Owner()->GetComponentsInChildren<WeaponBehavior>(true))
        EXPECT_TRUE(w->shadeByRaycast) << w->Owner()->Name();
}

TEST_F(KitTest, DrawnByItsOwnCameraTheHeldWeaponDarkensInTheSunsShadowAndLitWithTheWorldItDoesNot) {
    LoadTestLevel();
    ReconfigureRig* rig = world.GetWorld().FindObjectOfType<ReconfigureRig>();
    ASSERT_TRUE(rig);
    ASSERT_TRUE(Held());
    // The two-camera setup, applied again with the weapons shaded by ray.
    rig->TwoCameraSetup = false;
    world.Step(1);
    rig->TwoCameraSetup = true;
    rig->shadeWeaponByRaycast = true;
    world.Step(1);
    MeshRenderer* part = nullptr;
    for (MeshRenderer* r : Held()->Owner()->GetComponentsInChildren<MeshRenderer>())
        if (r->material.lit && !part) part = r;
    ASSERT_TRUE(part);
    const Color own = part->GetColor();
    const Color shade = Weapons()->shadeColor;
    auto near = [](const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
    };
    // A roof over the player hides the sun.
    SceneObject* roof = world.GetWorld().CreateObject("Roof");
    roof->GetTransform()->SetPosition(PlayerPosition() + Vector3{0, 4, 0});
    roof->AddComponent<BoxCollider>()->SetSize(Vector3{30, 1, 30});
    world.StepSeconds(0.5f);
    EXPECT_TRUE(near(part->GetColor(), own * shade));
    // In the sun again.
    world.GetWorld().DestroyImmediate(roof);
    world.StepSeconds(0.5f);
    EXPECT_TRUE(near(part->GetColor(), own));

    // Lit as part of the world (one camera) the weapon keeps its colours under the roof.
    rig->TwoCameraSetup = false;
    roof = world.GetWorld().CreateObject("Roof");
    roof->GetTransform()->SetPosition(PlayerPosition() + Vector3{0, 4, 0});
    roof->AddComponent<BoxCollider>()->SetSize(Vector3{30, 1, 30});
    world.StepSeconds(0.5f);
    EXPECT_TRUE(near(part->GetColor(), own));
}

}  // namespace
