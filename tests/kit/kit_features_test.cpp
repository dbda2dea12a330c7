// The kit's operations that nothing in the game calls, and its small tools: the teleport with its
// snap windows, the step sounds by ground, the pain flash and the fade that loads a level.
#include <any>
#include <string>

#include "kit/camera/weapon_pivot.h"
#include "kit/effects/level_load_fade.h"
#include "kit/effects/pain_fade.h"
#include "kit/motor/footsteps.h"
#include "kit/motor/input_control.h"
#include "kit/player/move_player_and_camera.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "tests/kit/kit_fixture.h"

namespace {

// Calls the kit's operations directly and checks the state they leave, at once or after stepping
// the world for a chosen time. Most tests first spoil the state an operation should reset, or note
// a value from before it, so that a call that did nothing would fail. Times are picked to fall
// clearly on one side of a limit, such as the end of a snap window or a fade. Objects that a scene
// load may destroy are watched through handles.
TEST_F(KitTest, MovePlayerPlacesTheRigAndSnapsTheViewWithoutRecoil) {
    LoadTestLevel();
    Look()->recoilX = 3;
    Look()->recoilY = 4;
    Motor()->sprintActive = true;
    Motor()->inputYSmoothed = 1;
    Motor()->speed = 4;
    auto* mover = world.GetWorld().CreateObject("Cinematic")->AddComponent<MovePlayerAndCamera>();
    const Vector3 to = PlayerPosition() + Vector3{3, 0, 4};
    ASSERT_TRUE(mover->MovePlayer(to, 90, 20));
    // Read before any step, so both stamps must equal this time exactly.
    const double now = Time::TimeSinceStart();
    EXPECT_DOUBLE_EQ(Cam()->movingTime, now);
    EXPECT_DOUBLE_EQ(Look()->playerMovedTime, now);
    EXPECT_EQ(Look()->recoilX, 0.0f);
    EXPECT_EQ(Look()->recoilY, 0.0f);
    EXPECT_TRUE(Motor()->cancelSprint);
    // Nothing of the walk is carried to the new place.
    EXPECT_EQ(Motor()->inputYSmoothed, 0.0f);
    EXPECT_EQ(Motor()->speed, 0.0f);
    EXPECT_NEAR((PlayerPosition() - to).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((Weapons()->GetTransform()->Position() - to).Magnitude(), 0.0f, 1e-4f);

    // Inside the snap window the look takes its target at once, not by smoothing.
    world.Step(1);
    const Vector3 view = Look()->GetTransform()->EulerAngles();
    EXPECT_NEAR(view.y, 90.0f, 0.1f);
    // Looking up by 20 degrees is a turn of -20 about x, which the Euler angles give as 340.
    EXPECT_NEAR(view.x, 360.0f - 20.0f, 0.1f);
    // The camera stands at the new eyes in the first frame.
    const Vector3 eye = Cam()->GetTransform()->Position();
    EXPECT_NEAR(eye.x, to.x, 0.05f);
    EXPECT_NEAR(eye.z, to.z, 0.05f);
    // The camera follows without smoothing for 0.75 s after the move, then smooths again.
    world.StepSeconds(0.6f);
    EXPECT_EQ(Cam()->lerpSpeedAmt, 0.0f);
    world.StepSeconds(0.3f);
    EXPECT_GT(Cam()->lerpSpeedAmt, 0.0f);
}

TEST_F(KitTest, MovePlayerWithoutARigMovesNothing) {
    auto* mover = world.GetWorld().CreateObject("Cinematic")->AddComponent<MovePlayerAndCamera>();
    // No level is loaded here, so there is no InputControl instance to find the rig through. Each
    // call has to report false.
    EXPECT_FALSE(mover->MovePlayer({1, 2, 3}, 0, 0));
    EXPECT_FALSE(mover->ReleaseMainCamera(true));
    EXPECT_FALSE(mover->SetPlayerModelVisible(false));
}

TEST_F(KitTest, AScriptedMomentHoldsTheCameraAndHidesTheModelAndInterfaceUntilGivenBack) {
    LoadTestLevel();
    auto* canvas = world.GetWorld().CreateObject("Hud")->AddComponent<Canvas>();
    world.Step(1);
    ASSERT_TRUE(MovePlayerAndCamera::ReleaseMainCamera(true));
    ASSERT_TRUE(MovePlayerAndCamera::SetPlayerModelVisible(false));
    MovePlayerAndCamera::SetInterfaceVisible(false);
    // Taken before the look input, so it serves both checks: the view must stay on it while held
    // and leave it once given back.
    const Quaternion heldView = Cam()->GetTransform()->Rotation();
    InputControl::instance->lookX = 40;
    world.Step(10);
    EXPECT_LT(Quaternion::Angle(heldView, Cam()->GetTransform()->Rotation()), 0.01f);
    EXPECT_FALSE(Cam()->weaponObj.Get()->ActiveSelf());
    EXPECT_FALSE(canvas->Enabled());

    MovePlayerAndCamera::ReleaseMainCamera(false);
    MovePlayerAndCamera::SetPlayerModelVisible(true);
    MovePlayerAndCamera::SetInterfaceVisible(true);
    InputControl::instance->lookX = 40;
    world.Step(10);
    EXPECT_GT(Quaternion::Angle(heldView, Cam()->GetTransform()->Rotation()), 1.0f);
    EXPECT_TRUE(Cam()->weaponObj.Get()->ActiveSelf());
    EXPECT_TRUE(canvas->Enabled());
}

TEST_F(KitTest, TheOperationsNothingCallsDoWhatTheySay) {
    LoadTestLevel();
    // A signed square curve scaled to a 60 frames per second step.
    const float step = Time::SmoothDeltaTime() * 60.0f;
    const struct {
        float in, out;
    } curve[] = {{0, 0}, {0.5f, 0.25f}, {-0.5f, -0.25f}, {1, 1}, {-1, -1}};
    for (const auto& c : curve) EXPECT_NEAR(Input()->AccelerateInput(c.in), c.out * step, 1e-5f) << c.in;

    Weapons()->GiveAllWeaponsAndAmmo();
    // Slot 0 is left out: it is the one the player falls back to when the held weapon is dropped
    // at death.
    for (int slot = 1; slot < static_cast<int>(Weapons()->weaponOrder.size()); ++slot) {
        WeaponBehavior* w = Weapons()->WeaponInSlot(slot);
        ASSERT_TRUE(w) << slot;
        EXPECT_TRUE(w->haveWeapon) << slot;
        EXPECT_EQ(w->ammo, w->maxAmmo) << slot;
    }

    WeaponPivot* pivot = Weapons()->Owner()->GetComponentInChildren<WeaponPivot>();
    ASSERT_TRUE(pivot);
    const bool before = pivot->swayLeadingMode;
    pivot->ToggleSwayLeadingMode();
    EXPECT_NE(pivot->swayLeadingMode, before);
    pivot->ToggleSwayLeadingMode();
    EXPECT_EQ(pivot->swayLeadingMode, before);

    // Slowed first, so that the return to 1 is seen to come from RestartMap.
    Time::SetTimeScale(0.5f);
    Player()->RestartMap();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Player()->restarting);
    EXPECT_TRUE(Motor()->cancelSprint);
}

TEST_F(KitTest, PackedDamageArgumentsReachApplyDamageAndBadPacksAreRefused) {
    LoadTestLevel();
    FPSPlayer* p = Player();
    // Otherwise the hits could be ignored for a reason that has nothing to do with the packing.
    p->invulnerable = false;
    const float start = p->hitPoints;
    p->ApplyDamageEmerald({std::any(12.0f), std::any(static_cast<Transform*>(nullptr)), std::any(false)});
    EXPECT_FLOAT_EQ(p->hitPoints, start - 12.0f);
    // Damage may be an int as well as a float, and attacker and melee may be left out. The total
    // is now 12 + 5 = 17.
    p->ApplyDamageEmerald({std::any(5)});
    EXPECT_FLOAT_EQ(p->hitPoints, start - 17.0f);

    // In turn: no damage at all, damage as text, an int where the attacker belongs, and an int
    // where the melee flag belongs. Types must match, since std::any does not convert. Each pack
    // costs no health and logs one line.
    const std::vector<std::vector<std::any>> bad = {
        {}, {std::any(std::string("12"))}, {std::any(3.0f), std::any(7)}, {std::any(3.0f), std::any(), std::any(1)}};
    for (const auto& args : bad) p->ApplyDamageEmerald(args);
    EXPECT_FLOAT_EQ(p->hitPoints, start - 17.0f);
    EXPECT_EQ(world.Logs().Count("ApplyDamageEmerald needs {damage, attacker, melee}; ignored"), 4);
}

TEST_F(KitTest, AStepEventPlaysTheSetOfTheGroundUnderThePlayer) {
    LoadTestLevel();
    RaycastHit ground;
    // The mask 1 | 2 covers layers 0 and 1. The feet are one unit below the player's position, so
    // a ray of 3 reaches the ground it stands on, and the tag is changed on that very collider.
    ASSERT_TRUE(Physics::Raycast(PlayerPosition(), Vector3::Down(), ground, 3.0f, 1 | 2));
    ground.collider.Get()->Owner()->SetTag("Wood");
    auto wood = AudioClip::Create("wood", std::vector<float>(441, 0.1f), 1, 44100);
    auto stone = AudioClip::Create("stone", std::vector<float>(441, 0.1f), 1, 44100);
    auto* steps = Look()->Owner()->AddComponent<Footsteps>();
    steps->woodSteps = {wood};
    steps->stoneSteps = {stone};
    // The component finds its audio source as it starts, so a frame must pass before the source is
    // read.
    world.Step(1);
    AudioSource* source = steps->footstepSource.Get();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Owner(), Player()->Owner());
    // Zero blend is plain 2D sound, which does not fade with distance from the listener.
    EXPECT_EQ(source->spatialBlend, 0.0f);

