#pragma once
// A player for the swing scene that taps at sensible moments: it shoots when
// the next tower's ledge is in reach up and forward, holds while the pull
// carries it toward the ledge and lifts the finger before it would strike
// the ledge. It writes what it did as an input script.

#include <string>
#include <vector>

#include "SwingRun.h"

namespace sky::test {

class SwingBot {
 public:
  explicit SwingBot(SwingRun& run) : run_(run) {}

  // Plays until `frames` frames have run or the character dies.
  void Play(int frames);

  // The towers linked, in order (their object names).
  const std::vector<std::string>& linked() const { return linked_; }
  // What the bot did, as an input script for the headless runner.
  const std::string& script() const { return script_; }

  // Lift the finger once a throw from here would bring the character's
  // centre this close under the linked ledge.
  float clearance = 1.5f;

 private:
  bool NextLedgeInReach();
  bool WouldStrikeLedge();
  void Touch(const char* phase);

  SwingRun& run_;
  std::vector<std::string> linked_;
  std::string script_;
  bool down_ = false;
  float lastTowerX_ = -1e9f;
  std::vector<RayHit> hits_;
};

}  // namespace sky::test
