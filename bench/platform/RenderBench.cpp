// One game-like frame drawn offscreen at 1280 x 720: three full-screen
// background layers, twenty sprites, the 20-point web, a dozen texts in the
// interface pass. Milliseconds per frame with the OpenGL renderer (Mesa) and
// with the software one, and heap allocations per frame once settled (all
// frames, and those in which no text changed).
// The time is the wall clock (what the player waits for); "cpu ms/frame" is
// the CPU time of the whole process, every thread, Mesa's rasterising
// threads included, which the calling thread's own time does not show.
// BM_FirstNumberOfASize prices the first number drawn at a size.

#include <benchmark/benchmark.h>


#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformTypes.h"
#include "platform/host/OffscreenRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/LineRenderer.h"
#include "platform/time/Time.h"
#include "support/AllocationCounter.h"
#include "support/SceneBench.h"

namespace sky {
namespace {

// Layer 0 is the sky, opaque; layers 1 and 2 are city skylines whose upper
// part (45 % and 60 % of the height) is clear sky, with gaps between the
// buildings. Other pictures are opaque blocks with a soft edge.
Image Picture(int w, int h, int seed) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  float clearTop = seed == 1 ? 0.45f : seed == 2 ? 0.6f : 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>((x * 3 + seed * 40) & 255);
      p[1] = static_cast<std::uint8_t>((y * 2 + seed * 70) & 255);
      p[2] = static_cast<std::uint8_t>(((x ^ y) + seed * 20) & 255);
      bool sky = y < h * clearTop || (seed > 0 && seed < 3 && x / 16 % 3 == 0 && y < h * (clearTop + 0.2f));
      bool edge = seed >= 3 && (x == 0 || y == 0 || x == w - 1 || y == h - 1);
      p[3] = sky ? 0 : edge ? 128 : 255;
    }
  return img;
}

std::filesystem::path WriteAssets() {
  // Made once, removed when the program ends.
  static bench::DataFolder folder("render");
  const std::filesystem::path dir = folder.files();
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "pictures");
  std::filesystem::create_directories(dir / "fonts");
  std::filesystem::copy_file(std::filesystem::path(SKYSWING_SOURCE_DIR) / "assets/fonts/DejaVuSans.ttf",
                             dir / "fonts/DejaVuSans.ttf", std::filesystem::copy_options::overwrite_existing);
  for (int i = 0; i < 3; ++i) SaveImage((dir / "pictures" / ("bg" + std::to_string(i) + ".png")).string(), Picture(1024, 576, i));
  SaveImage((dir / "pictures/tower.png").string(), Picture(128, 256, 3));
  SaveImage((dir / "pictures/hero.png").string(), Picture(128, 128, 4));

  std::string objects = R"({"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]})";
  for (int i = 0; i < 3; ++i)
    objects += R"(,{"name": "B)" + std::to_string(i) + R"(", "components": [{"type": "SpriteRenderer", "picture": "bg)" +
               std::to_string(i) + R"(", "size": [17.8, 10], "sortingLayer": "Background", "sortingOrder": )" + std::to_string(i) + "}]}";
  for (int i = 0; i < 20; ++i) {
    bool tower = i < 12;
    objects += R"(,{"name": "S)" + std::to_string(i) + R"(", "position": [)" + std::to_string(-8 + i * 0.8f) + ", " +
               std::to_string(tower ? -3.0f : 1.0f + (i % 3)) + R"(], "rotation": )" + std::to_string(tower ? 0 : i * 17) +
               R"(, "components": [{"type": "SpriteRenderer", "picture": ")" + (tower ? "tower" : "hero") +
               R"(", "size": [)" + (tower ? "1.2, 2.4" : "1, 1") + R"(], "color": [1, 0.9, 0.8, 1]}]})";
  }
  objects += R"(,{"name": "Web", "components": [{"type": "LineRenderer", "points": [)";
  for (int i = 0; i < 20; ++i) objects += (i ? ",[" : "[") + std::to_string(-4 + i * 0.4f) + ", " + std::to_string(std::sin(i * 0.3f) * 2) + "]";
  objects += R"(], "startWidth": 0.12, "endWidth": 0.05}]})";
  std::ofstream(dir / "scenes/Bench.json") << "{\"objects\": [" << objects << "]}";
  return dir;
}

// Twelve texts of an interface: score, coins, labels; the score changes
// twice a second, as a score does, and is rasterised again each time.
void Interface(RenderDevice& d, Engine& e) {
  static const char* labels[] = {"Best", "Coins", "Level 3", "Pause", "Tap to swing", "x2", "Challenges",
                                 "Jump over 5 towers", "Share", "Home"};
  TextStyle style;
  style.sizePx = 36;
  style.color = {1, 1, 1, 1};
  char score[24];
  std::snprintf(score, sizeof score, "%ld", e.time().frameCount() / 30);
  TextStyle big = style;
  big.sizePx = 72;
  big.effect = TextEffect::Outline;
  d.DrawText(score, {0, 600, 1280, 100}, big);
  d.DrawText("Score", {0, 560, 1280, 40}, style);
  for (int i = 0; i < 10; ++i) d.DrawText(labels[i], {20.0f + (i % 5) * 250, 40.0f + (i / 5) * 60, 240, 50}, style);
}