    AnimationEvent step;
    step.functionName = "FootstepSfx";
    steps->OnAnimationEvent(step);
    EXPECT_EQ(steps->lastSet, "Wood");
    // A tag without a set of its own falls back to the default set.
    ground.collider.Get()->Owner()->SetTag("Untagged");
    steps->OnAnimationEvent(step);
    EXPECT_EQ(steps->lastSet, "Default");
    // Climbing takes precedence over whatever ground lies below.
    Motor()->climbing = true;
    steps->OnAnimationEvent(step);
    EXPECT_EQ(steps->lastSet, "Climb");
    // Other events are not steps.
    steps->lastSet.clear();
    step.functionName = "PlaySound";
    steps->OnAnimationEvent(step);
    EXPECT_EQ(steps->lastSet, "");
}

TEST_F(KitTest, TheShippedPlayerPutsItsFeetDownOnlyWhileItWalks) {
    LoadTestLevel();
    auto* steps = Look()->Owner()->GetComponent<Footsteps>();
    ASSERT_TRUE(steps);
    EXPECT_EQ(steps->defaultSteps.size(), 2u);
    EXPECT_EQ(steps->metalSteps.size(), 2u);
    world.StepSeconds(1.0f);
    EXPECT_EQ(steps->lastSet, "");

    // The walking bob's clip calls the step at each dip of the camera.
    Walk({0, 1, 0}, 120);
    EXPECT_NE(steps->lastSet, "");

    // The player may still take a step while it slows down, so it gets 60 frames to come to rest
    // before the name is cleared and watched.
    Walk({0, 0, 0}, 60);
    steps->lastSet.clear();
    Walk({0, 0, 0}, 60);
    EXPECT_EQ(steps->lastSet, "");
}

