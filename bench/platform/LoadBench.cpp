// What a player or a test run waits for before the first frame: reading an
// input script and loading scene files. Wall-clock time per read.
//   BM_ReadReversedScript/N  N lines in reverse frame order
//   BM_LoadNestedScene/D     objects nested D deep, the deepest allowed is 63
//   BM_LoadWideScene/N       N objects side by side, each from a template

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformTypes.h"
#include "platform/input/InputScript.h"
#include "support/SceneBench.h"

namespace sky {
namespace {

void BM_ReadReversedScript(benchmark::State& state) {
  std::string text;
  for (long f = state.range(0) - 1; f >= 0; --f) text += std::to_string(f) + " pointer 10 20\n";
  for (auto _ : state) benchmark::DoNotOptimize(InputScript::Parse(text));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadReversedScript)->Arg(1000)->Arg(80000)->Unit(benchmark::kMillisecond);

std::filesystem::path Assets() {
  // Made once, removed when the program ends.
  static bench::DataFolder folder("load");
  const std::filesystem::path dir = folder.files();
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "templates");
  std::ofstream(dir / "templates" / "Box.json")
      << R"({"object": {"name": "Box", "components": [{"type": "SpriteRenderer", "picture": "tile"}],
           "children": [{"name": "Shadow", "position": [0.1, -0.1]}]}})";
  return dir;
}

void Load(benchmark::State& state, const std::string& scene) {
  SetLogSink(LogSink::None);
  static std::filesystem::path assets = Assets();
  std::ofstream(assets / "scenes" / "Bench.json") << scene;
  TypeRegistry registry;
  RegisterPlatformTypes(registry);
  for (auto _ : state) {
    Engine engine(registry, assets);
    engine.LoadSceneNow("Bench");
    benchmark::DoNotOptimize(engine.objects().size());
  }
}

void BM_LoadNestedScene(benchmark::State& state) {
  std::string s = R"({"objects": [)";
  for (long i = 0; i < state.range(0); ++i) s += R"({"name": "level", "position": [1, 0], "children": [)";
  s += R"({"name": "leaf"})";
  for (long i = 0; i < state.range(0); ++i) s += "]}";
  Load(state, s + "]}");
}
BENCHMARK(BM_LoadNestedScene)->Arg(8)->Arg(63)->Unit(benchmark::kMicrosecond);

void BM_LoadWideScene(benchmark::State& state) {
  std::string s = R"({"objects": [)";
  for (long i = 0; i < state.range(0); ++i)
    s += (i ? "," : "") + std::string(R"({"name": "B)") + std::to_string(i) + R"(", "template": "Box"})";
  Load(state, s + "]}");
}
BENCHMARK(BM_LoadWideScene)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
