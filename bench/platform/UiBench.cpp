// The interface's share of a frame: a game-like HUD of a dozen widgets on one
// canvas, a finger held on a button (so the canvas walks its widgets for
// the press every frame) and the interface pass drawn into a painter that
// discards everything. Reports microseconds and heap allocations per frame.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InterfacePass.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPainter.h"
#include "support/AllocationCounter.h"

namespace sky {
namespace {

class NullPainter final : public UiPainter {
 public:
  long calls = 0;
  void FillRect(const UiRect&, Color) override { ++calls; }
  void DrawPicture(const PictureRef&, const UiRect&, const UiRect&, Color) override { ++calls; }
  void DrawText(const UiTextDraw&) override { ++calls; }
};

GameObject& Widget(Engine& engine, GameObject& parent, const std::string& name, RectLayout l) {
  GameObject& o = engine.CreateObject(name);
  o.transform().SetParent(&parent.transform(), false);
  auto& rt = o.AddComponent<RectTransform>();
  rt.anchorMin = l.anchorMin;
  rt.anchorMax = l.anchorMax;
  rt.pivot = l.pivot;
  rt.anchoredPosition = l.anchoredPosition;
  rt.sizeDelta = l.sizeDelta;
  return o;
}

void BM_InterfaceFrame(benchmark::State& state) {
  SetLogSink(LogSink::None);
  SetLogMemoryLimit(0);
  TypeRegistry registry;
  RegisterPlatformTypes(registry);
  Engine engine(registry, std::filesystem::temp_directory_path());
  GameObject& root = engine.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  // Eight texts (score, coins, challenge lines), two bars, two buttons.
  for (int i = 0; i < 8; ++i) {
    Text& t = Widget(engine, root, "Text" + std::to_string(i), {{0, 1}, {0, 1}, {0, 1}, {40, -40.0f - 90 * i}, {500, 80}})
                  .AddComponent<Text>();
    t.text = "Challenge " + std::to_string(i);
    t.outline = i % 2;
  }
  for (int i = 0; i < 2; ++i)
    Widget(engine, root, "Bar" + std::to_string(i), {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40.0f + 80 * i}, {900, 50}})
        .AddComponent<UiImage>()
        .fillAmount = 0.5f;
  for (int i = 0; i < 2; ++i) {
    GameObject& b = Widget(engine, root, "Button" + std::to_string(i), {{1, 1}, {1, 1}, {1, 1}, {-40.0f - 200 * i, -40}, {150, 150}});
    b.AddComponent<UiImage>();
    b.AddComponent<Button>();
  }
  NullPainter painter;
  InterfacePass pass;
  engine.input().FingerDown(1, {1200, 640});  // held on a button: it is followed, never clicks
  for (int i = 0; i < 10; ++i) {
    engine.Frame(0.016f);
    pass.Draw(engine, painter, 1280, 720);
  }
  const long before = bench::allocations.load();
  for (auto _ : state) {
    engine.Frame(0.016f);
    pass.Draw(engine, painter, 1280, 720);
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
  state.counters["draws/frame"] = benchmark::Counter(static_cast<double>(painter.calls) / (state.iterations() + 10));
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
