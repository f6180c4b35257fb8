// Points, the bonus pop-up, coins by level, the level-up from the third
// completion and the reward marks, on the real Gameplay scene.
#include <gtest/gtest.h>

#include <string>

#include "GameplayRun.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "play/LinkCheck.h"
#include "play/TowerScript.h"
#include "shell/AdsManger.h"

namespace sky::test {
namespace {

int Progress(int challenge) { return SaveLoad::GetInt(PersistedKeys::ChallengeProgress(challenge)); }

TowerScript& TowerNamed(GameplayRun& g, std::string_view name) {
  return *Require(g.engine().Find(name), "tower").GetComponent<TowerScript>();
}

void Link(GameplayRun& g, std::string_view name) {
  TowerScript& t = TowerNamed(g, name);
  RayHit hit;
  hit.point = {t.transform().position().x + 0.7f, t.transform().position().y + 6.3f};
  hit.shape = t.gameObject().GetComponent<BoxShape>();
  LinkCheck(hit, &t, g.player());
}

GameplayOptions AtLevel(int level) {
  return {.before = [level] { SaveLoad::SetInt(keys::Level, level); }};
}

TEST(Scoring, SkippedTowersScoreTheSquareWithABonusPopUp) {
  struct Case {
    int level;
    int skip2, skip3;  // progress of challenges 4 and 5 after the three links
    int total;         // of challenge 1 (group 1) or 3 (group 3)
  };
  // Levels whose targets the three links do not reach.
  const Case cases[] = {{4, 2, 0, 14}, {5, 0, 1, 0}, {3, 0, 0, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    GameplayRun g(AtLevel(c.level));
    g.Frames(1);
    Manger& m = g.manger();
    Animator& bonus = *m.BounseAnim;
    struct LinkCase {
      const char* tower;
      int points, score;
      const char* bonusText;
      bool popUp;
    };
    // Tower1 passed: 4. Tower3 and Tower4 passed: 9. The very next tower: 1, no pop-up.
    const LinkCase links[] = {{"Tower2", 4, 4, "+4", true}, {"Tower5", 9, 13, "+9", true}, {"Tower6", 1, 14, "+9", false}};
    for (const LinkCase& l : links) {
      SCOPED_TRACE(l.tower);
      ClearLog();
      Link(g, l.tower);
      EXPECT_EQ(m.PowerScore * m.PowerScore, l.points);
      EXPECT_EQ(m.Score, l.score);
      EXPECT_EQ(m.ScoreText->text, std::to_string(l.score));
      EXPECT_EQ(m.BounsesTxt->text, l.bonusText);
      EXPECT_EQ(bonus.GetTrigger("Start"), l.popUp);
      EXPECT_EQ(SwingRun::LogCount("AddScore " + std::to_string(l.points)), 1);
      g.Frames(1);  // the pop-up plays
    }
    EXPECT_TRUE(TowerNamed(g, "Tower1").Counted && TowerNamed(g, "Tower4").Counted);
    EXPECT_EQ(Progress(4), c.skip2);
    EXPECT_EQ(Progress(5), c.skip3);
    EXPECT_EQ(Progress(c.level == 3 ? 3 : 1), c.total);
    EXPECT_EQ(Progress(c.level == 3 ? 1 : 3), 0) << "the other group's score challenge";
    // A tower scored before counts again only once it is laid again.
    Link(g, "Tower6");
    EXPECT_EQ(m.Score, 15);
  }
}

TEST(Scoring, TheRewardRisesWithTheLevel) {
  const std::pair<int, int> rewards[] = {{1, 10}, {9, 90}, {10, 200}, {15, 300}, {16, 480}, {20, 600},
                                         {21, 840}, {25, 1000}, {26, 1300}, {31, 1550}};
  for (auto [level, reward] : rewards) EXPECT_EQ(Manger::CoinReward(level), reward) << level;
  // Paid into the store and shown, with its log line.
  GameplayRun g({.before = [] {
    SaveLoad::SetInt(keys::Level, 10);
    SaveLoad::SetInt(keys::Coins, 5);
  }});
  g.Frames(1);
  ClearLog();
  g.manger().GetCoins();
  EXPECT_EQ(SaveLoad::GetInt(keys::Coins), 205);
  EXPECT_EQ(g.manger().Coins, 205);
  EXPECT_EQ(g.manger().CoinsTxt->text, "205");
  EXPECT_EQ(SwingRun::LogCount("GetCoins 200"), 1);
}

// Level 9 (group 3) with two of its three challenges done and paid, and the
// third one point short.
GameplayOptions NearlyThroughLevel9() {
  return {.before = [] {
    SaveLoad::SetInt(keys::Level, 9);
    SaveLoad::SetInt(keys::Coins, 100);
    SaveLoad::SetInt(keys::Gems, 2);
    SaveLoad::SetInt(keys::Score2Cont, 30);  // a continued run: the one-run progress stays
    SaveLoad::SetInt("ChalengDone2", 1);
    SaveLoad::SetInt("ChalengDone5", 1);
    SaveLoad::SetString(keys::ChalengeComplited, "TT3");
    SaveLoad::SetInt(keys::LinkToEdge, 5);  // target 6 at level 9
    SaveLoad::SetInt(keys::JumpOverTheTower, 3);
  }};
}

TEST(Challenges, TheThirdCompletionRaisesTheLevelOncePaysAGemAndResetsTheBooks) {
  GameplayRun g(NearlyThroughLevel9());
  g.Frames(1);
  Manger& m = g.manger();
  DailyChalenge& d = g.catalogue();
  ASSERT_EQ(d.ChalengGroup, 3);
  ASSERT_EQ(d.edge, 6);
  ClearLog();
  m.CheckDailyChalenge(9, 1);
  EXPECT_EQ(d.Level, 10);
  EXPECT_EQ(SaveLoad::GetInt(keys::Level), 10);
  EXPECT_EQ(SwingRun::LogCount("LevelUp 10"), 1);
  // The last reward at the new level's rate, once.
  EXPECT_EQ(SaveLoad::GetInt(keys::Coins), 300);
  EXPECT_EQ(SwingRun::LogCount("GetCoins 200"), 1);
  EXPECT_EQ(SaveLoad::GetInt(keys::Gems), 3);
  EXPECT_EQ(m.GemsTxt->text, "3");
  EXPECT_EQ(SaveLoad::GetString(keys::ChalengeComplited), "123");
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(SaveLoad::GetInt(PersistedKeys::ChalengDone(i)), 0) << i;
    EXPECT_EQ(Progress(i + 1), 0) << i;
  }
  for (int r = 0; r < 3; ++r) {
    EXPECT_TRUE(m.Done[r]->activeSelf()) << "row " << r << " shows done";
    EXPECT_EQ(m.ChalengValue[r]->fillAmount, 1.0f);
  }
  // The finished level stays in force for this scene: later credits, the
  // death credit and a second pass over the level check change nothing.
  m.CheckDailyChalenge(6, 5);
  m.CheckDailyChalenge(9, 1);
  m.CheckLevelUp();
  g.player().JumpOver = 2;
  g.player().Killed();
  EXPECT_EQ(d.Level, 10);
  EXPECT_EQ(SaveLoad::GetInt(keys::Level), 10);
  EXPECT_EQ(Progress(6), 0);
  EXPECT_EQ(SaveLoad::GetInt(keys::Coins), 300);
  EXPECT_EQ(SaveLoad::GetInt(keys::Gems), 3);
  EXPECT_EQ(SwingRun::LogCountStartingWith("LevelUp"), 1);
}

TEST(Challenges, AnUnpaidRewardIsPaidAtTheNextSetUp) {
  DataFolder folder;
  GameplayOptions before = NearlyThroughLevel9();
  {
    GameplayRun g(folder, before);
    g.Frames(1);
    EXPECT_EQ(SaveLoad::GetInt(keys::Coins), 100) << "the two done rows were paid before";
    // Done, as if the app closed before the panel paid it.
    SaveLoad::SetInt("ChalengDone8", 1);
    SaveLoad::SetInt(keys::LinkToEdge, 6);
  }
  GameplayRun again(folder, {});
  again.Frames(1);
  EXPECT_EQ(SaveLoad::GetInt(keys::Level), 10) << "the set-up's level check raises it";
  EXPECT_EQ(SaveLoad::GetInt(keys::Coins), 300);
  EXPECT_EQ(SaveLoad::GetInt(keys::Gems), 3);
  EXPECT_EQ(SaveLoad::GetString(keys::ChalengeComplited), "123");
}

TEST(Challenges, ADoneChallengeOrOneOfAnotherGroupTakesNoCredit) {
  GameplayRun g(AtLevel(1));
  g.Frames(1);
  Manger& m = g.manger();
  m.CheckDailyChalenge(2, 1);  // group 2
  m.CheckDailyChalenge(9, 1);  // group 3
  EXPECT_EQ(Progress(2), 0);
  EXPECT_EQ(Progress(9), 0);
  m.CheckDailyChalenge(7, 1);
  m.CheckDailyChalenge(7, 5);  // overshoots the target of 2: stored whole, done
  EXPECT_EQ(Progress(7), 6);
  EXPECT_TRUE(m.ChalengDoned(7));
  EXPECT_EQ(SaveLoad::GetInt("ChalengDone6"), 1);
  m.CheckDailyChalenge(7, 1);
  EXPECT_EQ(Progress(7), 6) << "done: no more counting";
  EXPECT_EQ(m.ChalengValue[2]->fillAmount, 1.0f);
  EXPECT_EQ(SaveLoad::GetString(keys::ChalengeComplited), "12T");
}

}  // namespace
}  // namespace sky::test

