// Plays a scene headless with the human-timed bot, one run per seed, and
// prints how far each run got and the distribution of links before the
// first death. Each run's input script can be kept and replayed with
//   skyswing --headless --scene NAME --seed S --frames N --input FILE [--trace T]

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bot/BotRun.h"
#include "game/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/host/OptionWalk.h"

namespace {

const char* kHelp =
    "usage: skyswing-bot [--scene NAME] [--seeds N] [--first-seed S] [--frames N]\n"
    "                    [--frame-time S] [--screen WxH] [--assets DIR] [--lay-field]\n"
    "                    [--field-step STEP]\n"
    "                    [--stop-after LINKS] [--reaction A:B] [--hold A:B] [--jitter J] [--scripts DIR] [--traces DIR] [--quiet]\n"
    "                    [--windows LINKS] [--crossable]\n"
    "Plays NAME (default Gameplay) once per seed with a player of human timing: it touches\n"
    "A..B s (default 0.1:0.3) after the next ledge comes into reach, holds A..B s (0.3:0.8),\n"
    "each +-J s (0.05). Prints each run and the distribution of links before the first death.\n"
    "--stop-after ends a run once it has made LINKS links.\n"
    "--scripts DIR writes DIR/seed-S.txt, the input script of each run, --traces DIR its\n"
    "trace (as the runner's --trace) as DIR/seed-S.trace; --lay-field lays\n"
    "towers by the run's gap and height rules in a scene that has no run manager\n"
    "(--field-step: all of them at that difficulty step).\n"
    "--windows LINKS measures, at each of the first LINKS links of every seed, the widest\n"
    "window of holds and of next touches that a steady player carries on from.\n"
    "--crossable asks, for every run that died, whether any timing of its last swing and\n"
    "of the next touch would have linked the next tower, or failing that any hold of the\n"
    "swing before it, a steady player carrying on.\n";

// Accepts the string only if all of it is a number: stof stops at the first character it cannot
// use, so the count it read is compared with the length. "0.3s" reads 3 of 4 and is refused; when
// stof throws, the count goes back to 0.
float Float(const std::string& flag, const std::string& s) {
  std::size_t used = 0;
  float v = 0;
  try {
    v = std::stof(s, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // An empty string has length 0, which equals the count after a failed parse, so it needs its own
  // check.
  if (used != s.size() || s.empty()) throw std::invalid_argument(flag + ": not a number: " + s);
  return v;
}

// Splits at the first colon, so "0.1:0.3" gives lo 0.1 and hi 0.3; a second colon falls into the
// second half, where Float refuses it. Equal ends are allowed. Both outputs are written before
// their order is checked.
void Range(const std::string& flag, const std::string& s, float& lo, float& hi) {
  std::size_t c = s.find(':');
  if (c == std::string::npos) throw std::invalid_argument(flag + " expects A:B, e.g. 0.1:0.3");
  lo = Float(flag, s.substr(0, c));
  hi = Float(flag, s.substr(c + 1));
  if (lo > hi) throw std::invalid_argument(flag + ": A must not exceed B");
}

}  // namespace

// Reads the options, plays the seeds, runs the two optional measurements, then prints the summary.
// The exit status is 2 for a bad command line, 1 when playing a seed throws, and 0 after the
// report or --help.
int main(int argc, char** argv) {
  sky::BotRunOptions options;
  // Set before parsing so that --assets can replace it.
  options.assets = SKYSWING_ASSETS_DIR;
  long seeds = 50, firstSeed = 1;
  std::optional<std::filesystem::path> scripts, traces;
  bool quiet = false;
  int windows = 0;
  bool crossable = false;
  try {
    for (sky::OptionWalk walk(argc, argv); walk.Next();) {
      const std::string& a = walk.Option();
      if (a == "--help" || a == "-h") {
        std::fputs(kHelp, stdout);
        return 0;
      } else if (a == "--scene") options.scene = walk.Value();
      else if (a == "--seeds") seeds = std::stol(walk.Value());
      else if (a == "--first-seed") firstSeed = std::stol(walk.Value());
      else if (a == "--frames") options.maxFrames = std::stol(walk.Value());
      else if (a == "--frame-time") options.frameTime = Float(a, walk.Value());
      else if (a == "--assets") options.assets = walk.Value();
      else if (a == "--lay-field") options.layField = true;
      else if (a == "--field-step") options.fieldStep = std::stoi(walk.Value());
      else if (a == "--stop-after") options.stopAfterLinks = std::stoi(walk.Value());
      else if (a == "--reaction") Range(a, walk.Value(), options.timing.reactionMin, options.timing.reactionMax);
      else if (a == "--hold") Range(a, walk.Value(), options.timing.holdMin, options.timing.holdMax);
      else if (a == "--jitter") options.timing.jitter = Float(a, walk.Value());
      else if (a == "--scripts") scripts = walk.Value();
      else if (a == "--traces") traces = walk.Value();
      else if (a == "--quiet") quiet = true;
      else if (a == "--windows") windows = std::stoi(walk.Value());
      else if (a == "--crossable") crossable = true;
      else if (a == "--screen") {
        std::string s = walk.Value();
        std::size_t x = s.find('x');
        if (x == std::string::npos) throw std::invalid_argument("--screen expects WxH, e.g. 1280x720");
        // "1280x720" has its x at index 4, so the width is read from "1280" and the height from
        // "720".
        options.width = std::stoi(s.substr(0, x));
        options.height = std::stoi(s.substr(x + 1));
      } else {
        throw std::invalid_argument("unknown option " + a);
      }
    }
    // The negated comparison also refuses NaN, which stof accepts as "nan"; a test for frameTime
    // <= 0 would let it pass.
    if (seeds < 1 || options.maxFrames < 1 || !(options.frameTime > 0)) throw std::invalid_argument("counts must be positive");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skyswing-bot: %s\n%s", e.what(), kHelp);
    return 2;
  }

  sky::SetLogSink(sky::LogSink::None);
  sky::TypeRegistry registry;
  sky::RegisterGameTypes(registry);
  // Opening a file for writing does not create its folder, so the folders are made before the
  // first run.
  if (scripts) std::filesystem::create_directories(*scripts);
  if (traces) std::filesystem::create_directories(*traces);
  std::vector<sky::BotRunResult> runs;
  // Keyed by the end's name, so the closing line lists the ends in alphabetical order; a new name
  // starts at 0.
  std::map<std::string, int> ends;
  try {
    // The upper bound is exclusive: --first-seed 5 with --seeds 3 plays 5, 6 and 7.
    for (long s = firstSeed; s < firstSeed + seeds; ++s) {
      // Lines logged under one seed must not carry over into the next.
      sky::ClearLog();
      if (traces) options.traceFile = *traces / ("seed-" + std::to_string(s) + ".trace");
      sky::BotRunResult r = sky::PlayOneSeed(registry, static_cast<std::uint64_t>(s), options);
      ++ends[sky::RunEndName(r.end)];
      if (!quiet)
        std::printf("seed %ld: %d links, %s at frame %ld (next gap %.2f, rise %.2f)\n", s, r.links,
                    sky::RunEndName(r.end), r.frames, r.gap, r.rise);
      // The temporary stream is closed at the end of the statement, so each script is written out
      // before the next seed starts.
      if (scripts) std::ofstream(*scripts / ("seed-" + std::to_string(s) + ".txt")) << r.script;
      // Moved last, because the count, the printed line and the script above still read r.
      runs.push_back(std::move(r));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skyswing-bot: %s\n", e.what());
    return 1;
  }
  if (windows > 0) {
    // Both start far above a plausible width in seconds, so the first window measured replaces
    // them.
    float minHold = 1e9f, minTouch = 1e9f;
    for (long s = firstSeed; s < firstSeed + seeds; ++s) {
      for (const sky::TimingWindow& w : sky::MeasureWindows(registry, static_cast<std::uint64_t>(s), options, windows)) {
        std::printf("seed %ld link %d: hold %.2f..%.2f s (%.2f), touch %.2f..%.2f s after the release (%.2f)\n", s,
                    w.link, w.holdFrom, w.holdTo, w.holdWidth(), w.touchFrom, w.touchTo, w.touchWidth());
        // The two minima are tracked apart, so they may come from different links or seeds.
        minHold = std::min(minHold, w.holdWidth());
        minTouch = std::min(minTouch, w.touchWidth());
      }
    }
    std::printf("narrowest windows: hold %.2f s, touch %.2f s\n", minHold, minTouch);
  }
  if (crossable) {
    int impossible = 0;
    for (const sky::BotRunResult& r : runs) {
      // A run that ended alive has no death to examine.
      if (r.end == sky::RunEnd::Alive) continue;
      // Starts at 0 for each run, so the number printed belongs to that run alone.
      int tries = 0;
      bool ok = sky::AnyTimingCrosses(registry, r, options, tries);
      if (!ok) ++impossible;
      // The width of the type behind a 64-bit seed's name varies by platform, so the cast makes it
      // match %llu.
      std::printf("seed %llu: %s (%d timings tried)\n", static_cast<unsigned long long>(r.seed),
                  ok ? "a timing crosses where it died" : "no timing crosses where it died", tries);
    }
    std::printf("deaths on a gap no timing crosses: %d\n", impossible);
  }
  // There is at least one run to summarise here: seeds is at least 1, and a seed that throws has
  // already ended the program.
  sky::LinkDistribution d = sky::Summarise(runs);
  std::printf("links before the first death over %zu seeds: median %g, quartiles %d..%d, min %d, max %d\n",
              runs.size(), d.median, d.q1, d.q3, d.min, d.max);
  std::printf("links:");
  for (int l : d.links) std::printf(" %d", l);
  std::printf("\nends:");
  for (const auto& [name, n] : ends) std::printf(" %s %d;", name.c_str(), n);
  std::printf("\n");
  return 0;
}
