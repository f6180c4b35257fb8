/*
 * Runs the engine in process for tests: construction clears the shared log, registers the types
 * and installs recording audio, Start loads the first scene, and the frame and touch helpers then
 * advance it one frame at a time.
 */
#include "ShellRun.h"

#include "game/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/services/Platform.h"

namespace sky::test {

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
  // Taken before the move: the engine owns the recorder afterwards, and audio_ only points at it.
  audio_ = audio.get();
  engine().SetAudio(std::move(audio));
}

ShellRun::~ShellRun() = default;

void ShellRun::Start() { runner_->Start(); }
void ShellRun::Frames(long n) { runner_->RunFrames(n); }

long ShellRun::FramesUntilScene(std::string_view name, long limit) {
  for (long i = 1; i <= limit; ++i) {
    Frames(1);
    // Tested after the frame, so a scene that is already current still costs one frame and gives
    // 1, not 0.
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

// Unlike Tap, no frame runs after the finger lifts; the caller's next frame handles the release.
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

}  // namespace sky::test
