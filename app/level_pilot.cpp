// LevelPilot: keys and mouse for a running level.
#include "app/level_pilot.h"

#include <algorithm>
#include <cmath>

#include "app/road_driver.h"
#include "kit/motor/input_control.h"
#include "kit/player/fps_player.h"
#include "kit/weapons/player_weapons.h"
#include "kit/weapons/weapon_behavior.h"
#include "missions/level/enemy_brain.h"
#include "missions/level/game_controller.h"
#include "platform/core/scene_object.h"
#include "platform/input/scripted_input_source.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace {
constexpr float kDegrees = 57.29578f;
constexpr float kChestHeight = 1.2f;
constexpr float kFireWithinDegrees = 2.5f;

float WrapDegrees(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}
float Yaw(const Vector3& d) { return std::atan2(d.x, d.z) * kDegrees; }
float Pitch(const Vector3& d) { return std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kDegrees; }

// A new estimate of degrees per pixel from one frame's move and turn; keeps the old one when the
// move was too small to tell or the view did not follow it (a frame that did not look around).
float Learn(float current, float move, float turned) {
    if (std::fabs(move) < 4 || std::fabs(turned) < 0.05f) return current;
    const float seen = turned / move;
    if (std::fabs(seen) < 0.005f || std::fabs(seen) > 5) return current;
    return current * 0.6f + seen * 0.4f;
}
}  // namespace

LevelPilot::LevelPilot(RoadDriver& driver, Style style, uint32_t seed)
    : driver_(driver), style_(style), random_(seed) {}

void LevelPilot::Hold(KeyCode key, bool down) {
    const auto it = std::find(held_.begin(), held_.end(), key);
    if (down && it == held_.end()) {
        driver_.Input().KeyDown(key);
        held_.push_back(key);
    } else if (!down && it != held_.end()) {
        driver_.Input().KeyUp(key);
        held_.erase(it);
    }
}

void LevelPilot::Fire(bool down) {
    if (down == firing_) return;
    if (down) driver_.Input().MouseButtonDown(0);
    else driver_.Input().MouseButtonUp(0);
    firing_ = down;
}

void LevelPilot::ReleaseAll() {
    for (KeyCode key : std::vector<KeyCode>(held_)) Hold(key, false);
    Fire(false);
    haveLast_ = false;
    target_ = nullptr;
}

Transform* LevelPilot::PickTarget(const Vector3& eye) const {
    GameController* gc = GameController::Instance();
    if (!gc) return nullptr;
    Transform* best = nullptr;
    float bestDistance = 1e9f;
    for (const Handle<Transform>& h : gc->enemyList) {
        Transform* t = h.Get();
        if (!t || !t->Owner()->ActiveInHierarchy()) continue;
        const EnemyBrain* brain = t->Owner()->GetComponent<EnemyBrain>();
        if (!brain || brain->isDie) continue;
        const Vector3 aim = t->Position() + Vector3{0, kChestHeight, 0};
        const Vector3 to = aim - eye;
        const float distance = to.Magnitude();
        if (distance < 0.5f || distance >= bestDistance) continue;
        RaycastHit hit;
        if (Physics::Raycast(eye, to * (1.0f / distance), hit, distance + 0.5f)) {
            Transform* struck = hit.transform.Get();
            if (!struck || !(struck == t || struck->IsChildOf(t))) continue;  // a wall between
        }
        best = t;
        bestDistance = distance;
    }
    return best;
}

void LevelPilot::Act() {
    GameController* gc = GameController::Instance();
    Camera* camera = Camera::Main();
    if (!gc || gc->isGameOver || !camera) {
        ReleaseAll();
        return;
    }
    const Transform* view = camera->GetTransform();
    const Vector3 eye = view->Position();
    const Vector3 forward = view->Forward();
    const float yaw = Yaw(forward), pitch = Pitch(forward);
    if (haveLast_) {
        yawPerPixel_ = Learn(yawPerPixel_, lastMove_.x, WrapDegrees(yaw - lastYaw_));
        pitchPerPixel_ = Learn(pitchPerPixel_, lastMove_.y, pitch - lastPitch_);
    }
    Vector2 move{0, 0};
    target_ = style_.aim ? PickTarget(eye) : nullptr;
    if (target_) {
        const Vector3 to = target_->Position() + Vector3{0, kChestHeight, 0} - eye;
        const float yawError = WrapDegrees(Yaw(to) - yaw), pitchError = Pitch(to) - pitch;
        move = {std::clamp(0.7f * yawError / yawPerPixel_, -150.0f, 150.0f),
                std::clamp(0.7f * pitchError / pitchPerPixel_, -150.0f, 150.0f)};
        for (KeyCode key : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D}) Hold(key, false);
        const bool onTarget = std::fabs(yawError) < kFireWithinDegrees && std::fabs(pitchError) < kFireWithinDegrees;
        Fire(onTarget && style_.fire);
        fireFrames_ += onTarget && style_.fire;
    } else {
        // Nobody in sight: walk a while in one direction, scanning round, level with the horizon.
        Fire(false);
        if (--wanderFrames_ <= 0) {
            static constexpr KeyCode keys[] = {KeyCode::W, KeyCode::W, KeyCode::A, KeyCode::D, KeyCode::S};
            Hold(wanderKey_, false);
            wanderKey_ = keys[std::uniform_int_distribution<int>(0, 4)(random_)];
            wanderFrames_ = std::uniform_int_distribution<int>(30, 120)(random_);
        }
        Hold(wanderKey_, true);
        move = {8.0f, std::clamp(-0.5f * pitch / pitchPerPixel_, -40.0f, 40.0f)};
    }
    // An empty clip: reload, as the player would on seeing the count at 0.
    if (InputControl* input = InputControl::instance)
        if (FPSPlayer* player = input->GetComponent<FPSPlayer>())
            if (PlayerWeapons* weapons = player->PlayerWeaponsComponent.Get())
                if (WeaponBehavior* w = weapons->CurrentWeaponBehavior(); w && w->bulletsLeft == 0 && w->ammo > 0)
                    driver_.Input().PressKey(KeyCode::R);
    const bool jolted = style_.chaos > 0 && std::uniform_real_distribution<float>(0, 1)(random_) < style_.chaos && Chaos();
    driver_.Input().MouseMoveRelative(move);
    lastMove_ = move;
    lastYaw_ = yaw;
    lastPitch_ = pitch;
    haveLast_ = !jolted;  // a jolt's turn tells nothing about the aim's gain
}

bool LevelPilot::Chaos() {
    static constexpr KeyCode presses[] = {KeyCode::Space,  KeyCode::C,      KeyCode::R,      KeyCode::G,
                                          KeyCode::H,      KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                          KeyCode::Escape, KeyCode::P};
    const int pick = std::uniform_int_distribution<int>(0, 12)(random_);
    if (pick < 10) {
        driver_.Input().PressKey(presses[pick]);
        return false;
    }
    if (pick == 10) {
        driver_.Input().MouseButtonDown(1);  // aim a moment
        driver_.Input().MouseButtonUp(1);
        return false;
    }
    std::uniform_real_distribution<float> jolt(-200, 200);
    driver_.Input().MouseMoveRelative({jolt(random_), jolt(random_) * 0.3f});
    return true;
}
