// Animation: one frame of 50 animators, each posing 10 child transforms (rotation and height
// curves on every bone) while walking, with a blend into a run state running on half of them;
// and one frame of eight soldiers, each running a 2D locomotion blend tree of five clips over a
// 20-bone skeleton with an aiming layer (a 1D tree of three clips) masked to the upper body.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_service.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {
// Returns the JSON of a one-second looping clip with two curves for each of Bone0 to Bone9: a turn
// about x that reaches `swing` at 0.5, and a height that rises from 1 to 1.1 twice. Both end on
// the value they start from, so the pose does not jump when the clip wraps.
std::string Clip(float swing) {
    std::string curves;
    for (int b = 0; b < 10; ++b) {
        const std::string path = "Bone" + std::to_string(b);
        // Separates one bone's pair of curves from the next; the comma within a pair is part of
        // the rotation literal.
        if (!curves.empty()) curves += ",";
        curves += R"({"path": ")" + path + R"(", "property": "localRotation.x", "keys": [[0, 0], [0.5, )" +
                  std::to_string(swing) + R"(], [1, 0]]},)";
        curves += R"({"path": ")" + path +
                  R"(", "property": "localPosition.y", "keys": [[0, 1], [0.25, 1.1], [0.5, 1], [0.75, 1.1], [1, 1]]})";
    }
    return R"({"loop": true, "length": 1, "curves": [)" + curves + "]}";
}

