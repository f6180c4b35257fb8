// One headless frame of the swing scene: input, the web curve, the pull and
// the physics step. Reports microseconds per frame and heap allocations per
// frame once the scene has settled.

#include <benchmark/benchmark.h>

#include <string>

#include "game/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/host/HeadlessRunner.h"
#include "platform/physics/Body.h"
#include "play/ThePlayer.h"
#include "support/AllocationCounter.h"

namespace sky {
namespace {

struct SwingScene {
  TypeRegistry registry;
  std::unique_ptr<HeadlessRunner> runner;
  ThePlayer* player = nullptr;

  SwingScene() {
    SetLogSink(LogSink::None);
    SetLogMemoryLimit(0);
    RegisterGameTypes(registry);
    RunOptions o;
    o.scene = "Swing";
    o.assets = std::string(SKYSWING_SOURCE_DIR) + "/assets";
    runner = std::make_unique<HeadlessRunner>(registry, std::move(o));
    runner->Start();
    runner->RunFrame();
    player = runner->engine().FindWithTag("Player")->GetComponent<ThePlayer>();
  }
  Engine& engine() { return runner->engine(); }
  // Back to the start, at rest, still linked and held.
  void Rewind() {
    player->transform().SetPosition({0, -3, 0});
    player->Body->SetVelocity({0, 0});
  }
};

// Linked and held: every frame reads the touch, bends and draws the web,
// pulls in the physics step and steps the world. The character is put back
// at the start every 20 frames, before it reaches the ledge.
void BM_SwingHeldFrame(benchmark::State& state) {
  SwingScene s;
  s.engine().input().FingerDown(0, {640, 360});
  s.runner->RunFrame();
  for (int i = 0; i < 200; ++i) {
    if (i % 20 == 0) s.Rewind();
    s.runner->RunFrame();
  }
  long before = bench::allocations.load();
  int i = 0;
  for (auto _ : state) {
    if (++i % 20 == 0) s.Rewind();
    s.runner->RunFrame();
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
  state.counters["linked"] = s.player->linked ? 1 : 0;
}
BENCHMARK(BM_SwingHeldFrame)->Unit(benchmark::kMicrosecond);

// Whole swings, 30 frames each: a shot that links, a hold, a release and
// the web's retraction. The link check is a routine: one coroutine frame per link.
void BM_SwingCycleFrame(benchmark::State& state) {
  SwingScene s;
  Input& input = s.engine().input();
  auto frame = [&](int k) {
    if (k % 30 == 0) {
      s.Rewind();
      input.FingerDown(0, {640, 360});
    } else if (k % 30 == 12) {
      input.FingerUp(0, {640, 360});
    }
    s.runner->RunFrame();
  };
  for (int k = 0; k < 300; ++k) frame(k);
  long before = bench::allocations.load();
  int k = 0;
  for (auto _ : state) frame(k++);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
  state.counters["links/frame"] = 1.0 / 30;
}
BENCHMARK(BM_SwingCycleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
