#pragma once
// The frame loop without window or sound: a fixed frame time and scripted
// input. The command-line runner and the scenario tests both use it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/InputScript.h"

namespace sky {

struct HeadlessOptions {
  std::string scene;
  long frames = 1;
  float frameTime = 0.02f;  // one physics step a frame
  std::uint64_t seed = 0;
  std::optional<std::string> dataDir;
  int width = 1280, height = 720;
  InputMode inputMode = InputMode::Touch;
  std::filesystem::path assets;
  InputScript script;
};

class HeadlessRunner {
 public:
  // Makes an offscreen renderer for screenshots; installed by the drawing layer.
  using RendererFactory = std::function<std::unique_ptr<FrameRenderer>(int width, int height)>;
  static void SetRendererFactory(RendererFactory factory);

  HeadlessRunner(TypeRegistry& registry, HeadlessOptions options);
  ~HeadlessRunner();

  Engine& engine() { return *engine_; }
  InputScript& script() { return options_.script; }
  long frame() const { return frame_; }

  // Loads the scene. Throws LoadError.
  void Start();
  // Feeds the script's events for the next frame, runs it, saves its screenshots.
  void RunFrame();
  void RunFrames(long count);
  // Start() and every frame of the options.
  void Run();
  // Called after every frame with that frame's number (e.g. to trace it).
  using FrameHook = std::function<void(long frame, Engine& engine)>;
  void SetAfterFrame(FrameHook hook) { afterFrame_ = std::move(hook); }

 private:
  HeadlessOptions options_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<FrameRenderer> renderer_;
  std::vector<std::string> screenshots_;
  FrameHook afterFrame_;
  long frame_ = 0;
};

// The command line of the game: window by default, or the headless runner.
//   skyswing [--headless --scene NAME --frames N [--frame-time S] [--seed N]
//            [--data-dir D] [--screen WxH] [--input-mode touch|mouse]
//            [--assets DIR] [--input FILE] [--trace FILE]]
struct CommandLine {
  bool headless = false;
  bool help = false;
  HeadlessOptions options;
  std::optional<std::filesystem::path> inputFile;
  std::optional<std::filesystem::path> traceFile;  // one line per frame of the swing
  bool inputModeGiven = false;
};
// Throws std::invalid_argument with a message for the user.
CommandLine ParseCommandLine(int argc, const char* const* argv, const std::filesystem::path& defaultAssets);
const char* CommandLineHelp();

}  // namespace sky
