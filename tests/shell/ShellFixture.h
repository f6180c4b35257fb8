#pragma once
// An engine with the game's types over a folder of its own: scenes written
// by the test, the real HouseAds template, a fresh data folder, the debug
// log kept in memory.

#include <gtest/gtest.h>

#include "TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "game/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/HouseAds.h"
#include "platform/services/Platform.h"

namespace sky::test {

class ShellFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  void SetUp() override {
    SetLogSink(LogSink::None);
    ClearLog();
    root_ = folder_.path();
    std::filesystem::create_directories(root_ / "assets" / "scenes");
    std::filesystem::create_directories(root_ / "assets" / "templates");
    std::filesystem::create_directories(root_ / "data");
    std::filesystem::copy_file(std::filesystem::path(SKYSWING_SOURCE_DIR) / "assets" / "templates" / "HouseAds.json",
                               root_ / "assets" / "templates" / "HouseAds.json");
    SetDataFolder((root_ / "data").string());
    RegisterGameTypes(registry_);
    engine_ = std::make_unique<Engine>(registry_, root_ / "assets");
  }

  void TearDown() override {
    engine_.reset();
  }

  HouseAds& UseHouseAds(HouseAdsOptions options) {
    auto ads = std::make_unique<HouseAds>(*engine_, options);
    HouseAds& ref = *ads;
    engine_->SetAds(std::move(ads));
    return ref;
  }

  void WriteScene(const std::string& name, const std::string& json) {
    std::ofstream(root_ / "assets" / "scenes" / (name + ".json")) << json;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kFrame);
  }
  // Frames until `seconds` of real time have passed.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  static long Count(const std::string& line) {
    return std::count(LogLines().begin(), LogLines().end(), line);
  }
  static bool Logged(const std::string& line) { return Count(line) > 0; }

  TypeRegistry registry_;
  ::sky::test::TempFolder folder_{"shell"};
  std::filesystem::path root_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace sky::test
