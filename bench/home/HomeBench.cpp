// What the player waits for on the home screen, in wall-clock time over the
// real store files in a data folder of the benchmark's own: the screen's
// start (the scene built, the store read, the gift prepared, the counters
// filled), the start sequence alone, and the presses that write the store.
// Heap allocations per operation are reported beside the times.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "game/GameTypes.h"
#include "home/GiftDate.h"
#include "home/HomeManger.h"
#include "home/charcterSelector.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/host/HeadlessRunner.h"
#include "platform/services/Clock.h"
#include "platform/services/Platform.h"
#include "support/AllocationCounter.h"
#include "support/SceneBench.h"

namespace sky {
namespace {

struct HomeScene {
  TypeRegistry registry;
  bench::DataFolder data{"home"};
  std::unique_ptr<HeadlessRunner> runner;

  HomeScene() {
    bench::QuietLog();
    SetDataFolder(data.files().string());
    // A player some weeks in: every key the home screen reads is stored.
    using namespace std::chrono;
    const LocalSeconds now = local_days{year{2026} / June / 15} + hours{12};
    SetLocalNow(now);
    SaveLoad::SetInt("firstStart", 1);
    SaveLoad::SetInt("Audio", 1);
    SaveLoad::SetInt("IsArabic", 0);
    SaveLoad::SetInt("Coins", 4321);
    SaveLoad::SetInt("Gems", 3);
    SaveLoad::SetInt("Level", 12);
    SaveLoad::SetInt("BestScore", 9876);
    SaveLoad::SetInt("Player", 3);
    SaveLoad::SetInt("Days", 4);
    SaveLoad::SetString("Chr", "rb2y456789");
    SaveLoad::SetString("LastGiftDate", WriteGiftDate(now - hours{20}));
    RegisterGameTypes(registry);
    runner = std::make_unique<HeadlessRunner>(registry, bench::RealScene("Home", data));
    runner->Start();
    runner->RunFrame();
  }
  ~HomeScene() { runner.reset(); }
  Engine& engine() { return runner->engine(); }
  HomeManger& home() { return *engine().Find("Manger")->GetComponent<HomeManger>(); }
};

void Report(benchmark::State& state, long allocations) {
  state.counters["allocs/op"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// The whole start: the scene file read and built, every component created,
// and the first frame (the home manager's start) run.
void BM_HomeScreenOpens(benchmark::State& state) {
  HomeScene scene;
  long allocs = 0;
  for (auto _ : state) {
    SaveLoad::SetString("LastGiftDate", WriteGiftDate(LocalNow() - std::chrono::hours{20}));
    const long before = bench::allocations.load();
    const auto t0 = std::chrono::steady_clock::now();
    scene.engine().LoadSceneNow("Home");
    scene.runner->RunFrame();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    allocs += bench::allocations.load() - before;
  }
  Report(state, allocs);
}
BENCHMARK(BM_HomeScreenOpens)->UseManualTime()->Unit(benchmark::kMillisecond);

// The manager's start sequence alone (store reads, the gift, the counters,
// sound and language), on a scene already built.
void BM_HomeStartSequence(benchmark::State& state) {
  HomeScene scene;
  HomeManger& home = scene.home();
  long allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SaveLoad::SetString("LastGiftDate", WriteGiftDate(LocalNow() - std::chrono::hours{20}));
    home.CancelInvoke();
    state.ResumeTiming();
    const long before = bench::allocations.load();
    home.OnSceneStart();
    allocs += bench::allocations.load() - before;
  }
  Report(state, allocs);
}
BENCHMARK(BM_HomeStartSequence)->Unit(benchmark::kMillisecond);

// Presses that write the store: the sound button, claiming the gift, buying
// a character, choosing an owned one.
void BM_PressMute(benchmark::State& state) {
  HomeScene scene;
  HomeManger& home = scene.home();
  long allocs = 0;
  for (auto _ : state) {
    const long before = bench::allocations.load();
    home.Mute();
    allocs += bench::allocations.load() - before;
  }
  Report(state, allocs);
}
BENCHMARK(BM_PressMute)->Unit(benchmark::kMillisecond);

void BM_PressClaimGift(benchmark::State& state) {
  HomeScene scene;
  HomeManger& home = scene.home();
  long allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SaveLoad::SetInt("Days", 4);
    state.ResumeTiming();
    const long before = bench::allocations.load();
    home.GetGift();
    allocs += bench::allocations.load() - before;
  }
  Report(state, allocs);
}
BENCHMARK(BM_PressClaimGift)->Unit(benchmark::kMillisecond);

void BM_PressBuyCharacter(benchmark::State& state) {
  HomeScene scene;
  scene.engine().Find("Canvas/CharacterPanel");
  GameObject* panel = nullptr;
  for (const auto& o : scene.engine().objects())
    if (o->Path() == "Canvas/CharacterPanel") panel = o.get();
  panel->SetActive(true);
  scene.runner->RunFrame();
  auto& selector = *panel->GetComponent<charcterSelector>();
  long allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    selector.Unlocked = "r123456789";
    selector.SelectedCharacter = 5;
    SaveLoad::SetInt("Coins", 100000);
    state.ResumeTiming();
    const long before = bench::allocations.load();
    selector.GetCharacter();
    allocs += bench::allocations.load() - before;
  }
  Report(state, allocs);
}
BENCHMARK(BM_PressBuyCharacter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
