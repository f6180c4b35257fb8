// Reading the stored gift date, which the home screen does once as it starts.
// Warm: the designator table and the calendars are built. Cold: the first
// read of a process, timed in fresh processes of skyswing-dates, against one
// that reads only our own form (so process start and library loading cancel).

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "home/GiftDate.h"
#include "support/AllocationCounter.h"

extern char** environ;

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
BENCHMARK(BM_ReadGiftDate)->DenseRange(0, std::size(kTexts) - 1)->Unit(benchmark::kMicrosecond);

// One fresh process of the date tool reading one line.
void RunTool(const char* line) {
  int in[2];
  if (pipe(in) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 01 /*O_WRONLY*/, 0);
  std::string tool = SKYSWING_DATES_TOOL;
  std::string nowFlag = "--now", nowValue = "2025-03-01T12:00:00";
  char* argv[] = {tool.data(), nowFlag.data(), nowValue.data(), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ) == 0) {
    close(in[0]);
    const std::string text = std::string(line) + "\n";
    if (write(in[1], text.data(), text.size()) < 0) {}
    close(in[1]);
    int status;
    waitpid(pid, &status, 0);
  } else {
    close(in[0]);
    close(in[1]);
  }
  posix_spawn_file_actions_destroy(&actions);
}

// Wall clock of a whole process: the difference between the two is what the
// first culture-form read of a game session costs (ICU's locale data opened,
// the designator table built, a calendar made).
void BM_FreshProcess(benchmark::State& state) {
  const Text& t = kTexts[state.range(0)];
  state.SetLabel(t.what);
  for (auto _ : state) RunTool(t.text);
}
BENCHMARK(BM_FreshProcess)->Arg(0)->Arg(2)->Arg(3)->Arg(7)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
