#pragma once
// The game's own component types in the in-process headless runner, over
// the real assets or a small assets folder a test writes, with a data
// folder of its own (never the player's) and the posted audio recorded.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioEvents.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/host/HeadlessRunner.h"

namespace sky::test {

class RecordingAudio final : public AudioEvents {
 public:
  struct Posted {
    std::string event;
    AudioAction action;
  };
  void Post(std::string_view event, AudioAction action) override { posted.push_back({std::string(event), action}); }
  void SetMasterVolume(float v) override { volume_ = v; }
  float masterVolume() const override { return volume_; }
  int Count(std::string_view event, AudioAction action) const;
  std::vector<Posted> posted;

 private:
  float volume_ = 1;
};

// A temporary folder, removed with the object.
class TempFolder {
 public:
  explicit TempFolder(std::string_view what);
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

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

// Log lines starting with `prefix`.
std::vector<std::string> LogStartingWith(std::string_view prefix);

}  // namespace sky::test
