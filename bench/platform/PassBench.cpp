// What one full-screen pass costs at 1920 x 1080, by kind, so that the
// drawing path can be judged by how much it fills and how: with the OpenGL
// renderer (Mesa's llvmpipe shades every pixel on the CPU) and the software
// one. Each frame clears and draws the pass four times; "cpu ms/pass" is the
// whole process's CPU time (Mesa's threads included) per pass, the clear-only
// frame's subtracted.
//   0 clear only
//   1 a stretched opaque gradient picture (the sky), blending off
//   2 a stretched see-through gradient picture (the haze), blended
//   3 a plain box of one colour (blended, as plain boxes are)
//   4 a vertex-coloured gradient (no picture), blending off
//   5 a picture drawn at its own size, mostly see-through (a skyline)

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/host/OffscreenRenderer.h"
#include "support/AllocationCounter.h"

namespace sky {
namespace {

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void Pass(RenderDevice& d, int kind) {
  const float w = static_cast<float>(d.width()), h = static_cast<float>(d.height());
  switch (kind) {
    case 1: d.DrawSprite("Sky", {w / 2, h / 2}, {w, h}, 0, {0.75f, 0.86f, 0.95f, 1}); break;
    case 2: d.DrawSprite("Haze1", {w / 2, h / 2}, {w, h}, 0, {1, 1, 1, 1}); break;
    case 3: d.FillRect({0, 0, w, h}, {0.5f, 0.6f, 0.7f, 1}); break;
    case 4: {
      const StripPoint column[] = {{{w / 2, 0}, w, {0.7f, 0.75f, 0.9f, 1}}, {{w / 2, h}, w, {1, 1, 1, 1}}};
      d.DrawStrip(column);
      break;
    }
    case 5: d.DrawSprite("Skyline1", {w / 2, h * 0.32f}, {3055, 687}, 0, {1, 1, 1, 1}); break;
    default: break;
  }
}

void FullScreen(benchmark::State& state, RendererKind kind) {
  SetLogSink(LogSink::None);
  std::unique_ptr<OffscreenRenderer> renderer;
  try {
    renderer = std::make_unique<OffscreenRenderer>(1920, 1080, std::string(SKYSWING_SOURCE_DIR) + "/assets", kind);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  RenderDevice& d = renderer->device();
  const int pass = static_cast<int>(state.range(0));
  constexpr int kPasses = 4;
  auto frame = [&](int kindOfPass) {
    d.BeginFrame({0, 0, 0, 1});
    for (int i = 0; i < kPasses; ++i) {
      Pass(d, kindOfPass);
      d.EndFrame();  // a call each, as the layers of a frame are
    }
    d.WaitIdle();
  };
  for (int i = 0; i < 5; ++i) frame(pass);
  // The clear-only frame, measured alongside, is taken off.
  double clearMs = 0;
  {
    const double t0 = ProcessCpuMs();
    for (int i = 0; i < 20; ++i) frame(0);
    clearMs = (ProcessCpuMs() - t0) / 20;
  }
  const long allocsBefore = bench::allocations.load();
  const double t0 = ProcessCpuMs();
  for (auto _ : state) frame(pass);
  const double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["cpu ms/pass"] = ((ProcessCpuMs() - t0) / frames - clearMs) / kPasses;
  state.counters["clear cpu ms"] = clearMs;
  state.counters["allocs/pass"] = static_cast<double>(bench::allocations.load() - allocsBefore) / frames / kPasses;
  state.SetLabel(renderer->window().rendererName());
}

void BM_PassOpenGL(benchmark::State& state) { FullScreen(state, RendererKind::OpenGL); }
void BM_PassSoftware(benchmark::State& state) { FullScreen(state, RendererKind::Software); }
BENCHMARK(BM_PassOpenGL)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_PassSoftware)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