namespace sky::test {
namespace {

// Plays until the ads facade has a video loaded again (a shown one closes
// by itself after its countdown).
bool WaitForVideo(GameplayRun& g) {
  for (int i = 0; i < 1000; ++i) {
    if (AdsManger::instance && AdsManger::instance->isVideoCached()) return true;
    g.Frames(1);
  }
  return false;
}

TEST(Challenges, SkippingByVideoMarksTheRowPaysOnceAndRaisesTheLevelOnce) {
  GameplayOptions o = AtLevel(3);  // group 3: rows show challenges 3, 6 and 9
  o.ads = {.fill = true, .loadDelay = 0.05f, .autoClose = 0.1f};
  o.before = [] {
    SaveLoad::SetInt(keys::Level, 3);
    SaveLoad::SetInt(keys::AdsCounter, 2);
    SaveLoad::SetInt(keys::JumpOverTheTower, 1);
  };
  GameplayRun g(o);
  g.Frames(30);
  Manger& m = g.manger();
  m.Pause();
  for (Button* b : m.ChalengRewarded) ASSERT_TRUE(b->interactable) << "a video is loaded";
  m.Pause();
  ClearLog();
  m.PassTheChalenge(2);
  EXPECT_EQ(SaveLoad::GetInt("ChalengDone5"), 1);
  EXPECT_TRUE(m.ChalengDoned(6));
  EXPECT_EQ(Progress(6), 1) << "a skip leaves the progress as it was";
  EXPECT_EQ(SaveLoad::GetInt(keys::AdsCounter), 0);
  EXPECT_EQ(SaveLoad::GetInt(keys::Coins), 30);
  EXPECT_TRUE(m.CompliteChalengeAnimator->GetTrigger("Complite"));
  EXPECT_EQ(SaveLoad::GetString(keys::ChalengeComplited), "1T3");
  for (int row : {2, 0, 4}) {
    ASSERT_TRUE(WaitForVideo(g));
    m.PassTheChalenge(row);
  }
  EXPECT_EQ(SaveLoad::GetInt(keys::Coins), 30) << "a row is paid once, and no row outside 1 to 3 exists";
  for (int row : {1, 3}) {
    ASSERT_TRUE(WaitForVideo(g));
    m.PassTheChalenge(row);
  }
  EXPECT_EQ(SaveLoad::GetInt(keys::Level), 4);
  EXPECT_EQ(SaveLoad::GetInt(keys::Coins), 30 + 30 + 40) << "the last row at the new level's rate";
  ASSERT_TRUE(WaitForVideo(g));
  m.PassTheChalenge(3);
  EXPECT_EQ(SaveLoad::GetInt(keys::Level), 4) << "a second press raises nothing";
  EXPECT_EQ(SwingRun::LogCountStartingWith("LevelUp"), 1);
  EXPECT_EQ(SaveLoad::GetInt(keys::Gems), 1);
}

}  // namespace
}  // namespace sky::test
