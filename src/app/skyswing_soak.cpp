// Plays the whole game again and again in one process with GameBot (see
// bot/Tour.h), one session per seed, and fails on what a long play would
// show: an error line in the log, a stored value outside its range, a
// session that never reached the home screen or a run, or memory that
// grows from session to session. Sanitizer reports end the process (the
// soak script runs it in the ASan + UBSan build with halt_on_error).

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <regex>
#include <string>
#include <vector>
#include <unistd.h>

#include "bot/Tour.h"
#include "game/GameTypes.h"
#include "persistence/SaveLoad.h"
#include "persistence/StoreFile.h"
#include "persistence/StoreKind.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/host/OptionWalk.h"
#include "platform/services/Platform.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang announces AddressSanitizer through __has_feature and GCC through __SANITIZE_ADDRESS__.
// Either way HeapInUse then asks the sanitizer's own allocator, because that one replaces malloc.
#define SKYSWING_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SKYSWING_SOAK_ASAN 1
#endif
#ifdef SKYSWING_SOAK_ASAN
// From the sanitizer runtime (its header is not always installed).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

const char* kHelp =
    "usage: skyswing-soak [--runs N] [--first-seed S] [--keep DIR] [--scripts DIR] [--growth-kb K] [--quiet] [--steps]\n"
    "                     [--history DIR] [--assets DIR]\n"
    "Plays N whole sessions (default 20) of the game headless, seeds S.. (default 1): the\n"
    "opening, the consent question, runs with continues by video and gem, end panels,\n"
    "retries, home, a language switch, a gift, a character bought, now and then the data reset.\n"
    "Fails (exit 1) on an error line in the log, a stored value outside its range, a\n"
    "session that did not reach a run, or heap in use growing by more than K KiB (default\n"
    "2048) from the early sessions to the last ones. --keep DIR keeps each session's data\n"
    "folder as DIR/seed-S/files; --scripts DIR writes each session's input script\n"
    "DIR/seed-S.txt (replay: skyswing --headless --scene Splash --seed S --input FILE over a\n"
    "data folder holding the starting Gems 2 and Coins 3000). --steps prints what each session did\n"
    "and its log. --history DIR keeps every content each store file took, DIR/seed-S/FILE.N.\n";

// The write observer set in main captures nothing, so the folder, the seed and the counts reach it
// through these variables. main sets the seed and clears the counts before each session is played.
std::filesystem::path historyDir;
long historySeed = 0;
std::map<std::string, int> historyCount;

// Counts live allocations rather than the size of the process, so memory that was freed but is
// still held by the allocator does not look like growth.
std::size_t HeapInUse() {
#ifdef SKYSWING_SOAK_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// Both ends are allowed values. Each range in the table starts at 0, so a negative number is
// reported for every key.
struct Bound {
  const char* key;
  int min, max;
};
// Whole numbers the game keeps and the values they may hold.
constexpr Bound kBounds[] = {
    {"Coins", 0, 100000000}, {"Gems", 0, 1000000},  {"BestScore", 0, 100000000}, {"TotalScore", 0, 2000000000},
    {"Level", 0, 31},        {"Player", 0, 9},      {"Audio", 0, 1},             {"IsArabic", 0, 1},
    {"Days", 0, 8},          {"NumRewardedAd", 0, 1000000}, {"Contined", 0, 1000000}, {"Score2Cont", 0, 100000000},
    {"CityChanger", 0, 3},   {"TryNum", 0, 1000000}, {"AdsCounter", 0, 1000000}, {"RateScore", 0, 2000000000},
    {"Rated", 0, 1},         {"GDPR", 0, 1},        {"AdAsked", 0, 1},
};

}  // namespace

