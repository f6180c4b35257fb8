// The run scene "Gameplay" headless: a frame with about twenty towers, the
// display and the challenge rows, and the frame of the costliest link (the
// link check, the score, challenge credits with their store writes and a
// level-up). Both in a data folder of their own.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/GameTypes.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/host/HeadlessRunner.h"
#include "platform/physics/Body.h"
#include "platform/services/Platform.h"
#include "play/ThePlayer.h"
#include "play/TowerScript.h"
#include "run/Manger.h"
#include "support/AllocationCounter.h"
#include "support/SceneBench.h"

namespace sky {
namespace {

struct GameplayScene {
  bench::DataFolder data{"run"};
  TypeRegistry registry;
  std::unique_ptr<HeadlessRunner> runner;

  GameplayScene() {
    bench::QuietLog();
    RegisterGameTypes(registry);
    runner = std::make_unique<HeadlessRunner>(registry, bench::RealScene("Gameplay", data));
    SetDataFolder(data.files().string());
  }
  ~GameplayScene() { runner.reset(); }
  Engine& engine() { return runner->engine(); }
  ThePlayer& player() { return *engine().FindWithTag("Player")->GetComponent<ThePlayer>(); }
  int Towers() {
    std::vector<TowerScript*> all;
    engine().FindObjectsOfType(all);
    return static_cast<int>(all.size());
  }
};

// The character carried high over the field for up to `frames` frames, or
// until `towers` stand, then left hanging for four seconds; the frames after
// that are measured.
void MeasureHangingFrame(benchmark::State& state, int frames, long towers) {
  GameplayScene s;
  s.runner->Start();
  s.runner->RunFrame();
  ThePlayer& p = s.player();
  float x = 0;
  for (int i = 0; i < frames && s.Towers() < towers; ++i) {
    x += 0.24f;
    p.transform().SetPosition({x, 3.5f, 0});
    p.Body->SetVelocity({0, 0});
    s.runner->RunFrame();
  }
  for (int i = 0; i < 200; ++i) s.runner->RunFrame();
  long before = bench::allocations.load();
  for (auto _ : state) s.runner->RunFrame();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
  state.counters["towers"] = s.Towers();
}

// Twelve seconds of carrying: about twenty towers stand, the step has reached 10.
void BM_GameplayFrame(benchmark::State& state) {
  MeasureHangingFrame(state, 50 * 12, std::numeric_limits<long>::max());
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

// The same frame with 10, 20 and 40 towers standing, so that any cost that
// grows with the towers shows.
void BM_GameplayFrameByTowers(benchmark::State& state) { MeasureHangingFrame(state, 50 * 60, state.range(0)); }
BENCHMARK(BM_GameplayFrameByTowers)->Unit(benchmark::kMicrosecond)->ArgName("towers")->Arg(10)->Arg(20)->Arg(40);

// Level 9 with two challenges done and the edge challenge one short: a shot
// that lands near the edge of Tower3 credits it, completes the level, pays,
// raises the level and refreshes the rows. Timed: the frame of the touch,
// in wall-clock time (the player waits for it, store writes included).
void BM_WorstLinkFrame(benchmark::State& state) {
  GameplayScene s;
  int levelUps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SaveLoad::DeleteAll();
    SaveLoad::SetInt(keys::Level, 9);
    SaveLoad::SetInt("ChalengDone2", 1);
    SaveLoad::SetInt("ChalengDone5", 1);
    SaveLoad::SetString(keys::ChalengeComplited, "TT3");
    SaveLoad::SetInt(keys::LinkToEdge, 5);
    s.engine().input().FingerCancel(0);
    s.engine().LoadSceneNow("Gameplay");
    s.runner->RunFrame();
    s.runner->RunFrame();
    // Under Tower3's ledge (centre 11, bottom -0.2): the 45 degree shot meets it 1.3 right of its centre.
    ThePlayer& p = s.player();
    p.transform().SetPosition({9.3f, -3.2f, 0});
    p.Body->SetVelocity({0, 0});
    s.runner->RunFrame();
    s.engine().input().FingerDown(0, {960, 540});
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    s.runner->RunFrame();
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    state.PauseTiming();
    if (s.engine().Find("Manger")->GetComponent<Manger>()->levelledUp()) ++levelUps;
    s.engine().input().FingerUp(0, {960, 540});
    s.runner->RunFrame();
    state.ResumeTiming();
  }
  state.counters["levelups"] = benchmark::Counter(levelUps, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WorstLinkFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
