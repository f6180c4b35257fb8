#pragma once
// A player with a person's timing for the swing, driving the headless
// runner. It sees only what the scene's objects show (SwingView: the
// character and the ledges in view) and plays as a person would:
//
//   - it touches a reaction time after the next ledge comes into reach (the
//     web, shot now, would meet a ledge right of the last one linked), or
//     after lifting the finger when that ledge is already in reach;
//   - it holds for a chosen time, whatever happens meanwhile, then lifts;
//   - reaction and hold are drawn from ranges, each with a small jitter.
//
// Everything it does goes into the runner's input script, so a run replays
// exactly from script() alone, with the same seed of the runner.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/random/Random.h"
#include "play/SwingView.h"

namespace sky {

class HeadlessRunner;

struct HumanTiming {
  float reactionMin = 0.1f, reactionMax = 0.3f;  // seconds after the ledge comes into reach
  float holdMin = 0.3f, holdMax = 0.8f;          // seconds the finger stays down
  float jitter = 0.05f;                          // +- added to each reaction and hold
};

// How a bot's run ended.
enum class RunEnd { Alive, Struck, Fell, Missed };
const char* RunEndName(RunEnd end);

// What the bot did and saw at one touch.
struct TouchRecord {
  long seenFrame = 0;        // the first frame that showed the ledge in reach (or followed the lift)
  long downFrame = 0, upFrame = 0;
  bool linked = false;       // the shot linked a tower right of the last one
  float towerX = 0;          // that tower's position x
};

class HumanBot {
 public:
  // `frameTime` is the runner's frame time (seconds a frame).
  HumanBot(HeadlessRunner& runner, std::uint64_t seed, HumanTiming timing = {}, float frameTime = 0.02f);

  // Plays frame after frame until the character dies or `frames` have run.
  void Play(long frames);
  // One frame: Decide(), then Watch().
  void Step();
  // Adds this frame's touches to the script, from what was seen after the last frame.
  void Decide();
  // Runs one frame and looks at it, without touching: a bot can watch a
  // scripted start of a run and take over from any frame.
  void Watch();

  int links() const { return links_; }  // towers linked, each further right than the last
  RunEnd end() const { return end_; }
  float lastLinkedX() const { return lastLinkedX_; }
  const std::vector<TouchRecord>& touches() const { return touches_; }
  const SwingView& view() const { return view_; }
  // The input script of everything done so far.
  std::string script() const;
  // Where the bot touches the screen (pixels); the middle, clear of the pause corner.
  Vec2 touchAt{640, 300};

 private:
  float Now() const;
  void Touch(bool down);
  float Draw(float lo, float hi);

  HeadlessRunner& runner_;
  HumanTiming timing_;
  float frameTime_;
  Random random_;
  SwingView view_;
  bool down_ = false;
  float touchAtTime_ = -1;   // planned touch, or -1
  long seenFrame_ = 0;       // when the planned touch was decided
  float liftAtTime_ = -1;    // planned lift while down
  float lastLiftTime_ = -1e9f;
  float lastLinkedX_ = -1e9f;
  const GameObject* lastTower_ = nullptr;
  bool wasInReach_ = false;
  int links_ = 0;
  RunEnd end_ = RunEnd::Alive;
  bool struck_ = false;
  std::vector<TouchRecord> touches_;
  std::vector<std::string> lines_;
};

}  // namespace sky
