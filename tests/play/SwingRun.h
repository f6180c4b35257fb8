#pragma once
// The real swing scene in the in-process headless runner, with the posted
// audio events recorded and small helpers to touch the screen.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "LogLines.h"
#include "RecordingAudio.h"
#include "TempFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/host/HeadlessRunner.h"
#include "platform/input/InputScript.h"
#include "play/ThePlayer.h"

namespace sky::test {

// The swing scene is laid out for a character and towers at size 1 and
// written at the size their templates are built at, stretched about the fall
// limit (tools/make_swing_scene.py). Scene() gives the scene's place for a
// place of that layout; speeds grow with the square root of the size.
inline constexpr float kSwingScale = 3;
inline Vec3 Scene(float x, float y) { return {x * kSwingScale, -8.2f + (y + 8.2f) * kSwingScale, 0}; }
inline float SceneSpeed(float v) { return v * 1.7320508f; }

struct SwingOptions {
  int width = 1280, height = 720;
  InputMode mode = InputMode::Touch;
  std::string scene = "Swing";
  // Where the run keeps its save files; empty: a fresh temporary folder.
  std::filesystem::path dataDir;
  HouseAdsOptions ads;
  // Where its scenes and templates are; empty: the repository's assets.
  std::filesystem::path assets;
  std::uint64_t seed = 0;
  InputScript script;  // played by Frames() as the headless runner plays it
};

class SwingRun {
 public:
  explicit SwingRun(SwingOptions options = {});
  ~SwingRun();

  Engine& engine() { return runner_->engine(); }
  HeadlessRunner& runner() { return *runner_; }
  ThePlayer& player();
  GameObject& object(std::string_view name);
  RecordingAudio& audio() { return *audio_; }
  TypeRegistry& registry() { return registry_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Runs frames (the first one starts the scene's components).
  void Frames(int n = 1);
  // Runs frames until `n` physics steps have passed: a death slows the game
  // to the continue offer's speed, and what counts steps must not care.
  void Steps(int n);
  // Runs frames until `seconds` of game time have passed.
  void GameSeconds(float seconds);
  // Touch events for the next frame, at pixels from the bottom-left.
  void Down(Vec2 at = {640, 360});
  void Move(Vec2 at = {640, 360});
  void Up(Vec2 at = {640, 360});
  void Cancel();

  // Puts the character at `position` with `velocity`.
  void Place(Vec3 position, Vec2 velocity = {});
  // Log lines since the run started that equal `line` / start with `prefix`.
  static int LogCount(std::string_view line) { return test::LogCount(line); }
  static int LogCountStartingWith(std::string_view prefix) { return test::LogCountStartingWith(prefix); }

 private:
  // A data folder of the run's own, removed with it: no test touches the player's saves.
  std::unique_ptr<TempFolder> own_;
  std::filesystem::path dataDir_;
  TypeRegistry registry_;
  std::unique_ptr<HeadlessRunner> runner_;
  RecordingAudio* audio_ = nullptr;
};

}  // namespace sky::test
