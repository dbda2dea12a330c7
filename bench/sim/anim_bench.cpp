// Animation: one frame of 50 animators, each posing 10 child transforms (rotation and height
// curves on every bone) while walking, with a blend into a run state running on half of them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_service.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {
std::string Clip(float swing) {
    std::string curves;
    for (int b = 0; b < 10; ++b) {
        const std::string path = "Bone" + std::to_string(b);
        if (!curves.empty()) curves += ",";
        curves += R"({"path": ")" + path + R"(", "property": "localRotation.x", "keys": [[0, 0], [0.5, )" +
                  std::to_string(swing) + R"(], [1, 0]]},)";
        curves += R"({"path": ")" + path +
                  R"(", "property": "localPosition.y", "keys": [[0, 1], [0.25, 1.1], [0.5, 1], [0.75, 1.1], [1, 1]]})";
    }
    return R"({"loop": true, "length": 1, "curves": [)" + curves + "]}";
}

void BM_Animators50(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    World::SetCurrent(&world);
    world.AddService(std::make_unique<AnimationService>());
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
        for (int b = 0; b < 10; ++b) world.CreateObject("Bone" + std::to_string(b), figure->GetTransform());
        Animator* a = figure->AddComponent<Animator>();
        a->SetController(controller);
        if (i % 2) a->SetFloat("Speed", 2);  // these blend Walk -> Run for the whole run
        animators.push_back(a);
    }
    const float dt = 1.0f / 60.0f;
    world.Step(dt, dt);
    for (auto _ : state) world.Step(dt, dt);
    state.counters["blending"] = animators[1]->IsInTransition();
    World::SetCurrent(nullptr);
}
BENCHMARK(BM_Animators50)->Unit(benchmark::kMicrosecond);
}  // namespace
