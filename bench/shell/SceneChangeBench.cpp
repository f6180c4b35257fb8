// What the player sees of a scene change, in wall-clock time over the real
// scene files with a data folder of the benchmark's own: the frame at whose
// end the next scene is read, built and created, the new scene's first
// frame (its components' start and its first drawing at 1920 x 1080), and
// the three frames after it. The goal is that no such frame lasts over
// 100 ms, so each iteration's time is its longest frame; "worst_ms" is the
// longest of all. Drawing uses the software renderer, slower than the
// window build's hardware one.
//
// Every iteration is a fresh launch, as a player's session is: a new
// renderer with nothing rasterised, opened at "Splash", then the scene the
// change starts from. "workers:0" makes every picture on the main loop
// when it is first drawn (a build without threads; how it was before
// pictures were made ahead); "workers:4" lets the splash's PrepareScenes
// make them ahead, for at most the 2 s the splash lasts before the first
// change (later changes come after the 16 s story or a stay at home or in a
// run, long enough for all; "Gameplay" and "Tranning" are reached through
// "Home", whose PrepareScenes asks for them).
// Heap allocations per change are reported beside the times.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/host/HeadlessRunner.h"
#include "platform/host/OffscreenRenderer.h"
#include "support/AllocationCounter.h"
#include "support/SceneBench.h"

namespace sky {
namespace {

// The renderer, timed: how much of a frame is drawing.
class TimedRenderer : public FrameRenderer {
 public:
  explicit TimedRenderer(FrameRenderer& inner) : inner_(inner) {}
  void DrawFrame(Engine& engine) override {
    const auto t0 = std::chrono::steady_clock::now();
    inner_.DrawFrame(engine);
    lastMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  bool SaveScreenshot(const std::string& path) override { return inner_.SaveScreenshot(path); }
  void PrepareScenes(std::span<const std::string> scenes) override { inner_.PrepareScenes(scenes); }
  double lastMs = 0;

 private:
  FrameRenderer& inner_;
};

struct Flow {
  TypeRegistry registry;
  bench::DataFolder data{"shell"};
  std::unique_ptr<HeadlessRunner> runner;
  std::unique_ptr<OffscreenRenderer> renderer;
  std::unique_ptr<TimedRenderer> timed;

  Flow(int workers, std::uint64_t seed) {
    bench::QuietLog();
    RegisterGameTypes(registry);
    RunOptions options = bench::RealScene("Splash", data);
    options.seed = seed;
    runner = std::make_unique<HeadlessRunner>(registry, options);
    renderer = std::make_unique<OffscreenRenderer>(1920, 1080, std::string(SKYSWING_SOURCE_DIR) + "/assets",
                                                   RendererKind::Software, workers);
    timed = std::make_unique<TimedRenderer>(*renderer);
    runner->engine().SetRenderer(timed.get());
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

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// From the scene in `from` to the scene in `to`, each time in a fresh launch.
void BM_SceneChange(benchmark::State& state, const char* from, const char* to) {
  const int workers = static_cast<int>(state.range(0));
  long allocs = 0;
  double worst = 0, load = 0, loadDraw = 0, first = 0, firstDraw = 0, extra = 0;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    auto flow = std::make_unique<Flow>(workers, seed++);
    Engine& engine = flow->runner->engine();
    // The player's way to `from`, with the time each scene gives the
    // workers: the splash plays 2 s; the story 16 s; a player spends at
    // least a few seconds at home or in a run before leaving it.
    RenderDevice& device = flow->renderer->device();
    const std::string start = from;
    device.WaitPrepared(start == "Splash" ? 2.0 : 18.0);
    std::vector<std::string> way;
    if (start == "Gameplay" || start == "Tranning") way.push_back("Home");
    if (start != "Splash") way.push_back(start);
    for (const std::string& scene : way) {
      engine.LoadSceneNow(scene);
      flow->runner->RunFrames(2);
      device.WaitPrepared(18.0);
    }
    state.ResumeTiming();
    const long before = bench::allocations.load();
    double longest = 0, firstMs = 0;
    std::vector<double> after;
    auto t = std::chrono::steady_clock::now();
    engine.LoadScene(to);
    for (int frame = 0; frame < 5; ++frame) {
      // Frame 0 loads the scene at its end; frame 1 is the new scene's first.
      flow->runner->RunFrame();
      const auto now = std::chrono::steady_clock::now();
      const double ms = Ms(t, now);
      if (frame == 0) {
        load += ms;
        loadDraw += flow->timed->lastMs;
      }
      if (frame >= 2) after.push_back(ms);
      if (frame == 1) {
        firstMs = ms;
        first += ms;
        firstDraw += flow->timed->lastMs;
      }
      longest = std::max(longest, ms);
      t = now;
    }
    allocs += bench::allocations.load() - before;
    std::sort(after.begin(), after.end());
    extra += firstMs - after[after.size() / 2];
    state.SetIterationTime(longest / 1000.0);
    worst = std::max(worst, longest);
    if (engine.activeSceneName() != to) state.SkipWithError("the scene did not change");
    state.PauseTiming();
    flow.reset();
    state.ResumeTiming();
  }
  state.counters["worst_ms"] = worst;
  state.counters["load_ms"] = benchmark::Counter(load, benchmark::Counter::kAvgIterations);
  state.counters["load_draw_ms"] = benchmark::Counter(loadDraw, benchmark::Counter::kAvgIterations);
  state.counters["first_ms"] = benchmark::Counter(first, benchmark::Counter::kAvgIterations);
  // What the change adds to the new scene's first frame over its next ones
  // (the drawing of an ordinary frame is the renderer's own matter).
  state.counters["first_extra_ms"] = benchmark::Counter(extra, benchmark::Counter::kAvgIterations);
  state.counters["first_draw_ms"] = benchmark::Counter(firstDraw, benchmark::Counter::kAvgIterations);
  state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

void Changes(benchmark::internal::Benchmark* b) {
  b->ArgName("workers")->Arg(0)->Arg(4)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_SceneChange, SplashToStory, "Splash", "Story")->Apply(Changes);
BENCHMARK_CAPTURE(BM_SceneChange, StoryToLoading, "Story", "Loading")->Apply(Changes);
BENCHMARK_CAPTURE(BM_SceneChange, LoadingToHome, "Loading", "Home")->Apply(Changes);
BENCHMARK_CAPTURE(BM_SceneChange, HomeToGameplay, "Home", "Gameplay")->Apply(Changes);
BENCHMARK_CAPTURE(BM_SceneChange, HomeToTranning, "Home", "Tranning")->Apply(Changes);
BENCHMARK_CAPTURE(BM_SceneChange, TranningReload, "Tranning", "Tranning")->Apply(Changes);
BENCHMARK_CAPTURE(BM_SceneChange, GameplayReload, "Gameplay", "Gameplay")->Apply(Changes);
BENCHMARK_CAPTURE(BM_SceneChange, GameplayToHome, "Gameplay", "Home")->Apply(Changes);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
