// Reading the stored gift date, which the home screen does once as it starts.
// Warm: the designator table and the calendars are built. Cold: the first
// read of a process.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "home/GiftDate.h"
#include "support/AllocationCounter.h"

namespace {

using namespace std::chrono;

const sky::LocalSeconds kNow = local_days{2025y / March / 1} + 12h;

struct Text {
  const char* what;
  const char* text;
};

const Text kTexts[] = {
    {"ours", "2025-01-05T09:07:03"},
    {"en-GB", "05/01/2025 09:07:03"},
    {"en-US", "1/5/2025 9:07:03 AM"},
    {"ar-EG", "05/01/2025 09:07:03 \u0635"},
    {"ko-KR", "2025-01-05 \uC624\uC804 9:07:03"},
    {"bg", "5.01.2025 \u0433. 9:07:03 \u0447."},
    {"th-TH", "5/1/2568 9:07:03"},
    {"ps-AF", "1446/7/5 9:07:03"},
    {"ar-SA", "05/07/46 09:07:03 "},
    {"arabic-indic", "\u0660\u0665/\u0660\u0661/\u0662\u0660\u0662\u0665 \u0660\u0669:\u0660\u0667:\u0660\u0663 \u0635"},
};

void BM_ReadGiftDate(benchmark::State& state) {
  const Text& t = kTexts[state.range(0)];
  state.SetLabel(t.what);
  if (!sky::ReadGiftDate(t.text, kNow)) state.SkipWithError("unreadable");
  const long before = sky::bench::allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(sky::ReadGiftDate(t.text, kNow));
  state.counters["allocs/read"] =
      benchmark::Counter(double(sky::bench::allocations.load() - before) / double(state.iterations()));
}

// The first read of a process, wall clock, in a forked child of this still
// cold process: ICU's properties opened, the designator table built when the
// text has a designator, a calendar made. Registered first, so nothing in
// the parent has touched ICU yet. (The ICU data file stays in the page
// cache, as it does from one game start to the next.)
void BM_FirstReadOfAProcess(benchmark::State& state) {
  const Text& t = kTexts[state.range(0)];
  state.SetLabel(t.what);
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) {
      state.SkipWithError("pipe");
      break;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      close(out[0]);
      const auto start = steady_clock::now();
      const bool read = sky::ReadGiftDate(t.text, kNow).has_value();
      const double took = read ? duration<double>(steady_clock::now() - start).count() : -1;
      if (write(out[1], &took, sizeof took) != sizeof took) _exit(1);
      _exit(0);
    }
    close(out[1]);
    double took = -1;
    const bool got = pid > 0 && read(out[0], &took, sizeof took) == sizeof took;
    close(out[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    if (!got || took < 0) {
      state.SkipWithError("the child read nothing");
      break;
    }
    state.SetIterationTime(took);
  }
}

BENCHMARK(BM_FirstReadOfAProcess)->DenseRange(0, std::size(kTexts) - 1)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_ReadGiftDate)->DenseRange(0, std::size(kTexts) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
