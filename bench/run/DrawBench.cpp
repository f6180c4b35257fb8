// A busy frame of the run scene "Gameplay" drawn at 1920 x 1080: the three
// background layers and the sky, about twenty towers, a character with a
// trail swinging on its web, the puff where the web sticks, and the whole
// display. The frame's game work and its drawing, waited for until the
// renderer has really drawn it; with the OpenGL renderer (Mesa here) and the
// software one, and heap allocations per frame once settled. The time is the
// wall clock (what the player waits for); "cpu ms/frame" is the CPU time of
// the whole process, Mesa's rasterising threads included; "draws/frame" the
// batches handed to the renderer; "screens filled/frame" how many times
// over the screen's pixels the draws cover. The game work alone is BM_GameplayFrame
// (RunBench.cpp). The "ScoreChanging" ones are the same frame with the score
// and the coins going up every frame, as at every link: what a changing
// number costs the display (allocations above all); "FromHome" enters the
// run from the home screen, whose pictures keep their atlas spots.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ctime>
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
#include "platform/ui/Text.h"
#include "run/Manger.h"
#include "support/AllocationCounter.h"
#include "support/SceneBench.h"

namespace sky {
namespace {

void Draw(benchmark::State& state, RendererKind kind, bool scoreChanging = false, bool fromHome = false) {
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
    const RunOptions o = bench::RealScene(fromHome ? "Home" : "Gameplay", data);
    std::unique_ptr<OffscreenRenderer> renderer;
    try {
      renderer = std::make_unique<OffscreenRenderer>(1920, 1080, o.assets, kind);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
    HeadlessRunner runner(registry, o);
    runner.Start();
    runner.RunFrame();
    if (fromHome) {
      // Home drawn a few seconds first, as a player starts a run: its
      // pictures stay on the atlas's pages while the run is played.
      runner.engine().SetRenderer(renderer.get());
      for (int i = 0; i < 200; ++i) runner.RunFrame();
      runner.engine().LoadSceneNow("Gameplay");
      runner.RunFrame();
      runner.engine().SetRenderer(nullptr);
    }
    GameObject& character = *runner.engine().FindWithTag("Player");
    ThePlayer& p = *character.GetComponent<ThePlayer>();
    // Carried high over the field for a few seconds: about twenty towers
    // stand, as in a long run. Not drawn: the towers stand without it, and
    // drawn these frames took most of the program's minute.
    float x = 0;
    for (int i = 0; i < 50 * 12; ++i) {
      x += 0.24f;
      p.transform().SetPosition({x, 3.5f, 0});
      p.Body->SetVelocity({0, 0});
      runner.RunFrame();
    }
    runner.engine().SetRenderer(renderer.get());
    std::vector<ParticleEffect*> puffs;
    runner.engine().FindObjectsOfType(puffs);
    // Then swinging on its web in a small circle above the roofs (lower, it
    // strikes one and dies), the web drawn to a point above, the trail
    // following, a puff of threads now and then.
    long frame = 0;
    Manger* manger = runner.engine().FindObjectOfType<Manger>();
    if (scoreChanging && (!manger || !manger->ScoreText || !manger->CoinsTxt)) {
      state.SkipWithError("no score or coin text in the scene");
      return;
    }
    auto step = [&] {
      if (scoreChanging) {
        // Short numbers: std::to_string keeps them in the string itself.
        manger->ScoreText->text = std::to_string(1000 + frame * 7);
        manger->CoinsTxt->text = std::to_string(frame / 3);
      }
      float a = static_cast<float>(frame) * 0.08f;
      p.transform().SetPosition({x + std::cos(a) * 0.6f, 3.5f + std::sin(a) * 0.6f, 0});
      p.Body->SetVelocity({0, 0});
      p.linked = true;
      p.HitPoint = {x + 3, 7.5f, 0};
      p.WebLine->startWidth = 0.05f;
      p.WebLine->endWidth = 0.1f;
      if (frame % 20 == 0)
        for (ParticleEffect* e : puffs) e->Play();
      ++frame;
      runner.RunFrame();
      renderer->device().WaitIdle();
    };
    for (int i = 0; i < 60; ++i) step();
    // A character that struck a tower would leave the continue offer on
    // screen instead of the frame meant here.
    if (p.Dead) {
      state.SkipWithError("the character died before the measured frames");
      return;
    }
    // SKYSWING_DRAW_SHOT=PREFIX saves the measured frame as PREFIX-RENDERER.png, to look at.
    if (const char* shot = std::getenv("SKYSWING_DRAW_SHOT"))
      renderer->device().SaveScreenshot(std::string(shot) + "-" + renderer->window().rendererName() + ".png");
    auto processCpu = [] {
      timespec t{};
      clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
      return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    const long before = bench::allocations.load();
    const long drawsBefore = renderer->device().batchFlushCount();
    const double filledBefore = renderer->device().filledPixelCount();
    const double cpuBefore = processCpu();
    const long mainBefore = bench::mainThreadAllocations.load();
    for (auto _ : state) step();
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["allocs/frame"] = static_cast<double>(bench::allocations.load() - before) / frames;
    // With Mesa: which of them its rasterising threads make (none, so far).
    state.counters["allocs/frame off main"] =
        static_cast<double>(bench::allocations.load() - before - (bench::mainThreadAllocations.load() - mainBefore)) / frames;
    state.counters["cpu ms/frame"] = (processCpu() - cpuBefore) / frames;
    // How many times over the frame's pixels are filled.
    state.counters["screens filled/frame"] =
        (renderer->device().filledPixelCount() - filledBefore) / frames / (1920.0 * 1080.0);
    state.counters["draws/frame"] = static_cast<double>(renderer->device().batchFlushCount() - drawsBefore) / frames;
    std::vector<TowerScript*> towers;
    runner.engine().FindObjectsOfType(towers);
    state.counters["towers"] = static_cast<double>(towers.size());
    state.counters["pages"] = renderer->device().atlasPageCount();
    state.SetLabel(renderer->window().rendererName());
  }
}

void BM_GameplayDrawOpenGL(benchmark::State& state) { Draw(state, RendererKind::OpenGL); }
void BM_GameplayDrawSoftware(benchmark::State& state) { Draw(state, RendererKind::Software); }
// Timed by the wall clock: by its own thread's CPU time the OpenGL frame looks
// cheap, and the run went on for a thousand frames.
void BM_GameplayDrawScoreChangingOpenGL(benchmark::State& state) { Draw(state, RendererKind::OpenGL, true); }
void BM_GameplayDrawScoreChangingSoftware(benchmark::State& state) { Draw(state, RendererKind::Software, true); }
void BM_GameplayFromHomeDrawScoreChangingOpenGL(benchmark::State& state) { Draw(state, RendererKind::OpenGL, true, true); }
BENCHMARK(BM_GameplayDrawOpenGL)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_GameplayDrawSoftware)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_GameplayDrawScoreChangingOpenGL)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_GameplayDrawScoreChangingSoftware)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_GameplayFromHomeDrawScoreChangingOpenGL)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
