// One physics step (world step and notifications) of a scene with 30 bodies,
// with trigger zones on a camera that scrolls every step, as in a run; and
// one ray cast through the run scene. Reports microseconds per step and heap
// allocations per step once the scene has settled.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformTypes.h"
#include "platform/physics/Body.h"
#include "platform/time/Time.h"
#include "support/AllocationCounter.h"

namespace sky {
namespace {

// A box shape, on a body of its own when `type` is given.
GameObject& Box(Engine& engine, const std::string& name, Vec2 at, Vec2 size, std::optional<BodyType> type,
                bool trigger = false, GameObject* parent = nullptr) {
  GameObject& o = engine.CreateObject(name);
  if (parent) o.transform().SetParent(&parent->transform(), false);
  o.transform().SetLocalPosition(Vec3(at));
  if (type) o.AddComponent<Body>().bodyType = *type;
  BoxShape& shape = o.AddComponent<BoxShape>();
  shape.size = size;
  shape.isTrigger = trigger;
  return o;
}

// 30 bodies either way: the ground, a kinematic lift, the camera's body
// carrying three zones, and
//   pile: 20 dynamic boxes in piles and 7 static towers (the solver's worst case);
//   run:  one dynamic character pushed about by forces and 26 static towers.
struct Scene {
  TypeRegistry registry;
  Engine engine{(RegisterPlatformTypes(registry), registry), "."};
  GameObject* camera = nullptr;
  Body* player = nullptr;
  int step = 0;

  // `runTowers`: in a run, how many towers, each with a zone over its top
  // as the jump-over zones have (0: the 26 plain towers of the first run).
  explicit Scene(bool pile, int runTowers = 0) {
    Box(engine, "Ground", {0, -5}, {120, 1}, BodyType::Static);
    int towers = pile ? 7 : runTowers > 0 ? runTowers : 26;
    if (pile) {
      for (int i = 0; i < 20; ++i)
        Box(engine, "Crate" + std::to_string(i), {-10.0f + (i % 5) * 1.1f, -4.0f + (i / 5) * 1.05f}, {1, 1},
            BodyType::Dynamic);
    } else {
      player = Box(engine, "Player", {0, 2}, {0.8f, 0.8f}, BodyType::Dynamic).GetComponent<Body>();
    }
    for (int i = 0; i < towers; ++i) {
      GameObject& tower = Box(engine, "Tower" + std::to_string(i), {2.0f + i * 3, -2}, {1, 5}, BodyType::Static);
      if (runTowers > 0) Box(engine, "Over" + std::to_string(i), {0, 6}, {0.5f, 8}, std::nullopt, true, &tower);
    }
    Box(engine, "Lift", {-14, -3}, {2, 0.3f}, BodyType::Kinematic).GetComponent<Body>()->SetVelocity({0, 0.1f});
    camera = &engine.CreateObject("Camera");
    camera->AddComponent<Body>().bodyType = BodyType::Static;
    Box(engine, "Spawn", {9, 0}, {1, 12}, std::nullopt, true, camera);
    Box(engine, "Shelf", {-9, 0}, {1, 12}, std::nullopt, true, camera);
    Box(engine, "OutOfScreen", {0, -7}, {20, 1}, std::nullopt, true, camera);
  }

  void Step() {
    int s = step++ % 400;
    camera->transform().SetPosition({s * 0.05f, 0, -10});
    // The character swings up and over the towers and back.
    if (player) player->AddForce({s < 200 ? 4.0f : -4.0f, s % 100 < 50 ? 14.0f : 0.0f});
    engine.physics().Step(Time::kPhysicsStep);
    engine.physics().DispatchNotifications();
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  SetLogSink(LogSink::None);
  Scene scene(state.range(0) == 1);
  for (int i = 0; i < 500; ++i) scene.Step();  // the piles settle, every pool has filled
  long before = bench::allocations.load();
  for (auto _ : state) scene.Step();
  state.SetLabel(state.range(0) == 1 ? "pile" : "run");
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A run's step as the field grows: still towers and their zones should cost
// next to nothing, so the time stays flat in the number of towers.
void BM_RunStepByTowers(benchmark::State& state) {
  SetLogSink(LogSink::None);
  Scene scene(false, static_cast<int>(state.range(0)));
  for (int i = 0; i < 500; ++i) scene.Step();
  long before = bench::allocations.load();
  for (auto _ : state) scene.Step();
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
}
BENCHMARK(BM_RunStepByTowers)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_RayCastAll(benchmark::State& state) {
  SetLogSink(LogSink::None);
  Scene scene(false);
  for (int i = 0; i < 100; ++i) scene.Step();
  std::vector<RayHit> hits;
  hits.reserve(64);
  long before = bench::allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(scene.engine.physics().RayCastAll({-12, -1}, {1, 0}, 40, hits));
  state.counters["hits"] = static_cast<double>(hits.size());
  state.counters["allocs/cast"] =
      benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
}
BENCHMARK(BM_RayCastAll)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
