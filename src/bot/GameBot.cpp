/*
 * Drives a headless runner through a session by adding touch and key events to its script and
 * running frames. Waits, taps and reactions all go through Frame, which hands the frame to the
 * swing player while one exists and otherwise just runs it. Each event carries the current frame
 * number, so it is added before that frame runs. Waiting is counted in frames, not by a clock.
 */
#include "bot/GameBot.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/host/HeadlessRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace sky {

GameBot::GameBot(HeadlessRunner& runner, std::uint64_t seed, HumanTiming timing, float frameTime, int width,
                 int height)
    : runner_(runner), timing_(timing), frameTime_(frameTime), width_(width), height_(height), seed_(seed),
      random_(seed) {}

GameBot::~GameBot() = default;

long GameBot::frame() const { return runner_.frame(); }
Engine& GameBot::engine() { return runner_.engine(); }

float GameBot::Draw(float lo, float hi) {
  return random_.Range(lo, hi) + random_.Range(-timing_.jitter, timing_.jitter);
}

void GameBot::Frame() {
  if (swing_) {
    swing_->Decide();
    swing_->Watch();
  } else {
    runner_.RunFrame();
  }
}

bool GameBot::WaitFor(const std::function<bool()>& done, float seconds) {
  // Seconds become a frame limit: 10 s at 0.02 s a frame allows 500 frames. The condition is
  // tested before the limit, so it still counts when it comes true on the last frame.
  long last = runner_.frame() + static_cast<long>(seconds / frameTime_);
  while (!done()) {
    if (runner_.frame() >= last || runner_.engine().quitRequested()) return false;
    Frame();
  }
  return true;
}

bool GameBot::WaitScene(std::string_view scene, float seconds) {
  return WaitFor([&] { return runner_.engine().activeSceneName() == scene; }, seconds);
}

namespace {
const GameObject* Active(const Engine& engine, std::string_view path) {
  // Only the last name is compared first: building every object's path
  // each frame of a wait would be most of the bot's time.
  std::size_t slash = path.rfind('/');
  std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  for (const auto& object : engine.objects()) {
    if (object->destroyed() || !object->activeInHierarchy() || object->name() != last) continue;
    // Objects under different parents can share a last name, so the full path settles it.
    if (object->Path() == path) return object.get();
  }
  return nullptr;
}
}  // namespace

bool GameBot::Shows(std::string_view path) const { return Active(runner_.engine(), path) != nullptr; }

bool GameBot::AdShowing() const { return Shows("HouseAds/Interstitial") || Shows("HouseAds/Video"); }

const GameObject* GameBot::Pressable(std::string_view path) const {
  // While an ad shows, only paths that start with HouseAds/ can be pressed.
  if (AdShowing() && path.rfind("HouseAds/", 0) != 0) return nullptr;
  const GameObject* object = Active(runner_.engine(), path);
  if (!object) return nullptr;
  const Button* button = object->GetComponent<Button>();
  if (!button || !button->interactable) return nullptr;
  return object;
}

void GameBot::Add(bool down, Vec2 at) {
  InputScript::Event e;
  e.frame = runner_.frame();
  e.kind = down ? InputScript::Kind::TouchBegan : InputScript::Kind::TouchEnded;
  // Whole pixels, so the written script replays the very same touches.
  e.position = {std::round(at.x), std::round(at.y)};
  runner_.script().Add(e);
}

bool GameBot::Tap(std::string_view path, float seconds) {
  if (!WaitFor([&] { return Pressable(path) != nullptr; }, seconds)) return false;
  // A person sees the button, then reaches for it.
  long react = static_cast<long>(Draw(timing_.reactionMin, timing_.reactionMax) / frameTime_ + 0.5f);
  for (long i = 0; i < react; ++i) Frame();
  // Looked up again, since the button may have been hidden, disabled or destroyed during the
  // reaction frames.
  const GameObject* object = Pressable(path);
  if (!object) return false;  // gone meanwhile (e.g. the offer ran out)
  Vec2 at = RectTransform::PlaceOnScreen(*object, width_, height_).rect.center();
  Add(true, at);
  Frame();
  // At 0.02 s a frame the press lasts 3 to 8 frames. The first has already run, so the loop counts
  // from 1.
  long press = std::max(1L, static_cast<long>(random_.Range(0.06f, 0.16f) / frameTime_ + 0.5f));
  for (long i = 1; i < press; ++i) Frame();
  Add(false, at);
  Frame();
  return true;
}

void GameBot::TapScreen() {
  Vec2 at{width_ * 0.5f, height_ * 0.5f};
  Add(true, at);
  Frame();
  for (long i = static_cast<long>(random_.Range(0.06f, 0.16f) / frameTime_); i > 0; --i) Frame();
  Add(false, at);
  Frame();
}

void GameBot::Back() {
  InputScript::Event e;
  e.frame = runner_.frame();
  e.kind = InputScript::Kind::BackKey;
  runner_.script().Add(e);
  Frame();
}

int GameBot::SwingUntilDeath(float seconds) {
  // The swing count goes into the seed, so each run of a session gets its own timing stream yet
  // repeats with the session's seed: seed 2 gives 81007 for the first swing and 88926 for the
  // second.
  swing_ = std::make_unique<HumanBot>(runner_, seed_ * 40503u + 1 + 7919u * swings_++, timing_, frameTime_);
  swing_->touchAt = {std::round(width_ * 0.5f), std::round(height_ * 0.42f)};
  HumanBot& bot = *swing_;
  WaitFor([&] { return bot.end() != RunEnd::Alive; }, seconds);
  int links = bot.links();
  // The links are read before the player is destroyed. From here on Frame runs plain frames, so no
  // swing touches mix with later taps.
  swing_.reset();
  // A finger still down at the death is lifted, as a person's would be.
  const auto& events = runner_.script().events();
  // The newest touch event decides: an end means the finger is already up, while a begin is closed
  // at the same position.
  for (auto it = events.rbegin(); it != events.rend(); ++it) {
    if (it->kind == InputScript::Kind::TouchEnded) break;
    if (it->kind == InputScript::Kind::TouchBegan) {
      Add(false, it->position);
      Frame();
      break;
    }
  }
  return links;
}

std::string GameBot::script() const {
  std::string s = "# a human-timed player of the whole game\n";
  char line[96];
  // The runner's script holds the swing player's touches as well as the taps made here, so one
  // pass writes both.
  for (const InputScript::Event& e : runner_.script().events()) {
    const char* what = nullptr;
    switch (e.kind) {
      case InputScript::Kind::TouchBegan: what = "touch began"; break;
      case InputScript::Kind::TouchEnded: what = "touch ended"; break;
      case InputScript::Kind::BackKey:
        std::snprintf(line, sizeof line, "%ld key back\n", e.frame);
        s += line;
        continue;
      default: continue;
    }
    std::snprintf(line, sizeof line, "%ld %s %d %d\n", e.frame, what, static_cast<int>(e.position.x),
                  static_cast<int>(e.position.y));
    s += line;
  }
  return s;
}

}  // namespace sky
