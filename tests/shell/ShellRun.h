#pragma once
// The game's own component types in the in-process headless runner, over
// the real assets or a small assets folder a test writes, with a data
// folder of its own (never the player's) and the posted audio recorded.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LogLines.h"
#include "RecordingAudio.h"
#include "TempFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/host/HeadlessRunner.h"

namespace sky::test {

class ShellRun {
 public:
  // The real assets; `data` is the data folder to use.
  ShellRun(const std::string& scene, const std::filesystem::path& data);
  // Another assets folder (test scenes).
  ShellRun(const std::string& scene, const std::filesystem::path& data, const std::filesystem::path& assets);
  ~ShellRun();

  Engine& engine() { return runner_->engine(); }
  RecordingAudio& audio() { return *audio_; }
  const std::string& scene() { return engine().activeSceneName(); }
  // Loads the first scene (its components are created, not yet started).
  void Start();
  void Frames(long n = 1);
  // Runs frames until the scene is `name` or `limit` frames have run; the
  // frames it took, or -1.
  long FramesUntilScene(std::string_view name, long limit);
  // A tap (down this frame, up the next) at pixels from the bottom-left.
  void Tap(Vec2 at);
  void Release(Vec2 at = {640, 360});
  GameObject* Find(std::string_view name) { return engine().Find(name); }
  int Count(std::string_view name);

  static std::filesystem::path RealAssets();

 private:
  TypeRegistry registry_;
  std::unique_ptr<HeadlessRunner> runner_;
  RecordingAudio* audio_ = nullptr;
};

}  // namespace sky::test