void Frame(benchmark::State& state, RendererKind kind) {
  const bool present = state.range(0) != 0;
  SetLogSink(LogSink::None);
  static std::filesystem::path assets = WriteAssets();
  std::unique_ptr<OffscreenRenderer> renderer;
  try {
    renderer = std::make_unique<OffscreenRenderer>(1280, 720, assets, kind);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  TypeRegistry registry;
  RegisterPlatformTypes(registry);
  Engine engine(registry, assets);
  engine.SetRenderer(renderer.get());
  renderer->scene().SetOverlayPass(Interface);
  engine.LoadSceneNow("Bench");
  auto* web = engine.Find("Web")->GetComponent<LineRenderer>();
  auto frame = [&] {
    // The web moves every frame, as it does while the character swings.
    web->SetPosition(0, {-4, std::sin(engine.time().frameCount() * 0.05f) * 2, 0});
    engine.Frame(1 / 60.0f);
    // Count the drawing itself, not just handing it over.
    renderer->device().WaitIdle();
    if (present) renderer->Present();
  };
  for (int i = 0; i < 30; ++i) frame();
  auto processCpu = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  };
  long before = bench::allocations.load();
  double cpuBefore = processCpu();
  long frames = 0;
  // Frames that made no new text apart: a text whose content changes is
  // rasterised again (SDL_ttf, a new texture), which is per change.
  long still = 0, stillAllocs = 0;
  for (auto _ : state) {
    const long allocs = bench::allocations.load();
    const long texts = renderer->device().textRasterCount();
    frame();
    ++frames;
    if (renderer->device().textRasterCount() == texts) {
      ++still;
      stillAllocs += bench::allocations.load() - allocs;
    }
  }
  state.counters["cpu ms/frame"] = (processCpu() - cpuBefore) / static_cast<double>(std::max(1L, frames));
  state.counters["allocs/frame"] = static_cast<double>(bench::allocations.load() - before) / std::max(1L, frames);
  state.counters["allocs/frame no new text"] = static_cast<double>(stillAllocs) / static_cast<double>(std::max(1L, still));
  state.SetLabel(renderer->window().rendererName());
}

void BM_FrameOpenGL(benchmark::State& state) { Frame(state, RendererKind::OpenGL); }
void BM_FrameSoftware(benchmark::State& state) { Frame(state, RendererKind::Software); }
// Argument: 0 draws the frame, 1 also presents it (offscreen, a copy to a
// window surface nobody sees; a real window adds its own).
// Timed by the wall clock: by its own thread's CPU time the OpenGL frame
// looks cheap and each run went on for minutes.
BENCHMARK(BM_FrameOpenGL)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2)->ArgName("present")->Arg(0)->Arg(1);
BENCHMARK(BM_FrameSoftware)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2)->ArgName("present")->Arg(0)->Arg(1);

// The first number drawn at a size, in the game's bold face (the font
// already open, its glyphs not yet loaded): what the frame that first shows
// a score, a bonus or the continue offer's count pays. Arguments: the size
// in pixels, and whether numbers come from glyphs (1: the glyph set of the
// digits is made) or are rasterised whole (0).
void BM_FirstNumberOfASize(benchmark::State& state) {
  SetLogSink(LogSink::None);
  static std::filesystem::path assets = WriteAssets();
  std::filesystem::create_directories(assets / "fonts");
  std::filesystem::copy_file(std::string(SKYSWING_SOURCE_DIR) + "/assets/fonts/DejaVuSans-Bold.ttf",
                             assets / "fonts/DejaVuSans-Bold.ttf", std::filesystem::copy_options::overwrite_existing);
  std::unique_ptr<OffscreenRenderer> renderer;
  try {
    renderer = std::make_unique<OffscreenRenderer>(1280, 720, assets, RendererKind::Software);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  RenderDevice& d = renderer->device();
  TextStyle style;
  style.font = "DejaVuSans-Bold";
  style.sizePx = static_cast<int>(state.range(0));
  style.effect = TextEffect::Shadow;
  const bool glyphs = state.range(1) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    d.SetNumberGlyphs(!glyphs);  // forgets the texts and closes the fonts
    d.SetNumberGlyphs(glyphs);
    d.PrepareText("A", style);  // opens the font
    state.ResumeTiming();
    benchmark::DoNotOptimize(d.PrepareText("0", style));
  }
}
BENCHMARK(BM_FirstNumberOfASize)->Unit(benchmark::kMicrosecond)->ArgNames({"px", "glyphs"})
    ->ArgsProduct({{48, 110, 170}, {0, 1}});

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
