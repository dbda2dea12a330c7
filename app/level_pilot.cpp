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
constexpr float kFireWithinMetres = 35;
constexpr int kBurstFrames = 8, kBurstPauseFrames = 14;

float WrapDegrees(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}
float Yaw(const Vector3& d) { return std::atan2(d.x, d.z) * kDegrees; }
float Pitch(const Vector3& d) { return std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kDegrees; }

// The first frames of a level turn the view by a known move, to learn how far a pixel turns it.
constexpr int kCalibrationFrames = 30;
const Vector2 kCalibrationMove{60, 30};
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
    // The view eases towards where the mouse sent it: the pilot steers that aim (`aimYaw_`,
    // `aimPitch_`), kept near the view, so the easing's lag does not make it overshoot.
    if (calibration_ < kCalibrationFrames) {
        if (calibration_ == 0) {
            calibrationYaw_ = yaw;
            calibrationPitch_ = pitch;
            driver_.Input().MouseMoveRelative(kCalibrationMove);
        }
        if (++calibration_ == kCalibrationFrames) {
            const float turnedYaw = WrapDegrees(yaw - calibrationYaw_), turnedPitch = pitch - calibrationPitch_;
            if (std::fabs(turnedYaw) > 0.5f) yawPerPixel_ = turnedYaw / kCalibrationMove.x;
            if (std::fabs(turnedPitch) > 0.5f) pitchPerPixel_ = turnedPitch / kCalibrationMove.y;
            if (std::fabs(turnedYaw) <= 0.5f) calibration_ = 0;  // the view did not follow yet: again
            aimYaw_ = yaw;
            aimPitch_ = pitch;
        }
        return;
    }
    aimYaw_ = yaw + WrapDegrees(aimYaw_ - yaw) * 0.95f;
    aimPitch_ = pitch + (aimPitch_ - pitch) * 0.95f;
    Vector2 move{0, 0};
    target_ = style_.aim ? PickTarget(eye) : nullptr;
    if (target_) {
        const Vector3 to = target_->Position() + Vector3{0, kChestHeight, 0} - eye;
        const float yawError = WrapDegrees(Yaw(to) - aimYaw_), pitchError = Pitch(to) - aimPitch_;
        move = {std::clamp(0.4f * yawError / yawPerPixel_, -150.0f, 150.0f),
                std::clamp(0.4f * pitchError / pitchPerPixel_, -150.0f, 150.0f)};
        // Out of reach: walk towards it while aiming.
        const bool far = to.Magnitude() >= std::min(kFireWithinMetres, style_.closeTo);
        for (KeyCode key : {KeyCode::A, KeyCode::S, KeyCode::D}) Hold(key, false);
        Hold(KeyCode::W, far);
        // Short bursts within reach, as a player keeps the spread down.
        const bool inBurst = ++burst_ % (kBurstFrames + kBurstPauseFrames) < kBurstFrames;
        const bool onTarget = std::fabs(WrapDegrees(Yaw(to) - yaw)) < kFireWithinDegrees &&
                              std::fabs(Pitch(to) - pitch) < kFireWithinDegrees && inBurst && !far;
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
        move = {1.0f / std::fabs(yawPerPixel_), std::clamp(-0.2f * aimPitch_ / pitchPerPixel_, -40.0f, 40.0f)};
    }
    // An empty clip: reload, as the player would on seeing the count at 0.
    if (InputControl* input = InputControl::instance)
        if (FPSPlayer* player = input->GetComponent<FPSPlayer>())
            if (PlayerWeapons* weapons = player->PlayerWeaponsComponent.Get())
                if (WeaponBehavior* w = weapons->CurrentWeaponBehavior(); w && w->bulletsLeft == 0 && w->ammo > 0)
                    driver_.Input().PressKey(KeyCode::R);
    if (style_.chaos > 0 && std::uniform_real_distribution<float>(0, 1)(random_) < style_.chaos) Chaos();
    driver_.Input().MouseMoveRelative(move);
    aimYaw_ += move.x * yawPerPixel_;
    aimPitch_ += move.y * pitchPerPixel_;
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
    const Vector2 move{jolt(random_), jolt(random_) * 0.3f};
    driver_.Input().MouseMoveRelative(move);
    aimYaw_ += move.x * yawPerPixel_;
    aimPitch_ += move.y * pitchPerPixel_;
    return true;
}
