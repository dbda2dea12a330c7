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
#include "missions/level/hostage.h"
#include "platform/core/scene_object.h"
#include "platform/input/scripted_input_source.h"
#include "platform/nav/nav_mesh.h"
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

float Flat(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The live bomb or hostage of the level: where to hold the crosshair on it (above its base) and
// how near the player must stand (metres, body to target) for the hold to count.
struct Objective {
    Transform* goal = nullptr;
    float reach = 0;
    float aimHeight = 0;
};
Objective LiveObjective(const GameController& gc) {
    if (gc.gameMode == GameMode::BombMode && gc.surplusBomb > 0) return {gc.bomb.Get(), 1.5f, 0.22f};
    if (gc.gameMode == GameMode::HostageMode && gc.surplusHostage > 0)
        if (Transform* t = gc.hostage.Get())
            if (const Hostage* h = t->Owner()->GetComponent<Hostage>(); h && !h->free) return {t, 2.0f, 0.65f};
    return {};
}
// Within this of the objective the pilot walks straight at it, looking at it.
constexpr float kObjectiveInSight = 4;
constexpr int kReplanFrames = 60;
constexpr float kCreepWithin = 2;
constexpr float kStandingHeight = 1;  // of the player's body above the floor
constexpr int kStuckFrames = 30, kSidestepFrames = 24;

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
    const Objective objective = style_.objective ? LiveObjective(*gc) : Objective{};
    target_ = style_.aim && !objective.goal ? PickTarget(eye) : nullptr;
    if (objective.goal) {
        Fire(false);
        move = SeekObjective(*objective.goal, objective.reach, objective.aimHeight, eye);
    } else if (target_) {
        way_.clear();
        const Vector3 to = target_->Position() + Vector3{0, kChestHeight, 0} - eye;
        move = Steer(Yaw(to), Pitch(to));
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
        way_.clear();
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

Vector2 LevelPilot::Steer(float yaw, float pitch) const {
    const float yawError = WrapDegrees(yaw - aimYaw_), pitchError = pitch - aimPitch_;
    return {std::clamp(0.4f * yawError / yawPerPixel_, -150.0f, 150.0f),
            std::clamp(0.4f * pitchError / pitchPerPixel_, -150.0f, 150.0f)};
}

Vector2 LevelPilot::SeekObjective(const Transform& goal, float reachMetres, float aimHeight, const Vector3& eye) {
    const GameController* gc = GameController::Instance();
    const Transform* body = gc ? gc->player.Get() : nullptr;
    const Vector3 at = body ? body->Position() : eye;
    const Vector3 there = goal.Position();
    const float flat = Flat(there, at);
    // Plan the way again now and then: the player is pushed about, and a new target is elsewhere.
    if (--replanFrames_ <= 0 || way_.empty()) {
        NavMeshPath path;
        way_.clear();
        if (NavMesh::CalculatePath(at, there, path) && path.corners.size() > 1)
            way_.assign(path.corners.begin() + 1, path.corners.end());
        replanFrames_ = kReplanFrames;
    }
    while (way_.size() > 1 && Flat(way_.front(), at) < 0.8f) way_.erase(way_.begin());
    const bool inSight = flat < kObjectiveInSight || way_.empty();
    const Vector3 next = inSight ? there : way_.front();
    const Vector3 lookAt = inSight ? there + Vector3{0, aimHeight, 0} : Vector3{next.x, eye.y, next.z};
    const Vector3 to = lookAt - eye;
    // Near enough for the hold to count, standing on the target's floor, with a margin for the
    // sway of the view: stand still.
    const bool near = flat < std::sqrt(reachMetres * reachMetres - kStandingHeight * kStandingHeight) - 0.2f;
    const bool facing = std::fabs(WrapDegrees(Yaw(to) - aimYaw_)) < 30;
    // The last metres in short steps, so as to stop in reach and not climb onto the target.
    const bool creeping = flat < kCreepWithin;
    const bool walking = !near && facing && (!creeping || ++creepFrames_ % 4 == 0);
    // Pressed against a corner the mesh's path cuts: a step aside and a hop.
    stuckFrames_ = walking && !creeping && Flat(at, lastPlace_) < 0.01f ? stuckFrames_ + 1 : 0;
    lastPlace_ = at;
    if (stuckFrames_ > kStuckFrames) {
        sidestepFrames_ = kSidestepFrames;
        sidestepLeft_ = !sidestepLeft_;
        stuckFrames_ = 0;
        driver_.Input().PressKey(KeyCode::Space);
    }
    // Up on the target after all: back off it.
    const bool onTop = at.y - there.y > kStandingHeight + 0.2f && flat < 1;
    Hold(KeyCode::S, onTop);
    Hold(KeyCode::W, walking && !onTop);
    Hold(KeyCode::A, sidestepFrames_ > 0 && sidestepLeft_);
    Hold(KeyCode::D, sidestepFrames_ > 0 && !sidestepLeft_);
    if (sidestepFrames_ > 0) --sidestepFrames_;
    return Steer(Yaw(to), Pitch(to));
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
