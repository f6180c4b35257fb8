/*
 * Runs one scene headless for a test. The constructor starts it from the options, after which a
 * test alternates input or placement with running frames, since a touch shows in the flags only
 * once the next frame runs. The waits by physics or game time also advance in whole frames, so
 * they can overshoot slightly.
 */
#include "SwingRun.h"

#include <stdexcept>
#include <string>

#include <unistd.h>

#include "game/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/time/Time.h"

namespace sky::test {

SwingRun::SwingRun(SwingOptions options) {
  if (options.dataDir.empty()) {
    own_ = std::make_unique<TempFolder>("run");
    dataDir_ = own_->path();
  } else {
    dataDir_ = options.dataDir;
  }
  SetLogSink(LogSink::None);
  // The log outlives a run, so it is emptied before the start and the counts cover this run alone.
  ClearLog();
  RegisterGameTypes(registry_);
  RunOptions ho;
  ho.scene = options.scene;
  ho.width = options.width;
  ho.height = options.height;
  ho.inputMode = options.mode;
  ho.seed = options.seed;
  ho.script = std::move(options.script);
  ho.dataDir = (dataDir_ / "files").string();
  ho.assets = options.assets.empty() ? std::filesystem::path(SKYSWING_SOURCE_DIR) / "assets" : options.assets;
  ho.ads = options.ads;
  runner_ = std::make_unique<HeadlessRunner>(registry_, std::move(ho));
  // Before Start, so that sounds posted while the scene is created are recorded too.
  audio_ = &RecordAudio(engine());
  runner_->Start();
}

SwingRun::~SwingRun() {
  // The engine goes first, while a temporary data folder still exists.
  runner_.reset();
}

ThePlayer& SwingRun::player() {
  GameObject* o = engine().FindWithTag("Player");
  if (!o || !o->GetComponent<ThePlayer>()) throw std::runtime_error("no character in the scene");
  return *o->GetComponent<ThePlayer>();
}

GameObject& SwingRun::object(std::string_view name) {
  GameObject* o = engine().Find(name);
  if (!o) throw std::runtime_error("no object " + std::string(name));
  return *o;
}

void SwingRun::Frames(int n) { runner_->RunFrames(n); }
void SwingRun::Down(Vec2 at) { engine().input().FingerDown(0, at); }
void SwingRun::Move(Vec2 at) { engine().input().FingerMove(0, at); }
void SwingRun::Up(Vec2 at) { engine().input().FingerUp(0, at); }
void SwingRun::Cancel() { engine().input().FingerCancel(0); }

void SwingRun::Place(Vec3 position, Vec2 velocity) {
  ThePlayer& p = player();
  p.transform().SetPosition(position);
  p.Body->SetVelocity(velocity);
}

void SwingRun::Steps(int n) {
  const double until = engine().physicsTime() + n * Time::kPhysicsStep - 1e-6;
  while (engine().physicsTime() < until) Frames(1);
}

// Needs a time scale above zero, or the loop never ends. At scale 0.33 and 0.02 s frames, 0.2 s
// takes 31 frames.
void SwingRun::GameSeconds(float seconds) {
  const double until = engine().time().time() + seconds - 1e-6;
  while (engine().time().time() < until) Frames(1);
}

}  // namespace sky::test
