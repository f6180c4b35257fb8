// One headless frame of a scene with 30 bodies and 60 components, physics
// step included. Reports microseconds per frame and heap allocations per
// frame once the scene has settled. BM_DelayedCallsFrame: the same scene
// with every spinner keeping a delayed call (Invoke) going, so calls fall
// due every frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformTypes.h"
#include "platform/physics/Body.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"
#include "support/AllocationCounter.h"
#include "support/SceneBench.h"

namespace sky {
namespace {

// A component with per-frame and per-step work, as game components have.
// With `push` set it nudges its parent's body every step, so no body sleeps.
class Spinner : public Component {
 public:
  float speed = 90;
  bool push = false;
  void OnSceneStart() override { body_ = transform().parent()->gameObject().GetComponent<Body>(); }
  void OnFrame() override { transform().SetLocalRotation(transform().localRotation() + speed * engine().time().deltaTime()); }
  // Calls itself again a little later, for ever (BM_DelayedCallsFrame).
  void Again() { Invoke("Again", 0.03f + 0.01f * static_cast<float>(ticks_ % 4)); }
  void OnPhysicsStep() override {
    if (push && body_) body_->AddForce({(ticks_ / 50) % 2 ? 2.0f : -2.0f, 0});
    ticks_++;
  }

 private:
  Body* body_ = nullptr;
  long ticks_ = 0;
};

std::filesystem::path WriteScene(bool awake) {
  // Made once, removed when the program ends.
  static bench::DataFolder folder("frame");
  const std::filesystem::path dir = folder.files();
  std::filesystem::create_directories(dir / "scenes");
  std::string objects = R"({"name": "Ground", "position": [0, -6], "components": [{"type": "BoxShape", "size": [80, 1]}]})";
  // 30 dynamic bodies, each with a body, a shape and a spinner on a child: 90
  // components; half the spinners are disabled, leaving 60 that run.
  for (int i = 0; i < 30; ++i) {
    objects += ",{\"name\": \"Box" + std::to_string(i) + "\", \"position\": [" + std::to_string(-15 + i) + ", " +
               std::to_string(i % 5) + "], \"components\": [{\"type\": \"Body\", \"bodyType\": 2}, "
               "{\"type\": \"BoxShape\", \"size\": [0.8, 0.8]}], \"children\": [{\"name\": \"Deco\", "
               "\"components\": [{\"type\": \"Spinner\", \"push\": " + (awake ? "true" : "false") +
               ", \"enabled\": " + (i % 2 && !awake ? "false" : "true") + "}]}]}";
  }
  std::ofstream(dir / "scenes" / "Bench.json") << "{\"objects\": [" << objects << "]}";
  return dir;
}

// state.range(0): 0 lets the boxes land and rest; 1 keeps every body awake
// and moving, each nudged by its spinner every step.
void BM_HeadlessFrame(benchmark::State& state) {
  bool awake = state.range(0) == 1;
  SetLogSink(LogSink::None);
  SetLogMemoryLimit(0);
  TypeRegistry registry;
  RegisterPlatformTypes(registry);
  registry.Add<Spinner>("Spinner").Field("speed", &Spinner::speed).Field("push", &Spinner::push);
  Engine engine(registry, WriteScene(awake));
  engine.LoadSceneNow("Bench");
  for (int i = 0; i < 300; ++i) engine.Frame(0.02f);  // let the boxes land and the pools fill
  long before = bench::allocations.load();
  for (auto _ : state) engine.Frame(0.02f);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
  state.counters["objects"] = static_cast<double>(engine.objects().size());
}
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DelayedCallsFrame(benchmark::State& state) {
  SetLogSink(LogSink::None);
  SetLogMemoryLimit(0);
  TypeRegistry registry;
  RegisterPlatformTypes(registry);
  registry.Add<Spinner>("Spinner").Field("speed", &Spinner::speed).Field("push", &Spinner::push).Op("Again", &Spinner::Again);
  Engine engine(registry, WriteScene(true));
  engine.LoadSceneNow("Bench");
  engine.Frame(0.02f);
  std::vector<Spinner*> spinners;
  engine.FindObjectsOfType(spinners);
  for (Spinner* s : spinners) s->Again();
  for (int i = 0; i < 300; ++i) engine.Frame(0.02f);
  long before = bench::allocations.load();
  for (auto _ : state) engine.Frame(0.02f);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
  state.counters["calls"] = static_cast<double>(engine.scheduler().pendingCalls());
}
BENCHMARK(BM_DelayedCallsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
