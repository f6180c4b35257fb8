// The tower field: the placement rules, reuse of shelved towers by kind,
// small-building pairs, and a long trip along the field, which must stay
// laid ahead, recycled behind and within reach of one tower from the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>
#include <vector>

#include "GameplayRun.h"
#include "platform/physics/Body.h"
#include "platform/core/Log.h"
#include "play/LinkCheck.h"
#include "play/TowerScript.h"
#include "run/TowerPlacement.h"

namespace sky::test {
namespace {

TEST(Placement, HeightsMirrorOutOfTheBandThenStayInIt) {
  struct Case {
    float posY, offset, expected;
  };
  const Case cases[] = {
      {-6.0f, 0.6f, -5.4f},   // inside: unchanged
      {-5.0f, 0.6f, -5.6f},   // above the band: mirrored
      {-8.0f, -0.5f, -7.5f},  // below: mirrored
      {-4.0f, 0.5f, -5.0f},   // a hand-placed tower above the band: still out, held at the top
      {-9.0f, 0.5f, -8.0f},   // and below it: held at the bottom
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(placement::Height(c.posY, c.offset), c.expected) << c.posY << " " << c.offset;
}

TEST(Placement, GapsWidenWithTheStepAndStopAtTen) {
  const std::pair<int, float> limits[] = {{0, 1.0f}, {4, 3.6f}, {9, 6.85f}, {10, 7.5f}, {14, 7.5f}};
  for (auto [step, limit] : limits) EXPECT_NEAR(placement::GapLimit(step), limit, 1e-5f) << step;
  Random random(7);
  for (int i = 0; i < 200; ++i) {
    float g0 = placement::Gap(0, random);
    EXPECT_GE(g0, 0.8f);
    EXPECT_LE(g0, 1.0f);
    float up = placement::Offset(0, 1, random), down = placement::Offset(0, 2, random);
    EXPECT_FLOAT_EQ(up, 0.5f) << "at step 0 the offset is exactly 0.5";
    EXPECT_FLOAT_EQ(down, -0.5f);
    float far = placement::Offset(20, 2, random);
    EXPECT_LE(far, -0.5f);
    EXPECT_GE(far, -1.9f) << "the offset keeps growing past step 10";
  }
}

std::vector<TowerScript*> Towers(Engine& engine) {
  std::vector<TowerScript*> out;
  engine.FindObjectsOfType(out);
  return out;
}

// A tower far out of the way, of kind `num`, shelved.
TowerScript& ShelvedAt(Engine& engine, int num, float x) {
  GameObject& o = engine.Instantiate(TemplateRef{"Tower" + std::to_string(num)}, {x, -6.5f, 0});
  TowerScript& t = *o.GetComponent<TowerScript>();
  t.OnTheSheelf = true;
  t.Counted = t.older = t.ChickOlder = true;
  t.LinkedTime = 3;
  t.Chalenged3Time = t.JumpedOver = true;
  return t;
}

TEST(Field, AShelvedTowerOfTheDrawnKindMovesAndNoOtherDoes) {
  GameplayRun g;
  g.Frames(1);
  Manger& m = g.manger();
  int reused = 0, created = 0;
  for (int round = 0; round < 24; ++round) {
    SCOPED_TRACE(round);
    // Two shelved towers of kind 1, one of kind 3, far behind the view.
    TowerScript& first = ShelvedAt(g.engine(), 1, -500 - round * 40.0f);
    TowerScript& second = ShelvedAt(g.engine(), 1, -510 - round * 40.0f);
    TowerScript& other = ShelvedAt(g.engine(), 3, -520 - round * 40.0f);
    std::size_t before = Towers(g.engine()).size();
    m.NewTower(100, -6.5f);
    std::vector<TowerScript*> after = Towers(g.engine());
    EXPECT_TRUE(second.OnTheSheelf) << "never the second of a kind";
    if (after.size() == before) {
      ++reused;
      // Kind 1 or 3 was drawn: the first of that kind in the engine's order
      // moves, cleared but keeping its link count and marks.
      TowerScript& moved = !first.OnTheSheelf ? first : other;
      EXPECT_NE(first.OnTheSheelf, other.OnTheSheelf) << "exactly one moved";
      EXPECT_FALSE(moved.Counted || moved.older || moved.ChickOlder);
      EXPECT_EQ(moved.LinkedTime, 3);
      EXPECT_TRUE(moved.Chalenged3Time && moved.JumpedOver);
      float half = m.TowerSize[moved.Num] * 0.5f;
      Vec3 at = moved.transform().position();
      EXPECT_GE(at.x - half, 100 + 0.8f - 1e-4f);
      EXPECT_LE(at.x - half, 100 + placement::GapLimit(m.Step) + 1e-4f);
      EXPECT_GE(at.y, -8);
      EXPECT_LE(at.y, -5);
    } else {
      ++created;
      ASSERT_EQ(after.size(), before + 1);
      int kind = after.back()->Num;
      EXPECT_TRUE(kind == 0 || kind == 2) << "a kind with a shelved tower is never made new";
      EXPECT_TRUE(first.OnTheSheelf && other.OnTheSheelf);
      g.engine().Destroy(after.back()->gameObject());
    }
    // Out of the way for the next round.
    for (TowerScript* t : {&first, &second, &other}) g.engine().Destroy(t->gameObject());
    g.Frames(1);
  }
  EXPECT_GT(reused, 0);
  EXPECT_GT(created, 0);
}

TEST(Field, ASmallBuildingPairTakesAPlacementAndTheTimerComesBack) {
  GameplayRun g;
  g.Frames(1);
  Manger& m = g.manger();
  m.SmallBuilding = true;
  std::size_t before = Towers(g.engine()).size();
  m.NewTower(100, -6.5f);
  std::vector<TowerScript*> after = Towers(g.engine());
  ASSERT_EQ(after.size(), before + 2);
  TowerScript& small = *after[after.size() - 2];
  TowerScript& tower = *after.back();
  EXPECT_TRUE(small.Num == 4 || small.Num == 5);
  EXPECT_TRUE(small.older) << "a small building never asks for a successor";
  Vec3 s = small.transform().position();
  EXPECT_EQ(s.y, -5.0f);
  EXPECT_GE(s.x, 100.8f - 1e-4f);
  EXPECT_LE(tower.Num, 3);
  EXPECT_FALSE(tower.older);
  float half = m.TowerSize[tower.Num] * 0.5f;
  float left = tower.transform().position().x - half;
  EXPECT_GE(left, 100.8f - 1e-4f) << "never over the tower that asked";
  EXPECT_LE(left, 100 + placement::GapLimit(m.Step) + 1e-4f) << "never beyond the widest gap";
  EXPECT_FALSE(m.SmallBuilding);
  g.Frames(99);
  EXPECT_FALSE(m.SmallBuilding);
  g.Frames(2);
  EXPECT_TRUE(m.SmallBuilding) << "two seconds later the next pair is due";
}

// Carries the character along the field high above the ledges, as fast as a
// good swing, and looks at what the field laid.
TEST(Field, ALongTripIsLaidAheadRecycledBehindAndStaysInReach) {
  for (auto [w, h] : {std::pair{1600, 1200}, std::pair{1920, 1080}, std::pair{2520, 1080}}) {
    SCOPED_TRACE(w);
    GameplayRun g({.width = w, .height = h});
    g.Frames(1);
    ThePlayer& p = g.player();
    Manger& m = g.manger();
    std::size_t most = 0;
    float x = 0;
    for (int frame = 0; frame < 50 * 60; ++frame) {
      x += 0.24f;  // 12 units a second
      p.transform().SetPosition({x, 3.5f, 0});
      p.Body->SetVelocity({12, 0});
      g.Frames(1);
      most = std::max(most, Towers(g.engine()).size());
      ASSERT_FALSE(p.Dead) << "at " << x;
    }
    // Laid new each time, the trip would hold over a hundred.
    EXPECT_LE(most, 60u) << "shelved towers are laid again";
    EXPECT_EQ(m.Step, 10);
    // The towers the view has not passed, in order: each within a gap of the one before.
    Vec3 camera = g.engine().Find("Camera")->transform().position();
    std::vector<TowerScript*> ahead;
    for (TowerScript* t : Towers(g.engine()))
      if (t->Num <= 3 && !t->OnTheSheelf && t->transform().position().x > camera.x - 20) ahead.push_back(t);
    std::sort(ahead.begin(), ahead.end(),
              [](TowerScript* a, TowerScript* b) { return a->transform().position().x < b->transform().position().x; });
    ASSERT_GE(ahead.size(), 6u);
    EXPECT_GT(ahead.back()->transform().position().x, camera.x + 16) << "the field reaches past the view";
    for (std::size_t i = 1; i < ahead.size(); ++i) {
      Vec3 a = ahead[i - 1]->transform().position(), b = ahead[i]->transform().position();
      float gap = (b.x - m.TowerSize[ahead[i]->Num] * 0.5f) - (a.x + m.TowerSize[ahead[i - 1]->Num] * 0.5f);
      EXPECT_GE(gap, 0.8f - 1e-3f) << i;
      EXPECT_LE(gap, 7.5f + 1e-3f) << i;
      EXPECT_GE(b.y, -8.0f);
      EXPECT_LE(b.y, -5.0f);
      EXPECT_LE(std::abs(b.y - a.y), 0.5f + 0.07f * 10 + 1e-3f) << i;
    }
  }
}

}  // namespace
}  // namespace sky::test

namespace sky::test {
namespace {

TEST(Field, ATowerLaidDuringAStepFindsItsCollaboratorsBeforeItsSceneStart) {
  GameplayRun g;
  g.Frames(1);
  GameObject& o = g.engine().Instantiate(TemplateRef{"Tower2"}, {200, -6.5f, 0});
  TowerScript& t = *o.GetComponent<TowerScript>();
  ASSERT_FALSE(t.started());
  EXPECT_EQ(t.Manger, &g.manger());
  EXPECT_EQ(t.PlayerScript, &g.player());
  EXPECT_EQ(t.DailyChalenge, &g.catalogue());
  std::size_t before = Towers(g.engine()).size();
  t.NewTower();
  EXPECT_TRUE(t.older);
  EXPECT_GE(Towers(g.engine()).size(), before) << "a successor was laid or moved, nothing failed";
  EXPECT_EQ(SwingRun::LogCountStartingWith("Tower2"), 0);
}

TEST(Field, TheSceneWorksWhateverTheOrderOfItsObjects) {
  std::ifstream in(std::filesystem::path(SKYSWING_SOURCE_DIR) / "assets/scenes/Gameplay.json");
  nlohmann::json scene = nlohmann::json::parse(in);
  std::reverse(scene["objects"].begin(), scene["objects"].end());
  DataFolder folder;
  SceneFolder scenes(folder);
  scenes.Write("Gameplay", scene.dump());
  SwingRun run(scenes.Options("Gameplay"));
  run.Frames(3);
  Manger& m = *run.engine().Find("Manger")->GetComponent<Manger>();
  ASSERT_NE(m.DailyChalenge, nullptr);
  EXPECT_EQ(m.DailyChalenge->Level, 1);
  EXPECT_NE(m.Player, nullptr);
  EXPECT_EQ(run.player().Manger, &m);
  EXPECT_NE(run.player().Stick1, nullptr);
  for (TowerScript* t : Towers(run.engine())) {
    EXPECT_EQ(t->Manger, &m);
    EXPECT_EQ(t->PlayerScript, &run.player());
  }
  for (const std::string& l : LogLines()) EXPECT_EQ(l.find("missing object"), std::string::npos) << l;
}

}  // namespace
}  // namespace sky::test

namespace sky::test {
namespace {

TEST(Field, WithoutItsCatalogueAndDisplayTheRunStillScoresDiesAndEnds) {
  std::ifstream in(std::filesystem::path(SKYSWING_SOURCE_DIR) / "assets/scenes/Gameplay.json");
  nlohmann::json scene = nlohmann::json::parse(in);
  nlohmann::json kept = nlohmann::json::array();
  for (auto& o : scene["objects"]) {
    if (o["name"] == "DailyChalenge") continue;
    if (o["name"] == "Manger")
      for (const char* k : {"ScoreText", "BestScoreText", "CoinsTxt", "GemsTxt", "BounsesTxt", "ChalengName",
                            "ChalengValue", "Done", "CompliteChalengeAnimator", "RankAnimator"})
        o["components"][0].erase(k);
    kept.push_back(o);
  }
  scene["objects"] = kept;
  DataFolder folder;
  SceneFolder scenes(folder);
  scenes.Write("Gameplay", scene.dump());
  SwingRun run(scenes.Options("Gameplay"));
  run.Frames(2);
  Manger& m = *run.engine().Find("Manger")->GetComponent<Manger>();
  TowerScript& t = *run.engine().Find("Tower2")->GetComponent<TowerScript>();
  RayHit hit;
  hit.point = {t.transform().position().x, t.transform().position().y + 6.3f};
  hit.shape = t.gameObject().GetComponent<BoxShape>();
  LinkCheck(hit, &t, run.player());
  EXPECT_EQ(m.Score, 4) << "the link scored";
  run.player().JumpOver = 1;
  run.player().Killed();
  EXPECT_TRUE(run.player().Dead);
  run.Frames(300);  // the offer's 1.815 s of game time at a third of the speed
  EXPECT_TRUE(m.GmaeEnd) << "the run ended";
  for (const std::string& l : LogLines()) EXPECT_EQ(l.find("missing object"), std::string::npos) << l;
}

}  // namespace
}  // namespace sky::test
