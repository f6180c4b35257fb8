/*
 * Plays the swing in a two-part cycle: Decide turns the last view into planned touch and lift
 * times and adds the events that are due, then Watch runs the frame, looks again and updates links
 * and ending. One touch is planned at a time, and the next is planned only after the lift.
 */
#include "bot/HumanBot.h"

#include "platform/host/HeadlessRunner.h"

namespace sky {

const char* RunEndName(RunEnd end) {
  switch (end) {
    case RunEnd::Alive: return "alive";
    case RunEnd::Struck: return "struck a ledge";
    case RunEnd::Fell: return "fell";
    case RunEnd::Missed: return "held a missed shot";
  }
  return "?";
}

HumanBot::HumanBot(HeadlessRunner& runner, std::uint64_t seed, HumanTiming timing, float frameTime)
    : runner_(runner), timing_(timing), frameTime_(frameTime), random_(seed) {}

float HumanBot::Now() const { return static_cast<float>(runner_.frame()) * frameTime_; }

float HumanBot::Draw(float lo, float hi) {
  return random_.Range(lo, hi) + random_.Range(-timing_.jitter, timing_.jitter);
}

void HumanBot::Touch(bool down) {
  long frame = runner_.frame();
  InputScript::Event e;
  e.frame = frame;
  e.kind = down ? InputScript::Kind::TouchBegan : InputScript::Kind::TouchEnded;
  e.position = touchAt;
  runner_.script().Add(e);
  lines_.push_back(std::to_string(frame) + (down ? " touch began " : " touch ended ") +
                   std::to_string(static_cast<int>(touchAt.x)) + " " + std::to_string(static_cast<int>(touchAt.y)));
  down_ = down;
  if (down) {
    // The lift frame starts equal to the touch frame and stays so if the finger is never lifted.
    touches_.push_back({seenFrame_, frame, frame, false, 0});
  } else if (!touches_.empty()) {
    touches_.back().upFrame = frame;
    lastLiftTime_ = Now();
  }
}

std::string HumanBot::script() const {
  std::string s = "# a human-timed player of the swing\n";
  for (const std::string& l : lines_) s += l + "\n";
  return s;
}

void HumanBot::Decide() {
  if (runner_.frame() == 0) view_.Look(runner_.engine());  // the scene before its first frame
  if (view_.dead || !view_.hasCharacter) return;
  if (down_) {
    // Lifting skips the planning branch, so the next touch is planned on a later frame at the
    // earliest.
    if (Now() >= liftAtTime_) Touch(false);
  } else if (touchAtTime_ < 0) {
    const LedgeView* ledge = view_.LedgeInReach();
    if (ledge && ledge->x > lastLinkedX_ + 0.01f) {
      seenFrame_ = runner_.frame();
      touchAtTime_ = Now() + Draw(timing_.reactionMin, timing_.reactionMax);
    }
  }
  // With 0.02 s frames, a ledge seen at frame 50 (1.00 s) and a reaction of 0.19 s give a touch at
  // frame 60; a hold of 0.51 s then ends at frame 86.
  if (!down_ && touchAtTime_ >= 0 && Now() >= touchAtTime_) {
    touchAtTime_ = -1;
    Touch(true);
    liftAtTime_ = Now() + Draw(timing_.holdMin, timing_.holdMax);
  }
}

void HumanBot::Watch() {
  runner_.RunFrame();
  view_.Look(runner_.engine());
  if (view_.linked && view_.linkedTower && view_.linkedTower != lastTower_) {
    lastTower_ = view_.linkedTower;
    float x = view_.linkedTower->transform().position().x;
    // Swinging back to a tower further left changes lastTower_ but adds no link.
    if (x > lastLinkedX_) {
      lastLinkedX_ = x;
      ++links_;
      if (down_ && !touches_.empty()) touches_.back().linked = true, touches_.back().towerX = x;
    }
  }
  if (view_.dead && end_ == RunEnd::Alive) {
    // Missed needs the finger still down on a touch that gained no new tower, with no link held
    // now. It is tested before the ledge, so it wins over Struck.
    bool missed = down_ && !touches_.empty() && !touches_.back().linked && !view_.linked;
    if (missed) end_ = RunEnd::Missed;
    else end_ = view_.AgainstLedge() ? RunEnd::Struck : RunEnd::Fell;
  }
}

void HumanBot::Step() {
  Decide();
  Watch();
}

void HumanBot::Play(long frames) {
  for (long i = 0; i < frames && end_ == RunEnd::Alive; ++i) Step();
}

}  // namespace sky
