#pragma once
// Whole runs of a scene played by the human-timed bot, one per seed, each in
// a fresh headless runner with a data folder of its own; and replays of an
// input script with what the swing did.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bot/HumanBot.h"
#include "platform/input/InputScript.h"

namespace sky {

class TypeRegistry;

struct BotRunOptions {
  std::string scene = "Gameplay";
  std::filesystem::path assets;
  int width = 1280, height = 720;
  float frameTime = 0.02f;
  long maxFrames = 6000;
  bool layField = false;  // lay the field here (scenes without a run manager)
  int fieldStep = 0;      // and, when above 0, lay it all at this step
  int stopAfterLinks = 0; // 0: play on until the character dies or maxFrames
  HumanTiming timing;
  // The save files go here; by default into a fresh temporary folder that is
  // removed afterwards, so a bot never touches a player's data.
  std::optional<std::filesystem::path> dataDir;
  // When set, the swing trace of the run (as --trace of the runner) goes here.
  std::optional<std::filesystem::path> traceFile;
};

struct BotRunResult {
  std::uint64_t seed = 0;
  int links = 0;
  RunEnd end = RunEnd::Alive;
  long frames = 0;
  std::string script;
  std::vector<TouchRecord> touches;
  // At the end: the gap from the ledge linked last to the next one (edge to
  // edge) and how much higher the next one is; 0 when not seen.
  float gap = 0, rise = 0;
};

// The runner's seed is `seed`; the bot draws its timing from its own stream of the same seed.
BotRunResult PlayOneSeed(TypeRegistry& registry, std::uint64_t seed, const BotRunOptions& options);

// Plays `script` on the same scene and seed, frame by frame, until the
// character dies or `frames` have run: the forward links made and how it ended.
BotRunResult Replay(TypeRegistry& registry, std::uint64_t seed, const InputScript& script, long frames,
                    const BotRunOptions& options);

struct LinkDistribution {
  std::vector<int> links;  // sorted
  double median = 0;
  int min = 0, max = 0, q1 = 0, q3 = 0;
};
LinkDistribution Summarise(const std::vector<BotRunResult>& runs);

}  // namespace sky

namespace sky {

// The windows of good timing at one link of a run: holds of that link, and
// touches for the next one after the run's own release, that a steady player
// (reaction 0.2 s, hold 0.55 s, no jitter) can carry on from for two more links.
struct TimingWindow {
  int link = 0;                  // 1 for the first link of the run
  float holdFrom = 0, holdTo = 0;    // seconds after the touch (widest good interval)
  float touchFrom = 0, touchTo = 0;  // seconds after the release
  float holdWidth() const { return holdTo - holdFrom; }
  float touchWidth() const { return touchTo - touchFrom; }
};

// Plays `seed` with the human-timed bot up to `links` links, then probes each
// of them by replaying the run with other holds and touch times.
std::vector<TimingWindow> MeasureWindows(TypeRegistry& registry, std::uint64_t seed, const BotRunOptions& options,
                                         int links);

}  // namespace sky

namespace sky {

// Whether any timing could have carried a run that died past the gap where
// it died: replays the run up to its last link, then tries holds of that
// link (0.1-1.2 s) and next touches after the release (0-1.5 s, held 0.55 s)
// until one links the next tower alive; failing that, holds of the link
// before (0.1-1.2 s), each followed by a steady player (reaction 0.2 s, hold
// 0.55 s), until one gets past where the run died. `tries` counts the replays.
bool AnyTimingCrosses(TypeRegistry& registry, const BotRunResult& run, const BotRunOptions& options, int& tries);

}  // namespace sky
