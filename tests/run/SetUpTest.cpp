// Run set-up: what a fresh first run and a continued run read and store,
// the display they show from the first frame, and the step timer.
#include <gtest/gtest.h>

#include <string>

#include "GameplayRun.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace sky::test {
namespace {

bool AnyLogContains(std::string_view part) {
  for (const std::string& l : LogLines())
    if (l.find(part) != std::string::npos) return true;
  return false;
}

TEST(SetUp, AFreshFirstRunStoresItsStartingStateAndPlays) {
  GameplayRun g;
  g.Frames(1);
  Manger& m = g.manger();
  EXPECT_EQ(SaveLoad::GetString(keys::ChalengeComplited), "123");
  EXPECT_EQ(SaveLoad::GetInt(keys::Contined), 1);
  EXPECT_EQ(SaveLoad::GetInt(keys::Score2Cont), 0);
  EXPECT_EQ(SaveLoad::GetInt(keys::Level), 1);
  EXPECT_EQ(g.catalogue().ChalengGroup, 1);
  EXPECT_EQ(m.Step, 1) << "the opening advances the step at once";
  EXPECT_EQ(SaveLoad::GetInt(keys::Setps), 1);
  EXPECT_GE(m.CityChanger, 1);
  EXPECT_LE(m.CityChanger, 3);
  EXPECT_EQ(m.Score, 0);
  EXPECT_EQ(m.ScoreText->text, "0");
  EXPECT_EQ(m.BestScoreText->text, "0");
  EXPECT_EQ(m.CoinsTxt->text, "0");
  EXPECT_EQ(m.GemsTxt->text, "0");
  ASSERT_NE(m.Player, nullptr);
  EXPECT_EQ(m.Player, &g.player().gameObject()) << "the character is the one the manager made";
  EXPECT_EQ(g.engine().time().timeScale(), 1.0f);
  EXPECT_EQ(g.run().audio().Count("GameMusic"), 1);
  // The step rises once a second of game time to 10, then stays.
  g.Frames(50 * 9 + 5);
  EXPECT_EQ(m.Step, 10);
  g.Frames(50 * 3);
  EXPECT_EQ(m.Step, 10);
  EXPECT_EQ(SaveLoad::GetInt(keys::Setps), 10);
  EXPECT_FALSE(AnyLogContains("missing object")) << "every collaborator was found";
}

TEST(SetUp, AContinuedRunCarriesItsScoreThemeAndStep) {
  struct Case {
    int carried, city, step;
    int stepAfter;  // the step once the opening has advanced it
  };
  const Case cases[] = {
      {57, 3, 4, 5},    // below 10: the timer goes on to 10
      {1, 2, 12, 13},   // 10 or more: one advance, then it stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carried);
    GameplayRun g({.before = [&] {
      SaveLoad::SetInt(keys::Score2Cont, c.carried);
      SaveLoad::SetInt(keys::CityChanger, c.city);
      SaveLoad::SetInt(keys::Setps, c.step);
      SaveLoad::SetInt(keys::Contined, 2);
    }});
    Manger& m = g.manger();
    // Set-up is done before the first frame: the score shows at once, and the
    // carried score is gone from the store so a closed app does not continue again.
    EXPECT_EQ(m.Score, c.carried);
    EXPECT_EQ(m.ScoreText->text, std::to_string(c.carried));
    EXPECT_EQ(SaveLoad::GetInt(keys::Score2Cont), 0);
    EXPECT_EQ(m.CityChanger, c.city);
    EXPECT_EQ(SaveLoad::GetInt(keys::Contined), 2) << "a continue keeps its counter";
    g.Frames(1);
    EXPECT_EQ(m.Step, c.stepAfter);
    g.Frames(50 * 12);
    EXPECT_EQ(m.Step, c.stepAfter < 10 ? 10 : c.stepAfter);
    EXPECT_EQ(SaveLoad::GetInt(keys::Setps), m.Step);
  }
}

}  // namespace
}  // namespace sky::test
