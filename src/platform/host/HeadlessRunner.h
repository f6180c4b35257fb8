#pragma once
// The frame loop without window or sound: a fixed frame time and scripted
// input. The command-line runner and the scenario tests both use it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/host/RunOptions.h"
#include "platform/input/InputScript.h"
#include "platform/services/Clock.h"

namespace sky {

// Headless, a full-screen house ad closes by itself after this many real
// seconds (a rewarded video once its countdown ends).
inline constexpr float kHeadlessAdClose = 3;

class HeadlessRunner {
 public:
  // A script that takes screenshots gets an offscreen renderer (drawing the
  // world and the interface); without one nothing is drawn.
  HeadlessRunner(TypeRegistry& registry, RunOptions options);
  ~HeadlessRunner();

  Engine& engine() { return *engine_; }
  InputScript& script() { return options_.script; }
  long frame() const { return frame_; }

  // Loads the scene. Throws LoadError.
  void Start();
  // Feeds the script's events for the next frame, runs it, saves its screenshots.
  void RunFrame();
  // Stops early when the game quits or a stop signal arrived.
  void RunFrames(long count);
  // Start() and every frame of the options.
  void Run();
  // Called after every frame with that frame's number (e.g. to trace it).
  using FrameHook = std::function<void(long frame, Engine& engine)>;
  void SetAfterFrame(FrameHook hook) { afterFrame_ = std::move(hook); }

  // From now on SIGINT and SIGTERM end RunFrames before its next frame
  // (installed before SDL starts, so SDL keeps its own handlers off them).
  static void CatchStopSignals();
  // The stop signal that arrived, or 0.
  static int stopSignal();

 private:
  RunOptions options_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<FrameRenderer> renderer_;
  std::vector<std::string> screenshots_;
  FrameHook afterFrame_;
  long frame_ = 0;
};

// The command line of the game: window by default, or the headless runner.
//   skyswing [--headless --scene NAME --frames N [--frame-time S] [--seed N]
//            [--data-dir D] [--screen WxH] [--input-mode touch|mouse]
//            [--assets DIR] [--input FILE] [--trace FILE]] [--now YYYY-MM-DDTHH:MM:SS]
struct CommandLine {
  bool headless = false;
  bool help = false;
  RunOptions options;
  std::optional<std::filesystem::path> inputFile;
  std::optional<std::filesystem::path> traceFile;  // one line per frame of the swing
  bool inputModeGiven = false;
  // The local time the game starts at (SetLocalNow), for both the window and the runner.
  std::optional<LocalSeconds> now;
};
// Throws std::invalid_argument with a message for the user.
CommandLine ParseCommandLine(int argc, const char* const* argv, const std::filesystem::path& defaultAssets);
const char* CommandLineHelp();

}  // namespace sky
