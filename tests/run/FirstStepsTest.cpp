// A new player's first run: the hint over the field until the first release,
// and the run stopping behind the pause panel when the player leaves the app.
#include <gtest/gtest.h>

#include "GameplayRun.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "play/ThePlayer.h"
#include "text/ArabicShaper.h"

namespace sky::test {
namespace {

// A null object counts as hidden, so the callers that need the difference assert on the pointer
// first.
bool Shown(GameObject* o) { return o && o->activeInHierarchy(); }

// Looked up before the scene starts: a hidden object is not found by name.
GameObject* Hint(GameplayRun& g) { return g.engine().Find("FirstHint"); }

TEST(FirstSteps, TheHintShowsToANewPlayerInTheirLanguage) {
  struct Case {
    const char* name;
    int traning, best, arabic;
    bool shown;
    std::string text;
  };
  // The component holds text already shaped for drawing, so the expected string has to go through
  // the same shaper; the raw letters would not compare equal.
  const std::string arabic = ArabicShaper::Shape("اضغط باستمرار لتتأرجح، وارفع إصبعك لتطير");
  for (const Case& c : {Case{"nothing stored", -1, 0, 0, true, "Hold to swing, release to fly"},
                        Case{"after Home's first start, no score yet", 1, 0, 0, true, "Hold to swing, release to fly"},
                        Case{"in Arabic", 1, 0, 1, true, arabic},
                        Case{"a player who has scored", 1, 12, 0, false, ""}}) {
    SCOPED_TRACE(c.name);
    GameplayRun g({.before = [&] {
      // The first row's -1 leaves this key out of the store, which is a different start from a
      // stored 0. The two keys below are written in all four rows, zeros included.
      if (c.traning >= 0) SaveLoad::SetInt("Traning", c.traning);
      SaveLoad::SetInt("BestScore", c.best);
      SaveLoad::SetInt("IsArabic", c.arabic);
    }});
    GameObject* hint = Hint(g);
    ASSERT_NE(hint, nullptr);
    g.Frames(2);
    EXPECT_EQ(Shown(hint), c.shown);
    if (c.shown) EXPECT_EQ(hint->GetComponent<Text>()->text, c.text);
  }
}

TEST(FirstSteps, TheHintStaysThroughTheFirstHoldAndLeavesAtTheFirstRelease) {
  GameplayRun g;
  GameObject* hint = Hint(g);
  g.Frames(5);
  g.run().Down();
  g.Frames(12);
  EXPECT_TRUE(Shown(hint)) << "still there while swinging";
  Text& text = *hint->GetComponent<Text>();
  EXPECT_GT(text.color.a, 0.5f);
  // Pause() is a toggle: this call stops the run and the next one resumes it. The test reads the
  // text's alpha for both, 0 behind the panel and above 0.5 once it is gone.
  g.manger().Pause();
  g.Frames(1);
  EXPECT_EQ(text.color.a, 0.0f) << "not drawn over the pause panel";
  g.manger().Pause();
  g.Frames(1);
  EXPECT_GT(text.color.a, 0.5f);
  g.run().Up();
  g.Frames(2);
  // Without this guard the next check could pass for the wrong reason, with a hint that vanished
  // although no touch ever linked.
  ASSERT_TRUE(g.player().FirstTuch) << "the touch linked and was released";
  EXPECT_FALSE(Shown(hint));
  EXPECT_EQ(g.engine().time().timeScale(), 1.0f) << "the hint never stops the run";
}

TEST(FirstSteps, LeavingTheAppPausesARunningRunAndLeavesOtherStatesAlone) {
  struct Case {
    const char* name;
    std::function<void(Manger&, Engine&)> set;
    float scaleAfter;
    bool pausePanel;
  };
  for (const Case& c : {
           Case{"running", [](Manger&, Engine&) {}, 0.0f, true},
           Case{"already paused", [](Manger& m, Engine&) { m.Pause(); }, 0.0f, true},
           Case{"the continue offer, slowed",
                [](Manger& m, Engine& e) {
                  m.ContPanel->SetActive(true);
                  // A slowed run must keep its 0.33. Pausing here would drop the scale to 0 and
                  // put the pause panel over the offer.
                  e.time().SetTimeScale(0.33f);
                },
                0.33f, false},
           Case{"the end panel", [](Manger& m, Engine&) { m.EndPanel->SetActive(true); }, 1.0f, false},
       }) {
    SCOPED_TRACE(c.name);
    GameplayRun g;
    g.Frames(2);
    c.set(g.manger(), g.engine());
    g.engine().input().AppLeft();
    g.Frames(1);
    EXPECT_EQ(g.engine().time().timeScale(), c.scaleAfter);
    EXPECT_EQ(Shown(g.manger().PausePanel), c.pausePanel);
    // Because Pause() toggles, a second leave that called it blindly would resume the first two
    // rows and bring their scale back to 1 instead of 0.
    g.engine().input().AppLeft();  // leaving again (focus lost, then minimised) changes nothing
    g.Frames(1);
    EXPECT_EQ(g.engine().time().timeScale(), c.scaleAfter);
  }
}

}  // namespace
}  // namespace sky::test
