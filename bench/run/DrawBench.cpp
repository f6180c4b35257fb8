// A busy frame of the run scene "Gameplay" drawn at 1920 x 1080: the three
// background layers and the sky, about twenty towers, a character with a
// trail swinging on its web, the puff where the web sticks, and the whole
// display. The frame's game work and its drawing, waited for until the
// renderer has really drawn it; with the OpenGL renderer (Mesa here) and the
// software one, and heap allocations per frame once settled. The game work
// alone is BM_GameplayFrame (RunBench.cpp).

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/GameTypes.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/host/HeadlessRunner.h"
#include "platform/host/OffscreenRenderer.h"
#include "platform/physics/Body.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/services/Platform.h"
#include "play/ThePlayer.h"
#include "play/TowerScript.h"
#include "support/AllocationCounter.h"
#include "support/SceneBench.h"

namespace sky {
namespace {

void Draw(benchmark::State& state, RendererKind kind) {
  // The folder goes on every way out, the skipped one included.
  const bench::DataFolder data("draw");
  bench::QuietLog();
  SetDataFolder(data.files().string());
  // A bought character: it has a trail.
  SaveLoad::SetString(keys::Chr, "rbgyvnmepw");
  SaveLoad::SetInt(keys::Player, 4);
  {
    TypeRegistry registry;
    RegisterGameTypes(registry);
    const RunOptions o = bench::RealScene("Gameplay", data);
    std::unique_ptr<OffscreenRenderer> renderer;
    try {
      renderer = std::make_unique<OffscreenRenderer>(1920, 1080, o.assets, kind);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
    HeadlessRunner runner(registry, o);
    runner.engine().SetRenderer(renderer.get());
    runner.Start();
    runner.RunFrame();
    GameObject& character = *runner.engine().FindWithTag("Player");
    ThePlayer& p = *character.GetComponent<ThePlayer>();
    // Carried high over the field for a few seconds: about twenty towers
    // stand, as in a long run.
    float x = 0;
    for (int i = 0; i < 50 * 12; ++i) {
      x += 0.24f;
      p.transform().SetPosition({x, 3.5f, 0});
      p.Body->SetVelocity({0, 0});
      runner.RunFrame();
    }
    std::vector<ParticleEffect*> puffs;
    runner.engine().FindObjectsOfType(puffs);
    // Then swinging on its web in a small circle, the web drawn to a point
    // above, the trail following, a puff of threads now and then.
    long frame = 0;
    auto step = [&] {
      float a = static_cast<float>(frame) * 0.08f;
      p.transform().SetPosition({x + std::cos(a) * 0.6f, 1.5f + std::sin(a) * 0.6f, 0});
      p.Body->SetVelocity({0, 0});
      p.linked = true;
      p.HitPoint = {x + 3, 5.5f, 0};
      p.WebLine->startWidth = 0.05f;
      p.WebLine->endWidth = 0.1f;
      if (frame % 20 == 0)
        for (ParticleEffect* e : puffs) e->Play();
      ++frame;
      runner.RunFrame();
      renderer->device().WaitIdle();
    };
    for (int i = 0; i < 60; ++i) step();
    long before = bench::allocations.load();
    for (auto _ : state) step();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
    std::vector<TowerScript*> towers;
    runner.engine().FindObjectsOfType(towers);
    state.counters["towers"] = static_cast<double>(towers.size());
    state.SetLabel(renderer->window().rendererName());
  }
}

void BM_GameplayDrawOpenGL(benchmark::State& state) { Draw(state, RendererKind::OpenGL); }
void BM_GameplayDrawSoftware(benchmark::State& state) { Draw(state, RendererKind::Software); }
BENCHMARK(BM_GameplayDrawOpenGL)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_GameplayDrawSoftware)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
