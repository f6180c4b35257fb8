// Animators in a running engine: 60 objects whose clips swap pictures and
// fade and scale every frame, with triggers set as the game sets them.
// Reports microseconds per frame and heap allocations per frame once every
// animator has loaded (the steady state must allocate nothing).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformTypes.h"
#include "support/AllocationCounter.h"
#include "support/SceneBench.h"

namespace sky {
namespace {

std::filesystem::path WriteAssets() {
  // Made once, removed when the program ends.
  static bench::DataFolder folder("anim");
  const std::filesystem::path dir = folder.files();
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "anim");
  // Picture names longer than the small-string buffer, so a swap that
  // copied into a fresh string would show as an allocation.
  std::ofstream(dir / "anim" / "Busy.json") << R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "states": [
      {"name": "Run", "loop": true, "length": 0.4,
       "frames": [{"time": 0, "picture": "characters/runner_frame_0"}, {"time": 0.1, "picture": "characters/runner_frame_1"},
                  {"time": 0.2, "picture": "characters/runner_frame_2"}, {"time": 0.3, "picture": "characters/runner_frame_3"}],
       "alpha": [{"time": 0, "value": 1}, {"time": 0.2, "value": 0.5}, {"time": 0.4, "value": 1}]},
      {"name": "Pop", "length": 0.3, "scale": [{"time": 0, "value": 0.5}, {"time": 0.3, "value": 1}],
       "frames": [{"time": 0, "picture": "characters/runner_frame_pop"}]}],
    "transitions": [{"from": "*", "to": "Pop", "when": [{"trigger": "Go"}]},
                    {"from": "Pop", "to": "Run", "when": [{"finished": true}]}]})";
  std::string objects;
  for (int i = 0; i < 60; ++i) {
    if (i) objects += ",";
    objects += R"({"name": "A)" + std::to_string(i) +
               R"(", "components": [{"type": "SpriteRenderer"}, {"type": "Animator", "controller": "Busy"}]})";
  }
  std::ofstream(dir / "scenes" / "Bench.json") << "{\"objects\": [" << objects << "]}";
  return dir;
}

void BM_AnimatorFrame(benchmark::State& state) {
  SetLogSink(LogSink::None);
  SetLogMemoryLimit(0);
  TypeRegistry registry;
  RegisterPlatformTypes(registry);
  Engine engine(registry, WriteAssets());
  engine.LoadSceneNow("Bench");
  std::vector<Animator*> animators;
  engine.FindObjectsOfType(animators);
  long frame = 0;
  auto step = [&] {
    // Every animator gets a trigger about once a second: state changes,
    // picture swaps and rest values handed back all happen in the loop.
    animators[frame % animators.size()]->SetTrigger("Go");
    engine.Frame(1.0f / 60);
    ++frame;
  };
  for (int i = 0; i < 120; ++i) step();
  long before = bench::allocations.load();
  for (auto _ : state) step();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
  state.counters["animators"] = static_cast<double>(animators.size());
}
BENCHMARK(BM_AnimatorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
