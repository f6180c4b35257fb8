#pragma once
// The real "Home" scene in the in-process headless runner, over a data
// folder of its own and a clock the test sets, with the posted audio events
// recorded.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "home/HomeManger.h"
#include "home/charcterSelector.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/host/HeadlessRunner.h"
#include "platform/services/Clock.h"
#include "LogLines.h"
#include "RecordingAudio.h"
#include "TempFolder.h"

namespace sky::test {

// 2026-06-15 12:00:00 local time, and moments counted from it.
LocalSeconds Noon();
std::string GiftText(LocalSeconds when);

class HomeRun {
 public:
  // A fresh, empty data folder for this test; nothing loaded yet.
  HomeRun();
  ~HomeRun();

  // Sets the clock to `now` and loads "Home", running its first frame.
  void Open(LocalSeconds now = Noon());
  // Runs frames of 0.02 s (scene loads asked for in them happen).
  void Frames(int n = 1);
  // Presses and releases the widget at this path on the screen (two frames).
  void Press(std::string_view path);
  void BackKey();

  Engine& engine() { return runner_->engine(); }
  HeadlessRunner& runner() { return *runner_; }
  RecordingAudio& audio() { return *audio_; }
  HomeManger& home();
  charcterSelector& selector();
  // The object at a path of names from a root ("Canvas/GiftPanel"); throws when missing.
  GameObject& At(std::string_view path);
  bool Shown(std::string_view path) { return At(path).activeInHierarchy(); }
  std::string TextAt(std::string_view path);
  // The label of a two-language text: the shown one of its "Eng"/"Ar" children.
  std::string LabelAt(std::string_view path);

  int LogCount(std::string_view line) const { return test::LogCount(line); }
  int LogCountStartingWith(std::string_view prefix) const { return test::LogCountStartingWith(prefix); }
  const std::filesystem::path& data() const { return data_; }

  float startVolume = 1;  // the master volume before the scene loads
  // A live ads facade, initialised, as the opening scenes leave it; the
  // house ads load each type after `adLoadDelay` real seconds.
  bool withAds = false;
  float adLoadDelay = 1;

 private:
  TypeRegistry registry_;
  TempFolder root_{"home"};
  std::filesystem::path data_;
  std::unique_ptr<HeadlessRunner> runner_;
  RecordingAudio* audio_ = nullptr;
};

}  // namespace sky::test