TEST_F(KitTest, ThePainFlashFadesInRealTimeEvenWhilePaused) {
    auto* pain = world.GetWorld().CreateObject("Pain")->AddComponent<PainFade>();
    world.Step(1);
    // With the scale at zero, scaled frame time is zero too, so only a fade that counts real time
    // can move on.
    Time::SetTimeScale(0);
    pain->FadeIn(Color{1, 0, 0, 0.5f}, 1.0f);
    EXPECT_FLOAT_EQ(pain->Current().a, 0.5f);
    // Half of the one second leaves half of the starting alpha, 0.25. The next 0.6 s passes the
    // end, where alpha must be exactly 0.
    world.StepSeconds(0.5f);
    EXPECT_NEAR(pain->Current().a, 0.25f, 0.02f);
    world.StepSeconds(0.6f);
    EXPECT_EQ(pain->Current().a, 0.0f);
    Time::SetTimeScale(1);
}

TEST_F(KitTest, FadeAndLoadLevelLoadsOnceTheScreenIsCovered) {
    LoadTestLevel(0.5f);
    auto* fade = world.GetWorld().CreateObject("Fade")->AddComponent<LevelLoadFade>();
    // The load destroys the fade with its scene, so `fade` may be used only while this handle
    // still holds.
    Handle<LevelLoadFade> alive(fade);
    fade->FadeAndLoadLevel(Color{0, 0, 0, 1}, 0.5f, SceneManager::GetActiveScene().buildIndex);
    // 0.3 of 0.5 s gives an alpha near 0.6, with the level not yet replaced. A further 0.4 s
    // passes full cover and the load.
    world.StepSeconds(0.3f);
    ASSERT_TRUE(alive.Get());
    EXPECT_GT(fade->Current().a, 0.4f);
    EXPECT_LT(fade->Current().a, 0.8f);
    world.StepSeconds(0.4f);
    // The scene was replaced, and the fade with it.
    EXPECT_FALSE(alive.Get());

    // Created after the load, so it lives in the new scene. It starts fully opaque and clears
    // within 0.2 s.
    auto* out = world.GetWorld().CreateObject("Fade out")->AddComponent<LevelLoadFade>();
    out->DoFadeOut(0.2f, Color{0, 0, 0, 1});
    EXPECT_FLOAT_EQ(out->Current().a, 1.0f);
    world.StepSeconds(0.3f);
    EXPECT_EQ(out->Current().a, 0.0f);
    EXPECT_FALSE(out->Fading());
}

}  // namespace
