// Frame cost of a busy factory floor, headless: a 40 x 30 level with 20 machines and pillars,
// 500 trigger pads, an avatar running laps through them, and N walkers (navigation agents)
// each sent to a random point again whenever it arrives.
//   BM_FactoryFloorFrame/N                 walkers are agents only (customers)
//   BM_FactoryFloorFrameWalkersWithBodies/N every walker also carries a kinematic body and a
//                                          collider, so it sets pads off as it crosses them
//                                          (workers)
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/FrameLoop.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHalfX = 20.0f;
constexpr float kHalfZ = 15.0f;

struct PadCounter : Component {
  static inline std::int64_t calls = 0;
  void OnTriggerEnter(Collider&) override { ++calls; }
  void OnTriggerStay(Collider&) override { ++calls; }
  void OnTriggerExit(Collider&) override { ++calls; }
};

struct Wanderer : Component {
  RandomGenerator* random = nullptr;
  NavMeshAgent* agent = nullptr;
  void Start() override { agent = gameObject().GetComponent<NavMeshAgent>(); }
  void Update() override {
    if (agent->HasPath() || agent->PathPending()) return;
    agent->SetDestination({random->Range(-kHalfX, kHalfX), 0.0f, random->Range(-kHalfZ, kHalfZ)});
  }
};

// Runs laps of a 9-unit circle at 5 units per second, as the joystick would drive it.
struct Laps : Component {
  Rigidbody* body = nullptr;
  void Start() override { body = gameObject().GetComponent<Rigidbody>(); }
  void FixedUpdate() override {
    const glm::vec3 p = transform().Position();
    body->SetVelocity(glm::normalize(glm::vec3(-p.z, 0.0f, p.x)) * 5.0f);
  }
};

std::unique_ptr<World> BuildFloor(int walkers, bool walkerBodies, RandomGenerator& rng) {
  auto world = std::make_unique<World>();

  // 20 obstacles: 15 machines in three rows, 5 pillars.
  for (int i = 0; i < 15; ++i) {
    GameObject* machine = GameObject::Create("machine");
    machine->transform().SetPosition({-14.0f + 7.0f * (i % 5), 0.0f, -8.0f + 8.0f * (i / 5)});
    machine->transform().SetEulerAngles({0.0f, 15.0f * (i % 3), 0.0f});
    machine->AddComponent<BoxCollider>()->size = {2.5f, 1.5f, 1.5f};
  }
  for (int i = 0; i < 5; ++i) {
    GameObject* pillar = GameObject::Create("pillar");
    pillar->transform().SetPosition({-12.0f + 6.0f * i, 0.0f, 12.0f});
    pillar->AddComponent<CircleCollider>()->radius = 0.6f;
  }
  NavMeshGeometry geometry;
  geometry.AddFloor({-kHalfX, -kHalfZ}, {kHalfX, kHalfZ});
  NavigationSystem::AddSceneObstacles(geometry);
  world->GetSystem<NavigationSystem>().Bake(geometry);

  // 500 pads on a 25 x 20 grid.
  for (int i = 0; i < 500; ++i) {
    GameObject* pad = GameObject::Create("pad");
    pad->SetTag("UnlockBox");
    pad->transform().SetPosition({-19.2f + 1.6f * (i % 25), 0.0f, -14.25f + 1.5f * (i / 25)});
    auto* box = pad->AddComponent<BoxCollider>();
    box->size = {0.6f, 0.2f, 0.6f};
    box->isTrigger = true;
    pad->AddComponent<PadCounter>();
  }

  GameObject* avatar = GameObject::Create("avatar");
  avatar->SetTag("Player");
  avatar->transform().SetPosition({9.0f, 0.0f, 0.0f});
  avatar->AddComponent<Rigidbody>();
  avatar->AddComponent<CircleCollider>()->radius = 0.4f;
  avatar->AddComponent<Laps>();

  for (int i = 0; i < walkers; ++i) {
    LifecycleBatch batch;
    GameObject* w = GameObject::Create("walker");
    w->SetTag("Worker");
    w->transform().SetPosition({rng.Range(-kHalfX, kHalfX), 0.0f, rng.Range(-kHalfZ, kHalfZ)});
    if (walkerBodies) {
      w->AddComponent<Rigidbody>()->isKinematic = true;
      w->AddComponent<CircleCollider>()->radius = 0.35f;
    }
    w->AddComponent<NavMeshAgent>();
    w->AddComponent<Wanderer>()->random = &rng;
  }
  // Let everyone spread out and get walking.
  FrameLoop(*world).RunFrames(300, kFrame);
  return world;
}

void RunFloor(benchmark::State& state, bool walkerBodies) {
  Log::Get().set_level(spdlog::level::off);
  RandomGenerator rng(42);
  auto world = BuildFloor(static_cast<int>(state.range(0)), walkerBodies, rng);
  FrameLoop loop(*world);
  PadCounter::calls = 0;
  for (auto _ : state) loop.RunFrame(kFrame);
  state.counters["pad_calls_per_frame"] =
      static_cast<double>(PadCounter::calls) / static_cast<double>(state.iterations());
}

void BM_FactoryFloorFrame(benchmark::State& state) {
  RunFloor(state, false);
}
BENCHMARK(BM_FactoryFloorFrame)->Arg(0)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

void BM_FactoryFloorFrameWalkersWithBodies(benchmark::State& state) {
  RunFloor(state, true);
}
BENCHMARK(BM_FactoryFloorFrameWalkersWithBodies)
    ->Arg(50)
    ->Arg(200)
    ->Arg(800)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
