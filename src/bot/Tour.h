#pragma once
// One session of the whole game played by GameBot, from the splash to the
// end: the opening and the consent question, the home screen (language
// pop-up, gift), runs with deaths, a continue by video and one by gem, the
// offer left to run out, end panels, a retry, back home, a language switch,
// a character bought, and the data reset. Used by the soak and by
// `skyswing-bot --tour`.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bot/HumanBot.h"
#include "platform/services/Clock.h"

namespace sky {

class TypeRegistry;

struct TourOptions {
  std::filesystem::path assets;
  int width = 1280, height = 720;
  float frameTime = 0.02f;
  HumanTiming timing;
  // Given to the player before the session starts, so the gem continue and
  // the purchase can happen; also the starting data of a replay.
  int gems = 2, coins = 3000;
  // Seconds a run may last before the bot lets itself die (a stuck swing).
  float runLimit = 90;
  // Called after every frame of the session.
  std::function<void(long frame)> afterFrame;
  // The save files go here (kept); by default a fresh temporary folder, removed afterwards.
  std::optional<std::filesystem::path> dataDir;
};

struct TourResult {
  std::uint64_t seed = 0;
  int firstLinks = 0;    // links before the first death
  int firstScore = 0;    // the run's score at that death
  int runs = 0;          // Gameplay scenes played
  long frames = 0;
  std::vector<std::string> steps;    // what was done, in order
  std::vector<std::string> failures; // steps that could not be done
  std::string script;                // replays the session with the same seed and starting data
};

// The local time a session starts at (as the runner's --now 2026-06-01T12:00:00);
// in a session it runs on with the frames, not the wall clock, so a session
// is the same however fast the machine plays it.
extern const LocalSeconds kTourNow;

TourResult PlayTour(TypeRegistry& registry, std::uint64_t seed, const TourOptions& options);

}  // namespace sky
