// Pause, the back key and the rank panel's close button; tutorial mode;
// stored values out of range; a scene without its display.
#include <gtest/gtest.h>

#include <fstream>

#include "GameplayRun.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sky::test {
namespace {

// A null pointer counts as hidden, so a widget the scene lacks fails an EXPECT_TRUE instead of
// crashing the test. An active object under an inactive parent is hidden too.
bool Shown(GameObject* o) { return o && o->activeInHierarchy(); }

// Presses the back key and runs one frame, so the checks after it see what the manager made of the
// press.
void Back(GameplayRun& g) {
  g.engine().input().BackKey();
  g.Frames(1);
}

TEST(Pause, TheBackKeyPausesAndASecondPressResumes) {
  GameplayRun g;
  g.Frames(2);
  Manger& m = g.manger();
  Back(g);
  // At scale 0 only game time stands still. Frames still run and input is still read, which is
  // what lets the second press resume.
  EXPECT_EQ(g.engine().time().timeScale(), 0.0f);
  EXPECT_TRUE(Shown(m.PausePanel));
  EXPECT_TRUE(Shown(m.RankChalenge));
  for (Button* b : m.ChalengRewarded) EXPECT_FALSE(b->interactable) << "no video loaded";
  // Taken while paused. At 0.02 s a frame, the 150 frames below are 3 s of real time in which the
  // step must not move.
  int step = m.Step;
  g.Frames(150);
  EXPECT_EQ(m.Step, step) << "the step timer waits while paused";
  Back(g);
  EXPECT_EQ(g.engine().time().timeScale(), 1.0f);
  EXPECT_FALSE(Shown(m.PausePanel));
  EXPECT_FALSE(Shown(m.RankChalenge));
}

TEST(Pause, ThePauseButtonPausesWithoutShooting) {
  GameplayRun g;
  g.Frames(2);
  // The button's middle, 30 + 55 reference pixels in from the top-right corner.
  Vec2 at{1920 - 85, 1080 - 85};
  // Press and release fall in separate frames at (1835, 995), so the game sees a whole tap. The y
  // axis grows upwards here: 1080 is the top edge.
  g.run().Down(at);
  g.Frames(1);
  g.run().Up(at);
  g.Frames(1);
  EXPECT_EQ(g.engine().time().timeScale(), 0.0f);
  EXPECT_TRUE(Shown(g.manger().PausePanel));
  // Checks both signs of a shot: the character is not linked to anything, and no log line of a
  // shot was written.
  EXPECT_FALSE(g.player().linked);
  EXPECT_EQ(SwingRun::LogCountStartingWith("TheX"), 0) << "a touch in the pause corner does not shoot";
}

TEST(Pause, DuringTheContinueOfferPauseRestoresSpeedAndTheBackKeyEndsTheRun) {
  GameplayRun g;
  g.Frames(2);
  Manger& m = g.manger();
  // The state is put together by hand, without a death: the offer is open, time runs at a third,
  // and the pause panel lies on top. No end of the run is scheduled, so only the back key can
  // close the offer below.
  m.ContPanel->SetActive(true);
  g.engine().time().SetTimeScale(0.33f);
  m.PausePanel->SetActive(true);
  // Pause works as a switch. With the panel already open this call resumes, and it sets the speed
  // to 1 rather than back to the 0.33 from before.
  m.Pause();
  EXPECT_EQ(g.engine().time().timeScale(), 1.0f);
  EXPECT_FALSE(Shown(m.PausePanel));
  EXPECT_TRUE(Shown(m.ContPanel)) << "the offer stays";
  Back(g);
  EXPECT_FALSE(Shown(m.ContPanel));
}

TEST(Pause, TheBackKeyOnTheEndPanelStartsANewRun) {
  GameplayRun g;
  g.Frames(2);
  // 77 is a mark that a fresh run cannot have. No Manger reference is kept in this test, because
  // the reload replaces the manager and the old one must not be touched.
  g.manger().Score = 77;
  g.manger().EndPanel->SetActive(true);
  Back(g);
  g.Frames(1);
  EXPECT_EQ(g.manger().Score, 0) << "the scene was loaded again";
  EXPECT_FALSE(Shown(g.manger().EndPanel));
  EXPECT_EQ(g.manger().Step, 1);
}

TEST(Pause, TheRankPanelClosesToNormalSpeed) {
  GameplayRun g;
  g.Frames(2);
  Manger& m = g.manger();
  // Pausing first gives RankCloser something to undo: the rank panel is up and time is at 0.
  m.Pause();
  m.RankCloser();
  EXPECT_FALSE(Shown(m.RankChalenge));
  EXPECT_FALSE(Shown(m.ChalengPanel));
  EXPECT_EQ(g.engine().time().timeScale(), 1.0f);
}

TEST(StoredState, ValuesOutOfRangeArePlayedSafelyWithOneLineEach) {
  struct Case {
    const char* name;
    // Runs before the scene is loaded, so the bad value is already in the store when the set-up
    // reads it.
    std::function<void()> store;
    const char* logStart;
  };
  const Case cases[] = {
      {"a level above 31", [] { SaveLoad::SetInt(keys::Level, 40); }, "Level 40 out of range"},
      {"a negative level", [] { SaveLoad::SetInt(keys::Level, -3); }, "Level -3 out of range"},
      {"a character that does not exist", [] { SaveLoad::SetInt(keys::Player, 12); }, "Player 12 is not a character"},
      {"a short reward string", [] { SaveLoad::SetString(keys::ChalengeComplited, "T"); }, "ChalengeComplited \"T\""},
      {"a theme out of range in a continue", [] {
         // A carried score above 0 makes the scene start as a continued run, which takes its theme
         // from the store. With 0 the run would be a fresh one.
         SaveLoad::SetInt(keys::Score2Cont, 5);
         SaveLoad::SetInt(keys::CityChanger, 7);
       }, "CityChanger 7 out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameplayRun g({.before = c.store});
    g.Frames(3);
    // Exactly one line after three frames: the value is reported when it is read, not again with
    // each frame.
    EXPECT_EQ(SwingRun::LogCountStartingWith(c.logStart), 1);
    Manger& m = g.manger();
    // Only the range is checked, 1 to 31 for the level and 1 to 3 for the theme, so the test does
    // not fix which value replaces a bad one.
    EXPECT_GE(g.catalogue().Level, 1);
    EXPECT_LE(g.catalogue().Level, 31);
    EXPECT_GE(m.CityChanger, 1);
    EXPECT_LE(m.CityChanger, 3);
    EXPECT_NE(m.Player, nullptr) << "a character was made";
    EXPECT_EQ(SwingRun::LogCountStartingWith("Player ThePlayer"), 0) << "nothing failed";
    for (Text* t : m.ChalengName) EXPECT_FALSE(t->text.empty());
  }
}

// Arabic reads from the right: the challenge names start at the row's right
// edge, and stay there through every later refresh of the rows.
TEST(Pause, ArabicChallengeNamesAlignRightThroughEveryRefresh) {
  for (int arabic : {0, 1}) {
    SCOPED_TRACE(arabic ? "Arabic" : "English");
    GameplayRun g({.before = [arabic] { SaveLoad::SetInt(keys::IsArabic, arabic); }});
    g.Frames(2);
    Manger& m = g.manger();
    Back(g);
    // Two further refreshes after the one that opens the panel. An alignment worked out from the
    // current one, not from the language, could be right once and wrong the next time.
    m.UpdateUi();
    m.UpdateUi();
    for (Text* t : m.ChalengName) {
      EXPECT_EQ(HorizontalOf(t->effectiveAlignment()), arabic ? HorizontalAlign::Right : HorizontalAlign::Left);
      EXPECT_EQ(VerticalOf(t->effectiveAlignment()), VerticalAlign::Middle) << "only the side changes";
    }
  }
}

// The names are written for many; a target of one reads as one.
TEST(Pause, ChallengeNamesReadWellForATargetOfOne) {
  struct Case {
    int level;
    std::vector<std::string> names;
  };
  // Levels 1 and 2 each hold a target of one ("once", "1 tower"). Level 4 has none and guards the
  // plural wording, as in "2 times" and "4 towers".
  const Case cases[] = {
      {1, {"Score 40 points", "Skip a tower once in one run", "Link near the centre of 2 towers"}},
      {2, {"Link to 1 tower three times each", "Skip two towers once in one run", "Leave the screen and link once"}},
      {4, {"Score 120 points", "Skip a tower 2 times in one run", "Link near the centre of 4 towers"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    GameplayRun g({.before = [&c] { SaveLoad::SetInt(keys::Level, c.level); }});
    g.Frames(2);
    std::vector<std::string> names;
    for (Text* t : g.manger().ChalengName) names.push_back(t->text);
    EXPECT_EQ(names, c.names);
  }
}

TEST(StoredState, ShortTablesAndZeroTargetsArePaddedNotRead) {
  GameplayRun g({.before = [] { SaveLoad::SetInt(keys::Level, 31); }});
  g.Frames(1);
  DailyChalenge& d = g.catalogue();
  // Drops the lines of the scene's own start, so the count below covers only this LevelRequare
  // call.
  ClearLog();
  // Level 31 asks for more than the two entries here, so the last one, 0, stands in and is then
  // raised to 1. The emptied table below has no last entry and gives 1 directly.
  d.GetTotalScore = {5, 0};
  d.Skip2Tower.clear();
  d.LevelRequare(31);
  EXPECT_EQ(d.ChalengGroup, 1);
  EXPECT_EQ(d.TotalScore, 1) << "the last entry, 0, is no target: 1";
  EXPECT_EQ(d.Skp2Tower, 1);
  EXPECT_GT(d.center, 1);
  EXPECT_EQ(SwingRun::LogCountStartingWith("Challenge table"), 3);
  g.manger().UpdateUi();  // the bars divide by the targets
  // A number that names no challenge gives 0 or an empty name, while 6 is a real one and shows
  // that the lookup itself works.
  EXPECT_EQ(d.HowMuch(0, true), 0);
  EXPECT_EQ(d.HowMuch(10, false), 0);
  EXPECT_EQ(d.GetTheChalengeName(0), "");
  EXPECT_EQ(d.GetTheChalengeName(6), "JumpOverTheTower");
}

TEST(Tutorial, TheManagerOfTheTutorialSceneShowsNoRunAndMakesNoCharacter) {
  // The tutorial scene is the shell's; a scene named "Tranning" with a manager shows the mode.
  DataFolder folder;
  SceneFolder scenes(folder);
  // One character is listed, so its absence below comes from the mode and not from an empty list.
  // The coins text starts as "-", so a write to it would show.
  scenes.Write("Tranning", R"({"objects": [{"name": "Manger", "components": [{"type": "Manger",
      "AllCharacters": ["Character0"], "CoinsTxt": "Coins"}]}, {"name": "Coins", "components": [{"type": "Text", "text": "-"}]}]})");
  // Uses SwingRun directly, with the scene folder's own options, because this test needs another
  // scene than Gameplay.
  SwingRun run(scenes.Options("Tranning"));
  run.Frames(3);
  Manger& m = *run.engine().Find("Manger")->GetComponent<Manger>();
  EXPECT_TRUE(m.Tranning);
  EXPECT_EQ(run.engine().FindWithTag("Player"), nullptr);
  EXPECT_EQ(m.DailyChalenge, nullptr);
  EXPECT_EQ(m.CoinsTxt->text, "-") << "no coins in the tutorial";
  EXPECT_EQ(run.engine().time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace sky::test
