// A player who taps at sensible moments chains tower after tower.
#include <gtest/gtest.h>

#include <algorithm>

#include "SwingBot.h"
#include "platform/physics/Body.h"
#include "play/TowerScript.h"

namespace sky::test {
namespace {

// The towers linked, in order, while the script plays; stops at a death.
std::vector<std::string> Replay(const std::string& script, int frames, bool& died) {
  SwingRun run;
  run.runner().script() = InputScript::Parse(script);
  std::vector<std::string> towers;
  ThePlayer& p = run.player();
  for (int i = 0; i < frames && !p.Dead; ++i) {
    TowerScript* before = p.linked ? p.Tower : nullptr;
    run.Frames(1);
    if (p.linked && p.Tower != before) towers.push_back(p.Tower->gameObject().name());
  }
  died = p.Dead;
  return towers;
}

TEST(Playability, SensibleTapsChainEightTowersInARowWithoutDying) {
  SwingRun run;
  SwingBot bot(run);
  int frames = 0;
  // 52 s: the swing of the scene's size takes the square root of that size longer.
  while (bot.linked().size() < 8 && frames < 2600 && !run.player().Dead) {
    bot.Play(1);
    ++frames;
  }
  ASSERT_FALSE(run.player().Dead) << bot.script();
  ASSERT_GE(bot.linked().size(), 8u) << bot.script();
  // Each link a new tower further along: "Tower1", "Tower2"... in order.
  for (std::size_t i = 0; i < bot.linked().size(); ++i) EXPECT_EQ(bot.linked()[i], "Tower" + std::to_string(i + 1));
  bot.Play(20);  // the last swing goes on safely
  EXPECT_FALSE(run.player().Dead);

  // What the bot did is a plain input script: played again, it does the same.
  bool died = true;
  std::vector<std::string> again = Replay(bot.script(), frames + 20, died);
  EXPECT_FALSE(died);
  EXPECT_EQ(std::vector<std::string>(again.begin(), again.begin() + std::min(again.size(), bot.linked().size())),
            bot.linked());
}

}  // namespace
}  // namespace sky::test
