// The check after every link: its five challenge credits with their
// thresholds, the third link to one tower, the jump-over zones and the zone
// above the screen. Links are made through the link check itself with a hit
// placed exactly, on the real scene's towers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameplayRun.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/physics/Body.h"
#include "play/LinkCheck.h"
#include "play/TowerScript.h"

namespace sky::test {
namespace {

int Progress(int challenge) { return SaveLoad::GetInt(PersistedKeys::ChallengeProgress(challenge)); }

// A run at a level (and so a group), one frame in.
std::unique_ptr<GameplayRun> RunAtLevel(int level) {
  auto g = std::make_unique<GameplayRun>(GameplayOptions{.before = [level] { SaveLoad::SetInt(keys::Level, level); }});
  g->Frames(1);
  return g;
}

TowerScript& TowerNamed(GameplayRun& g, std::string_view name) {
  return *Require(g.engine().Find(name), "tower").GetComponent<TowerScript>();
}

// Links `tower` with the web landing `fromCentre` right of its centre, on
// the underside of its ledge (6.3 above it in the template, times its size).
void LinkAt(GameplayRun& g, TowerScript& tower, float fromCentre) {
  RayHit hit;
  Vec3 c = tower.transform().position();
  hit.point = {c.x + fromCentre, c.y + 6.3f * tower.transform().lossyScale().y};
  hit.shape = tower.gameObject().GetComponent<BoxShape>();
  LinkCheck(hit, &tower, g.player());
}

TEST(LinkCheck, CentreAndEdgeCreditsNeedAStrictMarginOnAnUnscoredTower) {
  struct Case {
    const char* name;
    int level;       // 1: group 1 (centre), 3: group 3 (edge)
    float fromCentre;
    bool scoredBefore;
    int challenge, gained;
  };
  // Tower3 is kind 3, 10.5 wide (3.5 in its template, built at three times):
  // an edge link must be more than 10.5 x 0.5 - 0.5 = 4.75 out.
  const Case cases[] = {
      {"0.49 from the centre", 1, 0.49f, false, 7, 1},
      {"0.49 left of the centre", 1, -0.49f, false, 7, 1},
      {"exactly 0.5 from the centre", 1, 0.5f, false, 7, 0},
      {"near the centre of a tower scored before", 1, 0.1f, true, 7, 0},
      {"near the centre in another group", 3, 0.1f, false, 7, 0},
      {"4.8 out on the wide tower", 3, 4.8f, false, 9, 1},
      {"-4.8 out on the wide tower", 3, -4.8f, false, 9, 1},
      {"exactly 4.75 out on the wide tower", 3, 4.75f, false, 9, 0},
      {"at the edge of a tower scored before", 3, 5.1f, true, 9, 0},
      {"at the edge in another group", 1, 5.1f, false, 9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto g = RunAtLevel(c.level);
    TowerScript& t = TowerNamed(*g, "Tower3");
    ASSERT_EQ(t.Num, 3);
    ASSERT_FLOAT_EQ(t.gameObject().GetComponent<BoxShape>()->worldSize().x, 10.5f);
    t.Counted = c.scoredBefore;
    LinkAt(*g, t, c.fromCentre);
    EXPECT_EQ(Progress(c.challenge), c.gained);
    EXPECT_EQ(g->player().box, t.gameObject().GetComponent<BoxShape>()) << "the link check keeps the linked box";
    EXPECT_TRUE(t.Counted);
    EXPECT_GE(g->manger().Score, 1) << "every link scores";
  }
}

TEST(LinkCheck, LeavingTheScreenCreditsOnceAtTheNextLink) {
  auto g = RunAtLevel(8);  // group 2: eight counts, target 3
  ThePlayer& p = g->player();
  int jumper = SaveLoad::GetInt(keys::Jumper);
  // Out through the top of the view twice, back in between.
  const float out = Require(g->engine().Find("OutOfScreen"), "zone").transform().position().y;
  for (int i = 0; i < 2; ++i) {
    p.transform().SetPosition({p.transform().position().x, out, 0});
    g->Frames(2);
    p.transform().SetPosition({p.transform().position().x, 0, 0});
    g->Frames(2);
  }
  EXPECT_TRUE(p.GetOut);
  EXPECT_EQ(SaveLoad::GetInt(keys::Jumper), jumper + 2) << "every entry is counted";
  LinkAt(*g, TowerNamed(*g, "Tower2"), 0);
  EXPECT_EQ(Progress(8), 1);
  EXPECT_FALSE(p.GetOut);
  LinkAt(*g, TowerNamed(*g, "Tower3"), 0);
  EXPECT_EQ(Progress(8), 1) << "no credit without leaving again";
}

TEST(LinkCheck, LeavingTheScreenWhenItsChallengeIsDoneKeepsTheMark) {
  auto g = RunAtLevel(8);
  g->manger().ChalengDone[7] = true;
  ThePlayer& p = g->player();
  p.GetOut = true;
  LinkAt(*g, TowerNamed(*g, "Tower2"), 0);
  EXPECT_EQ(Progress(8), 0);
  EXPECT_TRUE(p.GetOut);
}

TEST(LinkCheck, TheThirdLinkToATowerCreditsOnceAlsoAfterItIsLaidAgain) {
  auto g = RunAtLevel(8);  // group 2: challenge 2's target is 2
  TowerScript& t = TowerNamed(*g, "Tower2");
  int expected[] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    LinkAt(*g, t, 0);
    EXPECT_EQ(Progress(2), expected[i]) << "link " << i + 1;
  }
  EXPECT_EQ(t.LinkedTime, 4);
  t.OnTheSheelf = true;
  t.Reuse();
  for (int i = 0; i < 3; ++i) LinkAt(*g, t, 0);
  EXPECT_EQ(Progress(2), 1) << "its marks travel with it";
  EXPECT_FALSE(g->manger().ChalengDoned(2));
  // Another tower's third link completes it.
  TowerScript& other = TowerNamed(*g, "Tower3");
  for (int i = 0; i < 3; ++i) LinkAt(*g, other, 0);
  EXPECT_EQ(Progress(2), 2);
  EXPECT_TRUE(g->manger().ChalengDoned(2));
}

TEST(LinkCheck, TowersJumpedOverCountAtTheNextLink) {
  auto g = RunAtLevel(6);  // group 3, jump target 7
  ThePlayer& p = g->player();
  // Over Tower2 (twice) and Tower3: through the zones above their ledges.
  for (const char* name : {"Tower2", "Tower2", "Tower3"}) {
    const Transform& tower = g->engine().Find(name)->transform();
    Vec3 t = tower.position();
    float size = tower.lossyScale().y;
    p.transform().SetPosition({t.x, t.y + 9.5f * size, 0});
    g->Frames(2);
    p.transform().SetPosition({t.x, t.y + 13 * size, 0});
    g->Frames(2);
  }
  EXPECT_EQ(p.JumpOver, 2) << "each tower once";
  LinkAt(*g, TowerNamed(*g, "Tower4"), 0);
  EXPECT_EQ(Progress(6), 2);
  EXPECT_EQ(p.JumpOver, 0);
}

TEST(LinkCheck, SwingingUnderALedgeIsNoJumpOver) {
  auto g = RunAtLevel(6);
  ThePlayer& p = g->player();
  const Transform& tower = g->engine().Find("Tower2")->transform();
  Vec3 t = tower.position();
  float size = tower.lossyScale().y;
  // From left of the building to right of it, just under the ledge.
  for (float x = t.x - 3 * size; x < t.x + 3 * size; x += 0.2f) {
    p.transform().SetPosition({x, t.y + 5.6f * size, 0});
    g->Frames(1);
  }
  EXPECT_EQ(p.JumpOver, 0);
}

}  // namespace
}  // namespace sky::test
