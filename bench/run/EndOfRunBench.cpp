// The end of a run headless over the real Gameplay scene: frames of the
// continue offer, of the end panel and of a showing house ad (drawn), which
// must not allocate once steady; and the frame in which the run ends (the
// store writes of EndGame, a new best with its analytics line, an
// interstitial shown), timed in wall-clock time: the player waits for it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "game/GameTypes.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/host/HeadlessRunner.h"
#include "platform/host/OffscreenRenderer.h"
#include "platform/services/HouseAds.h"
#include "platform/services/Platform.h"
#include "play/ThePlayer.h"
#include "run/Manger.h"
#include "support/AllocationCounter.h"
#include "support/SceneBench.h"

namespace sky {
namespace {

struct EndOfRunScene {
  bench::DataFolder data{"end"};
  TypeRegistry registry;
  std::unique_ptr<HeadlessRunner> runner;

  explicit EndOfRunScene(int width = 1920, int height = 1080) {
    bench::QuietLog();
    RegisterGameTypes(registry);
    RunOptions o = bench::RealScene("Gameplay", data, width, height);
    // Ads load at once and stay up until closed: the frames measured show them.
    o.ads = {.fill = true, .loadDelay = 0.05f, .autoClose = 1e9f};
    runner = std::make_unique<HeadlessRunner>(registry, std::move(o));
    SetDataFolder(data.files().string());
    runner->Start();
  }
  ~EndOfRunScene() { runner.reset(); }
  Engine& engine() { return runner->engine(); }
  Manger& manger() { return *engine().Find("Manger")->GetComponent<Manger>(); }
  HouseAds& ads() { return static_cast<HouseAds&>(engine().ads()); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runner->RunFrame();
  }
  void Die() { engine().FindWithTag("Player")->GetComponent<ThePlayer>()->Killed(); }
};

// Runs the measured frames, counting the allocations inside them only (the
// benchmark library allocates around its loop), and how many frames
// allocated at all: the run's difficulty timer still stores its step every
// few seconds under the offer and the end panel, which is not per frame.
void MeasureFrames(benchmark::State& state, EndOfRunScene& s) {
  long allocs = 0, allocating = 0;
  for (auto _ : state) {
    long before = bench::allocations.load();
    s.runner->RunFrame();
    long made = bench::allocations.load() - before;
    allocs += made;
    allocating += made > 0;
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
  state.counters["allocating frames"] = static_cast<double>(allocating);
}

// The offer lasts 275 frames of 0.02 s: 60 to settle (the countdown has
// shown "4"), then 150 measured, the countdown changing twice.
void BM_ContinueOfferFrame(benchmark::State& state) {
  EndOfRunScene s;
  s.Frames(10);
  s.Die();
  s.Frames(60);
  MeasureFrames(state, s);
  if (s.manger().GmaeEnd) state.SkipWithError("the offer ended while measured");
}
BENCHMARK(BM_ContinueOfferFrame)->Unit(benchmark::kMicrosecond)->Iterations(150);

void BM_EndPanelFrame(benchmark::State& state) {
  EndOfRunScene s;
  s.Frames(10);
  s.Die();
  s.Frames(300);
  if (!s.manger().GmaeEnd) state.SkipWithError("the run did not end");
  s.Frames(100);
  MeasureFrames(state, s);
}
BENCHMARK(BM_EndPanelFrame)->Unit(benchmark::kMicrosecond);

// A house ad up and drawn (1280x720, the software renderer): the
// interstitial once it may be closed, the video once its reward is earned.
void BM_ShowingAdFrame(benchmark::State& state) {
  const bool video = state.range(0) == 1;
  EndOfRunScene s(1280, 720);
  OffscreenRenderer renderer(1280, 720, std::string(SKYSWING_SOURCE_DIR) + "/assets");
  s.engine().SetRenderer(&renderer);
  s.Frames(10);
  const int shown = state.range(0);
  if (shown < 2 && !s.ads().Show(video ? AdType::RewardedVideo : AdType::Interstitial)) state.SkipWithError("no ad loaded");
  s.Frames(video ? 300 : 150);
  MeasureFrames(state, s);
  if (shown < 2 && s.ads().fullScreen() == HouseAds::FullScreen::None) state.SkipWithError("the ad closed");
  s.engine().SetRenderer(nullptr);
  state.SetLabel(shown == 2 ? "no ad (the scene drawn alone)" : video ? "rewarded video" : "interstitial");
}
BENCHMARK(BM_ShowingAdFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The frame in which the offer runs out and EndGame runs: every store write
// of the end (one durable write of the whole-number file, in a batch), a new
// best stored and its analytics line, the fourth ended run showing its
// interstitial. The durable write waits for the disk: run it with TMPDIR on
// a memory file system as well to see the frame's own cost.
void BM_EndGameFrame(benchmark::State& state) {
  EndOfRunScene s;
  for (auto _ : state) {
    state.PauseTiming();
    SaveLoad::DeleteAll();
    SaveLoad::SetInt(keys::AdsCounter, 3);
    s.engine().LoadSceneNow("Gameplay");
    s.Frames(10);
    s.manger().Score = 57;
    s.Die();
    double took = 0;
    while (!s.manger().GmaeEnd) {
      auto start = std::chrono::steady_clock::now();
      s.runner->RunFrame();
      took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetIterationTime(took);
    if (s.ads().fullScreen() != HouseAds::FullScreen::Interstitial) state.SkipWithError("no interstitial");
    s.ads().CloseInterstitial();
    s.Frames(120);  // past the two seconds it must stay
    s.ads().CloseInterstitial();
    s.Frames(5);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EndGameFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
