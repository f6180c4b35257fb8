// Shaping runs on every panel refresh of an Arabic label: it must cost
// nothing a player could feel (goal: under 5 us for 40 characters).

#include <benchmark/benchmark.h>

#include <string_view>

#include "text/ArabicShaper.h"

namespace {

// 40 code points: both tutorial hints joined, two lam-alefs, a number.
constexpr std::string_view kArabic40 = "ضغط مستمر لإطلاق الحبل ثم رفع الأصبع 120";
// The share line: Arabic, a number, "#" and a Latin word.
constexpr std::string_view kMixed = "حصلت على 57 في #Skyswing";

void BM_ShapeArabic40(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(sky::ArabicShaper::Shape(kArabic40));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShapeArabic40);

void BM_ShapeArabic40WithMarks(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(sky::ArabicShaper::Shape(kArabic40, true, true));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShapeArabic40WithMarks);

void BM_ShapeMixed(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(sky::ArabicShaper::Shape(kMixed));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShapeMixed);

void BM_ShapeLatinPassThrough(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(sky::ArabicShaper::Shape("touch and hold to Link"));
  }
}
BENCHMARK(BM_ShapeLatinPassThrough);

}  // namespace

BENCHMARK_MAIN();