// Times whole world steps, so the figure includes the world's own frame work as well as the
// posing.
void BM_Animators50(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    World::SetCurrent(&world);
    world.AddService(std::make_unique<AnimationService>());
    // The huge transition duration keeps the timed frames inside the blend, with both clips to
    // sample; a short one would finish and leave those figures in Run alone.
    const std::string json = R"({"parameters": [{"name": "Speed", "type": "float"}],
      "states": [
        {"name": "Walk", "clip": )" +
                             Clip(30) + R"(,
         "transitions": [{"to": "Run", "duration": 1000000, "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 1}]}]},
        {"name": "Run", "clip": )" +
                             Clip(60) + R"(}]})";
    auto controller = AnimatorController::Parse(json, "bench.controller");
    std::vector<Animator*> animators;
    for (int i = 0; i < 50; ++i) {
        SceneObject* figure = world.CreateObject("Figure");
        // The names must match the curve paths written by Clip, or the curves would have no bone
        // to move.
        for (int b = 0; b < 10; ++b) world.CreateObject("Bone" + std::to_string(b), figure->GetTransform());
        Animator* a = figure->AddComponent<Animator>();
        a->SetController(controller);
        if (i % 2) a->SetFloat("Speed", 2);  // these blend Walk -> Run for the whole run
        animators.push_back(a);
    }
    const float dt = 1.0f / 60.0f;
    // One untimed step first, so that work done only on the first frame stays out of the
    // measurement.
    world.Step(dt, dt);
    for (auto _ : state) world.Step(dt, dt);
    // Figure 1 is odd, so its Speed of 2 passes the threshold of 1; a counter of 0 would mean the
    // blend was not running.
    state.counters["blending"] = animators[1]->IsInTransition();
    World::SetCurrent(nullptr);
}
BENCHMARK(BM_Animators50)->Unit(benchmark::kMicrosecond);
// A clip turning each bone of `bones` about x by `swing` degrees (and bobbing the hips).
std::string SkeletonClip(const std::vector<std::string>& bones, float swing, float length) {
    std::string curves;
    for (size_t b = 0; b < bones.size(); ++b) {
        if (!curves.empty()) curves += ",";
        // Neighbouring bones turn opposite ways: a swing of 30 gives -30 for bone 0 and 30 for
        // bone 1.
        const std::string s = std::to_string(swing * (b % 2 ? 1.0f : -1.0f));
        curves += R"({"path": ")" + bones[b] + R"(", "property": "localRotation.x", "keys": [[0, 0], [)" +
                  std::to_string(length / 2) + ", " + s + "], [" + std::to_string(length) + R"(, 0]]})";
        curves += R"(,{"path": ")" + bones[b] + R"(", "property": "localRotation.y", "keys": [[0, 0], [)" +
                  std::to_string(length) + ", " + std::to_string(swing / 3) + "]]}";
    }
    // The leading comma relies on `bones` not being empty. With this one the clip has two curves a
    // bone plus one: 41 for the full skeleton, 23 for the 11 upper bones.
    curves += R"(,{"path": "Hips", "property": "localPosition.y", "keys": [[0, 1], [)" + std::to_string(length / 2) +
              ", 1.05], [" + std::to_string(length) + ", 1]]}";
    return R"({"loop": true, "length": )" + std::to_string(length) + R"(, "curves": [)" + curves + "]}";
}

void BM_AnimateCharacters8(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    World::SetCurrent(&world);
    world.AddService(std::make_unique<AnimationService>());
    // Hips, a spine of three, a neck and head, two arms of three and two legs of four: 20 bones.
    std::vector<std::string> bones = {"Hips"}, lower, upper;
    std::string spine = "Hips";
    // The inner assignment lengthens `spine` as it is stored, so after the loop it is
    // Hips/Spine0/Spine1/Spine2, where the neck and both arms attach. The arm and leg loops grow
    // their paths in the same way.
    for (int i = 0; i < 3; ++i) upper.push_back(spine = spine + "/Spine" + std::to_string(i));
    upper.push_back(spine + "/Neck");
    upper.push_back(spine + "/Neck/Head");
    for (const char* side : {"L", "R"}) {
        std::string arm = spine;
        for (int i = 0; i < 3; ++i) upper.push_back(arm = arm + "/Arm" + side + std::to_string(i));
        std::string leg = "Hips";
        for (int i = 0; i < 4; ++i) lower.push_back(leg = leg + "/Leg" + side + std::to_string(i));
    }
    // Parents stay ahead of their children in `bones`: Hips is already first, and each chain was
    // stored from its root outwards. Creating the objects below depends on this order, since each
    // looks up its parent by path.
    bones.insert(bones.end(), lower.begin(), lower.end());
    bones.insert(bones.end(), upper.begin(), upper.end());
    // The base tree places its clips by About across and Speed along, with lengths from 0.7 to 2.
    // The Aim layer's mask names the first spine bone, the root of every path in `upper`.
    const std::string json = R"({"parameters": [{"name": "Speed", "type": "float"}, {"name": "About", "type": "float"},
        {"name": "ShootAngle", "type": "float"}],
      "layers": [
        {"name": "Base", "states": [{"name": "Move", "blendTree": {"type": "2D", "parameter": "About", "parameterY": "Speed",
          "children": [
            {"clip": )" + SkeletonClip(bones, 2, 2) +
                             R"(, "position": [0, 0]},
            {"clip": )" + SkeletonClip(bones, 30, 1) +
                             R"(, "position": [0, 1.5]},
            {"clip": )" + SkeletonClip(bones, 50, 0.7f) +
                             R"(, "position": [0, 4]},
            {"clip": )" + SkeletonClip(bones, 25, 0.9f) +
                             R"(, "position": [-2, 0]},
            {"clip": )" + SkeletonClip(bones, 25, 0.9f) +
                             R"(, "position": [2, 0]}]}}]},
        {"name": "Aim", "mask": ["Hips/Spine0"], "states": [{"name": "Aim", "blendTree": {"type": "1D", "parameter": "ShootAngle",
          "children": [
            {"clip": )" + SkeletonClip(upper, -40, 1) +
                             R"(, "threshold": -45},
            {"clip": )" + SkeletonClip(upper, 0, 1) +
                             R"(, "threshold": 0},
            {"clip": )" + SkeletonClip(upper, 40, 1) +
                             R"(, "threshold": 45}]}}]}]})";
    auto controller = AnimatorController::Parse(json, "soldier.controller");
    std::vector<Animator*> animators;
    for (int i = 0; i < 8; ++i) {
        SceneObject* soldier = world.CreateObject("Soldier");
        for (const std::string& path : bones) {
            const size_t slash = path.rfind('/');
            // Hips has no slash and hangs from the soldier itself; any other bone's parent is the
            // path up to its last slash.
            Transform* parent = slash == std::string::npos ? soldier->GetTransform()
                                                           : soldier->GetTransform()->Find(path.substr(0, slash));
            // For Hips, `slash` is npos and adding 1 wraps to 0, so the whole name is kept.
            world.CreateObject(path.substr(slash + 1), parent);
        }
        Animator* a = soldier->AddComponent<Animator>();
        a->SetController(controller);
        // Each somewhere else in the run-strafe plane, aiming up or down.
        a->SetFloat("Speed", 0.5f * float(i));
        // About cycles through -1, 0 and 1 while Speed runs from 0 to 3.5, all within the span of
        // the clip positions. ShootAngle runs from -35 to 35 in tens and so misses every
        // threshold, falling between two aiming clips for each soldier.
        a->SetFloat("About", float(i % 3) - 1.0f);
        a->SetFloat("ShootAngle", float(i) * 10.0f - 35.0f);
        animators.push_back(a);
    }
    const float dt = 1.0f / 60.0f;
    world.Step(dt, dt);
    for (auto _ : state) world.Step(dt, dt);
    state.counters["bones"] = static_cast<double>(bones.size());
    // Cleared before the local world is destroyed, so the current world is not left pointing at a
    // dead object.
    World::SetCurrent(nullptr);
}
BENCHMARK(BM_AnimateCharacters8)->Unit(benchmark::kMicrosecond);
}  // namespace
