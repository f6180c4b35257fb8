// One headless frame of a scene with 30 bodies and 60 components, physics
// step included. Reports microseconds per frame and heap allocations per
// frame once the scene has settled.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformTypes.h"
#include "support/AllocationCounter.h"

namespace sky {
namespace {

// A component with per-frame and per-step work, as game components have.
class Spinner : public Component {
 public:
  float speed = 90;
  void OnFrame() override { transform().SetLocalRotation(transform().localRotation() + speed * engine().time().deltaTime()); }
  void OnPhysicsStep() override { ticks_++; }

 private:
  long ticks_ = 0;
};

std::filesystem::path WriteScene() {
  auto dir = std::filesystem::temp_directory_path() / "skyswing-bench-frame";
  std::filesystem::create_directories(dir / "scenes");
  std::string objects = R"({"name": "Ground", "position": [0, -6], "components": [{"type": "BoxShape", "size": [80, 1]}]})";
  // 30 dynamic bodies, each with a body, a shape and a spinner on a child: 90
  // components; half the spinners are disabled, leaving 60 that run.
  for (int i = 0; i < 30; ++i) {
    objects += ",{\"name\": \"Box" + std::to_string(i) + "\", \"position\": [" + std::to_string(-15 + i) + ", " +
               std::to_string(i % 5) + "], \"components\": [{\"type\": \"Body\", \"bodyType\": 2}, "
               "{\"type\": \"BoxShape\", \"size\": [0.8, 0.8]}], \"children\": [{\"name\": \"Deco\", "
               "\"components\": [{\"type\": \"Spinner\", \"enabled\": " + (i % 2 ? "false" : "true") + "}]}]}";
  }
  std::ofstream(dir / "scenes" / "Bench.json") << "{\"objects\": [" << objects << "]}";
  return dir;
}

void BM_HeadlessFrame(benchmark::State& state) {
  SetLogSink(LogSink::None);
  SetLogMemoryLimit(0);
  TypeRegistry registry;
  RegisterPlatformTypes(registry);
  registry.Add<Spinner>("Spinner").Field("speed", &Spinner::speed);
  Engine engine(registry, WriteScene());
  engine.LoadSceneNow("Bench");
  for (int i = 0; i < 300; ++i) engine.Frame(0.02f);  // let the boxes land and the pools fill
  long before = bench::allocations.load();
  for (auto _ : state) engine.Frame(0.02f);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
  state.counters["objects"] = static_cast<double>(engine.objects().size());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
