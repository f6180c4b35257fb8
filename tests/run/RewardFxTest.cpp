// The interface's celebrations: coins fly when a challenge pays, confetti at
// a level-up; both play on real time (over a paused run) and change nothing
// the run counts.
#include <gtest/gtest.h>

#include "GameplayRun.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tutorial/RewardFx.h"

namespace sky::test {
namespace {

TEST(RewardFx, APaidChallengeSendsCoinsAndALevelUpConfettiThatLandAndLeave) {
  struct Case {
    const char* name;
    int doneRows;  // challenges stored as done before the run
    int flying;    // pieces in flight once the scene has started
  };
  for (const Case& c : {Case{"nothing done", 0, 0}, Case{"one row paid", 1, RewardFx::kCoins},
                        Case{"every row: paid and a level up", 9, RewardFx::kCoins + RewardFx::kConfetti}}) {
    SCOPED_TRACE(c.name);
    GameplayRun g({.before = [&] {
      for (int i = 0; i < c.doneRows; ++i) SaveLoad::SetInt("ChalengDone" + std::to_string(i), 1);
    }});
    auto* fx = g.engine().FindObjectOfType<RewardFx>();
    ASSERT_NE(fx, nullptr);
    g.Frames(2);
    Manger& m = g.manger();
    const int coins = m.Coins, score = m.Score;
    EXPECT_EQ(fx->flying(), c.flying);
    m.Pause();  // stopped game time: the pieces still fly and land
    g.Frames(static_cast<int>((RewardFx::kConfettiSeconds + 0.6f) / 0.02f));
    EXPECT_EQ(fx->flying(), 0);
    EXPECT_EQ(m.Coins, coins);
    EXPECT_EQ(m.Score, score);
  }
}

}  // namespace
}  // namespace sky::test
