#include "ShellRun.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

#include "game/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/services/Platform.h"

namespace sky::test {

int RecordingAudio::Count(std::string_view event, AudioAction action) const {
  int n = 0;
  for (const Posted& p : posted)
    if (p.event == event && p.action == action) ++n;
  return n;
}

TempFolder::TempFolder(std::string_view what) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  for (char& c : name)
    if (c == '/') c = '-';
  path_ = std::filesystem::temp_directory_path() /
          ("skyswing-shell-" + std::to_string(::getpid()) + "-" + name + "-" + std::string(what));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempFolder::Write(const std::string& relative, const std::string& text) const {
  std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

std::filesystem::path ShellRun::RealAssets() { return std::filesystem::path(SKYSWING_SOURCE_DIR) / "assets"; }

ShellRun::ShellRun(const std::string& scene, const std::filesystem::path& data) : ShellRun(scene, data, RealAssets()) {}

ShellRun::ShellRun(const std::string& scene, const std::filesystem::path& data, const std::filesystem::path& assets) {
  SetLogSink(LogSink::None);
  ClearLog();
  RegisterGameTypes(registry_);
  RunOptions ho;
  ho.scene = scene;
  ho.assets = assets;
  ho.dataDir = (data / "files").string();
  runner_ = std::make_unique<HeadlessRunner>(registry_, std::move(ho));
  auto audio = std::make_unique<RecordingAudio>();
  audio_ = audio.get();
  engine().SetAudio(std::move(audio));
}

ShellRun::~ShellRun() = default;

void ShellRun::Start() { runner_->Start(); }
void ShellRun::Frames(long n) { runner_->RunFrames(n); }

long ShellRun::FramesUntilScene(std::string_view name, long limit) {
  for (long i = 1; i <= limit; ++i) {
    Frames(1);
    if (scene() == name) return i;
  }
  return -1;
}

void ShellRun::Tap(Vec2 at) {
  engine().input().FingerDown(0, at);
  Frames(1);
  engine().input().FingerUp(0, at);
  Frames(1);
}

void ShellRun::Release(Vec2 at) {
  engine().input().FingerDown(0, at);
  Frames(1);
  engine().input().FingerUp(0, at);
}

int ShellRun::Count(std::string_view name) {
  int n = 0;
  for (const auto& o : engine().objects())
    if (!o->destroyed() && o->name() == name) ++n;
  return n;
}

std::vector<std::string> LogStartingWith(std::string_view prefix) {
  std::vector<std::string> out;
  for (const std::string& l : LogLines())
    if (std::string_view(l).substr(0, prefix.size()) == prefix) out.push_back(l);
  return out;
}

}  // namespace sky::test
