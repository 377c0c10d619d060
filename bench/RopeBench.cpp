// The simulated yarn: cost of one physics step of a 40-particle rope in the situations play
// puts it in, and of 20 ropes stepped by the world.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Rope.h"
#include "engine/time/FrameLoop.h"

namespace {

constexpr float kStep = 0.02f;

enum class Pose { Hanging, Draped, Carried };

// A 3 m rope of 40 particles from a post to a target. Hanging: 2 m apart, 1.5 m up. Draped:
// 1 m apart, 0.3 m up, most of it on the floor. Carried: the target runs laps of 3 m radius
// at 8 m/s, the avatar's full speed.
struct Scene {
  engine::GameObject* post;
  engine::GameObject* target;
  engine::Rope* rope;
  Pose pose;
  double time = 0.0;

  Scene(Pose p, float offset = 0.0f) : pose(p) {
    const float height = p == Pose::Draped ? 0.3f : 1.5f;
    post = engine::GameObject::Create("post");
    post->transform().SetPosition({offset, height, 0});
    target = engine::GameObject::Create("target");
    target->transform().SetPosition({offset + (p == Pose::Draped ? 1.0f : 2.0f), height, 0});
    rope = engine::GameObject::Create("rope")->AddComponent<engine::Rope>();
    rope->SetPins(&post->transform(), {0, 0, 0}, &target->transform());
  }
  void Move() {
    if (pose != Pose::Carried) return;
    time += kStep;
    const double w = 8.0 / 3.0;
    const glm::vec3 origin = post->transform().Position();
    target->transform().SetPosition(origin +
                                    glm::vec3(-1 + 3 * static_cast<float>(std::cos(w * time)), 0,
                                              3 * static_cast<float>(std::sin(w * time))));
  }
};

// Awake: the cost of the step itself (a rope at rest would fall asleep and cost nothing, which
// `asleep` measures).
void RopeStep(benchmark::State& state, Pose pose, bool asleep = false) {
  engine::World world;
  Scene scene(pose);
  scene.rope->canSleep = asleep;
  for (int i = 0; i < 500; ++i) {  // settled (or running) before timing
    scene.Move();
    scene.rope->Simulate(kStep);
  }
  double substeps = 0;
  for (auto _ : state) {
    scene.Move();
    scene.rope->Simulate(kStep);
    substeps += scene.rope->LastSubsteps();
    benchmark::DoNotOptimize(scene.rope->Positions().data());
  }
  state.counters["particles"] = static_cast<double>(scene.rope->ActiveCount());
  state.counters["substeps"] = substeps / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(RopeStep, Hanging, Pose::Hanging)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RopeStep, Draped, Pose::Draped)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RopeStep, Carried, Pose::Carried)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RopeStep, HangingAsleep, Pose::Hanging, true)->Unit(benchmark::kMicrosecond);

// 20 ropes through the world's physics step (RopeSystem walks the registry), one step a frame:
// a third hanging, a third draped, a third carried.
void TwentyRopesWorldStep(benchmark::State& state) {
  engine::World world;
  engine::FrameLoop loop{world};
  std::vector<Scene> scenes;
  scenes.reserve(20);
  for (int i = 0; i < 20; ++i) scenes.emplace_back(static_cast<Pose>(i % 3), 10.0f * i);
  auto frame = [&] {
    for (Scene& s : scenes) s.Move();
    loop.RunFrame(kStep);
  };
  for (int i = 0; i < 500; ++i) frame();
  for (auto _ : state) frame();
  state.SetItemsProcessed(state.iterations() * 20);  // ropes stepped
}
BENCHMARK(TwentyRopesWorldStep)->Unit(benchmark::kMicrosecond);

}  // namespace