// Returns 0 when every session passed, 1 when a session or the heap check failed, and 2 for bad
// options. All sessions share one process and one type registry, since growth from session to
// session could not be seen otherwise.
int main(int argc, char** argv) {
  long runs = 20, firstSeed = 1;
  long growthKb = 2048;
  bool quiet = false, steps = false;
  std::optional<std::filesystem::path> keep, scripts, history;
  std::filesystem::path assets = SKYSWING_ASSETS_DIR;
  try {
    for (sky::OptionWalk walk(argc, argv); walk.Next();) {
      const std::string& a = walk.Option();
      if (a == "--help" || a == "-h") {
        std::fputs(kHelp, stdout);
        return 0;
      } else if (a == "--runs") runs = std::stol(walk.Value());
      else if (a == "--first-seed") firstSeed = std::stol(walk.Value());
      else if (a == "--keep") keep = walk.Value();
      else if (a == "--scripts") scripts = walk.Value();
      else if (a == "--growth-kb") growthKb = std::stol(walk.Value());
      else if (a == "--quiet") quiet = true;
      else if (a == "--steps") steps = true;
      else if (a == "--history") history = walk.Value();
      else if (a == "--assets") assets = walk.Value();
      else throw std::invalid_argument("unknown option " + a);
    }
    if (runs < 1) throw std::invalid_argument("--runs must be positive");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skyswing-soak: %s\n%s", e.what(), kHelp);
    return 2;
  }
  sky::SetLogSink(sky::LogSink::None);
  sky::TypeRegistry registry;
  sky::RegisterGameTypes(registry);
  if (scripts) std::filesystem::create_directories(*scripts);
  sky::TourOptions options;
  options.assets = assets;
  // Every content each store file takes during the sessions, as
  // DIR/seed-S/FILE.N in the order written (a killed session must leave
  // one of them, or a state between two written in a row).
  if (history) {
    historyDir = *history;
    sky::StoreFile::ObserveWrites([](const std::string& path, std::span<const std::uint8_t> bytes) {
      std::filesystem::path dir = historyDir / ("seed-" + std::to_string(historySeed));
      std::filesystem::create_directories(dir);
      std::string name = std::filesystem::path(path).filename().string();
      // The first content of filesIntData in a session becomes filesIntData.0 and the next
      // filesIntData.1. The count is kept per file name, so each store file has its own unbroken
      // series.
      std::ofstream(dir / (name + "." + std::to_string(historyCount[name]++)), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    });
  }
  // Matches parts of words in either case, so "Failed" and "failure" both hit. A harmless new log
  // line that contains one of these words would fail the soak.
  const std::regex errorLine("cannot|error|fail|unavailable|exception|not saved|damaged|unknown",
                             std::regex::icase);
  int problems = 0;
  std::vector<std::size_t> heap;
  std::map<std::string, int> missed;
  long reachedRuns = 0, continues = 0;
  std::vector<std::pair<int, int>> firsts;
  for (long seed = firstSeed; seed < firstSeed + runs; ++seed) {
    // Needed after a stopped session, which skips the clearing further down: its error lines would
    // otherwise be charged to the next seed.
    sky::ClearLog();
    // A folder of the session's own, kept with --keep, else removed after the checks.
    std::filesystem::path base = keep ? *keep : std::filesystem::temp_directory_path() /
                                                    ("skyswing-soak-" + std::to_string(::getpid()));
    // The stores write beside the data folder, not inside it, so "files" sits one level down.
    // Folder and store files then both lie in seed-S and are kept or removed together.
    options.dataDir = base / ("seed-" + std::to_string(seed)) / "files";
    sky::TourResult r;
    historySeed = seed;
    historyCount.clear();
    try {
      r = sky::PlayTour(registry, static_cast<std::uint64_t>(seed), options);
    } catch (const std::exception& e) {
      std::printf("seed %ld: stopped: %s\n", seed, e.what());
      ++problems;
      continue;
    }
    std::vector<std::string> bad;
    // Searched before the stores are opened again for the range check, so lines logged by that
    // reading do not count against the session.
    for (const std::string& line : sky::LogLines())
      if (std::regex_search(line, errorLine)) bad.push_back("log: " + line);
    // The values as the game left them (the store reads its files again).
    sky::SetDataFolder("");
    if (options.dataDir) {
      sky::SetDataFolder(options.dataDir->string());
      for (const Bound& b : kBounds) {
        int v = sky::SaveLoad::GetInt(b.key);
        if (v < b.min || v > b.max)
          bad.push_back(std::string("stored ") + b.key + " = " + std::to_string(v) + " outside " +
                        std::to_string(b.min) + ".." + std::to_string(b.max));
      }
    }
    if (r.runs == 0) bad.push_back("never reached a run");
    reachedRuns += r.runs > 0;
    // Sessions without a run are left out, so their zeros do not pull the percentiles down.
    if (r.runs > 0) firsts.emplace_back(r.firstLinks, r.firstScore);
    for (const std::string& s : r.steps) continues += s == "continued";
    // Steps not done are only reported. They are not added to bad, so they do not fail the soak.
    for (const std::string& f : r.failures) ++missed[f];
    if (scripts) std::ofstream(*scripts / ("seed-" + std::to_string(seed) + ".txt")) << r.script;
    // The parent is seed-S, which holds the data folder and the store files beside it. The error
    // code keeps a failed removal from throwing.
    if (!keep) {
      std::error_code ec;
      std::filesystem::remove_all(options.dataDir->parent_path(), ec);
    }
    // The log is emptied before the heap is measured, otherwise a longer log would show up as
    // growth. The lines wanted for --steps must therefore be copied first.
    std::vector<std::string> log;
    if (steps) log = sky::LogLines();
    sky::ClearLog();
    heap.push_back(HeapInUse());
    if (!quiet || !bad.empty())
      std::printf("seed %ld: %d runs, first %d links score %d, %ld frames, heap %zu KiB%s\n", seed, r.runs,
                  r.firstLinks, r.firstScore, r.frames, heap.back() / 1024, bad.empty() ? "" : ", PROBLEMS:");
    for (const std::string& b : bad) std::printf("  %s\n", b.c_str());
    if (steps) {
      for (const std::string& st : r.steps) std::printf("  done: %s\n", st.c_str());
      for (const std::string& st : r.failures) std::printf("  not done: %s\n", st.c_str());
      for (const std::string& line : log) std::printf("  log: %s\n", line.c_str());
    }
    problems += !bad.empty();
    // If a sanitizer ends the process during the next session, the lines so far are already out,
    // even into a pipe.
    std::fflush(stdout);
  }
  // remove takes the shared folder only when it is empty, so what a stopped session left there
  // stays.
  if (!keep) {
    std::error_code ec;
    std::filesystem::remove(std::filesystem::temp_directory_path() / ("skyswing-soak-" + std::to_string(::getpid())), ec);
  }
  // Early sessions fill caches (pictures, fonts, sounds); after them the
  // heap in use must stay level.
  if (heap.size() >= 8) {
    // With 20 sessions k is 4: sessions 3 to 6 are compared with 17 to 20, and the first two are
    // skipped. With 8, the least allowed, k is 2 and sessions 3 and 4 stand against 7 and 8, so
    // the groups never overlap.
    std::size_t n = heap.size(), k = std::max<std::size_t>(2, n / 5);
    std::vector<std::size_t> early(heap.begin() + 2, heap.begin() + 2 + k), late(heap.end() - k, heap.end());
    std::sort(early.begin(), early.end());
    std::sort(late.begin(), late.end());
    // Medians keep one odd session from deciding the result. The casts come before the subtraction
    // because a heap that shrank would wrap round in size_t and look like huge growth.
    long long grow = static_cast<long long>(late[k / 2]) - static_cast<long long>(early[k / 2]);
    std::printf("heap in use after a session: early median %zu KiB, late median %zu KiB\n", early[k / 2] / 1024,
                late[k / 2] / 1024);
    if (grow > growthKb * 1024) {
      std::printf("heap grew by %lld KiB over the soak\n", grow / 1024);
      ++problems;
    }
  }
  // How far the human-timed player gets in its first run of each session.
  if (!firsts.empty()) {
    // Nearest rank, without interpolation: for 20 values p10 gives 0.1 * 19 + 0.5 = 2.4, so index
    // 2, and p90 gives index 17. The vector is taken by value so that sorting leaves the caller's
    // order alone, and it must not be empty.
    auto pct = [](std::vector<int> v, double p) {
      std::sort(v.begin(), v.end());
      return v[static_cast<std::size_t>(p * (v.size() - 1) + 0.5)];
    };
    std::vector<int> links, scores;
    for (auto [l, sc] : firsts) links.push_back(l), scores.push_back(sc);
    std::printf("first run over %zu sessions: links before the first death p10 %d, median %d, p90 %d; "
                "score p10 %d, median %d, p90 %d\n",
                firsts.size(), pct(links, 0.1), pct(links, 0.5), pct(links, 0.9), pct(scores, 0.1), pct(scores, 0.5),
                pct(scores, 0.9));
  }
  std::printf("sessions %ld, reached a run %ld, continues %ld\n", runs, reachedRuns, continues);
  for (const auto& [step, n] : missed) std::printf("  not done: %s (%d sessions)\n", step.c_str(), n);
  std::printf("%s: %d sessions with problems\n", problems ? "FAIL" : "ok", problems);
  return problems ? 1 : 0;
}
