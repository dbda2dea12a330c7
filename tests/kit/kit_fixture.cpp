// KitTest: the kit's fixture.
#include "tests/kit/kit_fixture.h"

#include <algorithm>
#include <cstdio>

#include "app/game_setup.h"
#include "foundation/foundation_hooks.h"
#include "kit/player/move_player_and_camera.h"
#include "platform/anim/animation_service.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/dummy_audio_device.h"
#include "platform/content/scene_files.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/simulated_services.h"
#include "platform/ui/ui_system.h"

KitTest::KitTest() {
    // Has to come before any scene is loaded, as the scenes name their components by type.
    RegisterAllComponents();
    FoundationHooks::Reset();
    world.GetWorld().AddService(std::make_unique<UiSystem>());
    world.GetWorld().AddService(std::make_unique<PhysicsWorld>());
    world.GetWorld().AddService(std::make_unique<AnimationService>());
    AudioService::Install(world.GetWorld(), std::make_unique<DummyAudioDevice>());
    AddSimulatedServices(world.GetWorld(), SimulatedServicesSettings{});
    world.UseAssetScenes();
    LevelLink::Publish(&level);
}

KitTest::~KitTest() {
    // `level` is a member and is destroyed before the base class with its world, so the link must
    // be gone before anything there could still use it.
    LevelLink::Withdraw(&level);
    FoundationHooks::Reset();
}

std::string KitTest::Num(float v) {
    char buf[32];
    // %g drops trailing zeros, so 200 prints as "200" and half as "0.5", the form that expected
    // event strings must use.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

int KitTest::CountOf(const std::string& entry) const {
    return static_cast<int>(std::count(events.begin(), events.end(), entry));
}

void KitTest::LoadTestLevel(float seconds) {
    World& w = world.GetWorld();
    int index = -1;
    for (int i = 0; i < w.SceneCount(); ++i)
        if (w.GetSceneSource()->SceneName(i) == "PlayerTest") index = i;
    // A failed ASSERT leaves only this function. The calling test runs on, with no player.
    ASSERT_GE(index, 0) << "the kit's test level is not among the scenes";
    world.LoadScene(index);
    if (seconds > 0) world.StepSeconds(seconds);
}

FPSPlayer* KitTest::Player() const { return InputControl::instance ? InputControl::instance->GetComponent<FPSPlayer>() : nullptr; }
FPSRigidBodyWalker* KitTest::Motor() const {
    return InputControl::instance ? InputControl::instance->GetComponent<FPSRigidBodyWalker>() : nullptr;
}
PlayerWeapons* KitTest::Weapons() const { return Player() ? Player()->PlayerWeaponsComponent.Get() : nullptr; }
WeaponBehavior* KitTest::Held() const { return Weapons() ? Weapons()->CurrentWeaponBehavior() : nullptr; }
CameraControl* KitTest::Cam() const { return Player() ? Player()->CameraControlComponent.Get() : nullptr; }
SmoothMouseLook* KitTest::Look() const { return Player() ? Player()->MouseLookComponent.Get() : nullptr; }
// Zero also stands for no player, so it can't be told from a player at the origin.
Vector3 KitTest::PlayerPosition() const { return Player() ? Player()->GetTransform()->Position() : Vector3::Zero(); }

void KitTest::Teleport(const Vector3& position) {
    // The kit's own teleport, keeping the view as it is.
    SmoothMouseLook* look = Look();
    const float yaw = look ? look->GetTransform()->EulerAngles().y : 0.0f;
    // Pitch comes from rotationY because the Euler x angle wraps: a pitch of 20 reads there as
    // 340.
    const float pitch = look ? look->rotationY : 0.0f;
    EXPECT_TRUE(MovePlayerAndCamera::MovePlayer(position, yaw, pitch)) << "no player rig to move";
}

void KitTest::Walk(Vector3 stick, int frames) {
    for (int i = 0; i < frames; ++i) {
        // Sent before every step, so each frame runs with fresh stick input.
        EventManagement::PlayEvent(EventName::MOVE, std::string(), stick);
        world.Step();
    }
}

// Takes no step, so a test that needs the enemy started must step the world itself.
EnemyStandIn* KitTest::SpawnEnemy(const Vector3& position) {
    SceneObject* o = world.GetWorld().CreateObject("Enemy");
    o->SetLayer(AI::EnemyLayer);
    o->GetTransform()->SetPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(Vector3{1, 2, 1});
    return o->AddComponent<EnemyStandIn>();
}
