// What the player sees of a scene change, in wall-clock time over the real
// scene files with a data folder of the benchmark's own: the frame at whose
// end the next scene is read, built and created, plus that scene's first
// frame (its components' start and its first drawing at 1920 x 1080). The
// goal is that no such frame lasts over 100 ms. Drawing uses the software
// renderer, slower than the window build's hardware one. Heap allocations
// per change are reported beside the times.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "game/GameTypes.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/host/HeadlessRunner.h"
#include "platform/host/OffscreenRenderer.h"
#include "support/AllocationCounter.h"
#include "support/SceneBench.h"

namespace sky {
namespace {

struct Flow {
  TypeRegistry registry;
  bench::DataFolder data{"shell"};
  std::unique_ptr<HeadlessRunner> runner;
  std::unique_ptr<OffscreenRenderer> renderer;

  explicit Flow(const std::string& first) {
    bench::QuietLog();
    RegisterGameTypes(registry);
    runner = std::make_unique<HeadlessRunner>(registry, bench::RealScene(first, data));
    renderer = std::make_unique<OffscreenRenderer>(1920, 1080, std::string(SKYSWING_SOURCE_DIR) + "/assets");
    runner->engine().SetRenderer(renderer.get());
    // A later launch: the consent question was answered.
    SaveLoad::SetBool("AdAsked", true);
    SaveLoad::SetInt("firstStart", 1);
    runner->Start();
    runner->RunFrames(3);
  }
  ~Flow() {
    runner.reset();
    renderer.reset();
  }
};

// From the scene in `from` to the scene in `to`, again and again.
void BM_SceneChange(benchmark::State& state, const char* from, const char* to) {
  Flow flow(from);
  Engine& engine = flow.runner->engine();
  long allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine.LoadSceneNow(from);
    flow.runner->RunFrames(2);
    state.ResumeTiming();
    const long before = bench::allocations.load();
    const auto t0 = std::chrono::steady_clock::now();
    engine.LoadScene(to);
    flow.runner->RunFrame();  // the load happens at the end of this frame
    flow.runner->RunFrame();  // the new scene's first frame
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    allocs += bench::allocations.load() - before;
    if (engine.activeSceneName() != to) state.SkipWithError("the scene did not change");
  }
  state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(BM_SceneChange, SplashToStory, "Splash", "Story")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneChange, StoryToLoading, "Story", "Loading")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneChange, LoadingToHome, "Loading", "Home")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneChange, HomeToGameplay, "Home", "Gameplay")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneChange, HomeToTranning, "Home", "Tranning")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneChange, TranningReload, "Tranning", "Tranning")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneChange, GameplayReload, "Gameplay", "Gameplay")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
