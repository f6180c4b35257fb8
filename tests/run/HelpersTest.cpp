// The run's visual helpers (city backgrounds, particle layers, short-lived
// effects), the background hand-over at the shelf zone, and the total score.
#include <gtest/gtest.h>

#include "GameplayRun.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Trail.h"
#include "play/BackgroundMove.h"
#include "play/LinkCheck.h"
#include "play/TowerScript.h"
#include "platform/physics/Body.h"
#include "tutorial/ParticleSorter.h"
#include "tutorial/destroyAfter.h"

namespace sky::test {
namespace {

// Each row stores a city before the scene loads and expects two different effects: B1 and B2 swap
// their picture and keep the default colour, while BG_4 keeps its picture and changes colour.
TEST(ChangeSprite, TheRunsBackgroundsFollowItsTheme) {
  struct Case {
    int city;
    const char* skyline;
    Color sky;
  };
  const Case cases[] = {
      {1, "Skyline1", Color::FromBytes(0xBF, 0xDC, 0xF2)},
      {2, "Skyline2", Color::FromBytes(221, 171, 124)},
      {3, "Skyline3", Color::FromBytes(66, 114, 165)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.city);
    GameplayRun g({.before = [&] {
      SaveLoad::SetInt(keys::Score2Cont, 3);
      SaveLoad::SetInt(keys::CityChanger, c.city);
    }});
    g.Frames(1);
    for (const char* image : {"B1", "B2"}) {
      SpriteRenderer& s = *g.engine().Find(image)->GetComponent<SpriteRenderer>();
      EXPECT_EQ(s.picture.name, c.skyline) << image;
      EXPECT_EQ(s.color, Color{}) << "pictures are never tinted";
    }
    SpriteRenderer& sky = *g.engine().Find("BG_4")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(sky.picture.name, "Sky") << "BG_4 is tinted, never given a picture";
    EXPECT_EQ(sky.color, c.sky);
  }
}

TEST(ChangeSprite, TheTutorialKeepsTheScenePictures) {
  DataFolder folder;
  SceneFolder scenes(folder);
  // The scene is built so that a theme change would show. B1 offers a picture for city 3, and BG_4
  // starts with a tint that none of the three themes uses, so both must still hold exactly what is
  // written here.
  scenes.Write("Tranning", R"({"objects": [
      {"name": "Manger", "components": [{"type": "Manger", "CityChanger": 3}]},
      {"name": "BG_4", "components": [{"type": "SpriteRenderer", "picture": "Sky", "color": "#102030"},
                                      {"type": "ChangeSprite"}]},
      {"name": "B1", "components": [{"type": "SpriteRenderer", "picture": "Skyline1"},
                                    {"type": "ChangeSprite", "City2": "Skyline2", "City3": "Skyline3"}]}]})");
  SwingRun run(scenes.Options("Tranning"));
  run.Frames(1);
  Manger& m = *run.engine().Find("Manger")->GetComponent<Manger>();
  ASSERT_TRUE(m.Tranning);
  m.CityChanger = 3;
  EXPECT_EQ(run.engine().Find("B1")->GetComponent<SpriteRenderer>()->picture.name, "Skyline1");
  EXPECT_EQ(run.engine().Find("BG_4")->GetComponent<SpriteRenderer>()->color, Color::FromBytes(0x10, 0x20, 0x30));
}

TEST(ParticleSorter, PutsParticlesOnTheLayerAndTheTrailOneBehind) {
  DataFolder folder;
  SceneFolder scenes(folder);
  // The "." points each sorter at the trail on its own object. The three objects cover particles
  // with a trail, a trail alone, and neither.
  scenes.Write("Sorted", R"({"objects": [
      {"name": "Both", "components": [{"type": "ParticleEffect"}, {"type": "Trail"},
        {"type": "ParticleSorter", "Layer": "Foreground", "Sort": 4, "Trail": "."}]},
      {"name": "TrailOnly", "components": [{"type": "Trail"},
        {"type": "ParticleSorter", "Layer": "Foreground", "Sort": 2, "Trail": "."}]},
      {"name": "Neither", "components": [{"type": "ParticleSorter", "Layer": "Foreground", "Sort": 9}]}]})");
  SwingRun run(scenes.Options("Sorted"));
  run.Frames(1);
  GameObject& both = run.object("Both");
  EXPECT_EQ(both.GetComponent<ParticleEffect>()->sortingLayer, "Foreground");
  EXPECT_EQ(both.GetComponent<ParticleEffect>()->sortingOrder, 4);
  EXPECT_EQ(both.GetComponent<Trail>()->sortingLayer, "Foreground");
  // The trail takes Sort minus one: 4 gives 3 here, and 2 gives 1 for the object without
  // particles.
  EXPECT_EQ(both.GetComponent<Trail>()->sortingOrder, 3);
  Trail& alone = *run.object("TrailOnly").GetComponent<Trail>();
  EXPECT_EQ(alone.sortingOrder, 1) << "without particles the trail is still sorted";
  // With nothing to sort, the reference stays null and the scene still gets through its first
  // frame.
  EXPECT_EQ(run.object("Neither").GetComponent<ParticleSorter>()->Rend, nullptr);
}

TEST(DestroyAfter, RemovesItsObjectAfterItsTimeOrAtTheEndOfItsFirstFrame) {
  GameplayRun g;
  g.Frames(1);
  g.engine().Instantiate(TemplateRef{"HitEffect"}, {0, 0, 0});
  // A frame is 0.02 s of game time, so 24 frames make 0.48 s and the two below bring it to 0.52 s.
  // The pair brackets the half second without depending on the exact frame of removal.
  g.Frames(24);
  EXPECT_NE(g.engine().Find("HitEffect"), nullptr) << "half a second of game time";
  g.Frames(2);
  EXPECT_EQ(g.engine().Find("HitEffect"), nullptr);
  GameObject& at0 = g.engine().CreateObject("Flash");
  // No time is set on this one, so it covers the default: the object is gone once a single frame
  // has run.
  at0.AddComponent<destroyAfter>();
  g.Frames(1);
  EXPECT_EQ(g.engine().Find("Flash"), nullptr);
}

TEST(Background, AnImageLeavingTheViewIsHandedForwardOnlyByTheShelfZone) {
  GameplayRun g;
  g.Frames(1);
  GameObject& b1 = *g.engine().Find("B1");
  // Where the zones end (x relative to the camera), where an image's marker
  // sits (in from its right edge) and how far a hand-over moves it.
  auto zoneEnd = [&](const char* name, float side) {
    GameObject& z = *g.engine().Find(name);
    // Side is 1 for the right end and -1 for the left. The box is taken as centred on its object,
    // so half its width leads from the centre to either end.
    return z.transform().localPosition().x + side * z.GetComponent<BoxShape>()->size.x / 2;
  };
  // All positions are worked out from the scene's own sizes, so resizing a zone or an image does
  // not call for new numbers here.
  const float shelfRight = zoneEnd("ShelfZone", 1), spawnLeft = zoneEnd("SpawnZone", -1);
  const float marker = b1.GetComponent<BoxShape>()->offset.x;
  const float length = b1.transform().parent()->gameObject().GetComponent<BackgroundMove>()->ImgLong;
  // The marker reaches the shelf zone's right end.
  b1.transform().SetLocalPosition({shelfRight - marker - 0.5f, b1.transform().localPosition().y, 10});
  // B1 was placed so that its marker, at image x plus marker, lies 0.5 inside the shelf zone's
  // right end.
  g.Frames(2);
  EXPECT_EQ(SwingRun::LogCount("Triggerd"), 1);
  // The move is relative, two image lengths added to where B1 stood. That carries it past one full
  // image, not just next to its old place.
  EXPECT_NEAR(b1.transform().localPosition().x, shelfRight - marker - 0.5f + 2 * length, 1e-3f);
  // An image entering the spawn zone is not moved.
  GameObject& b2 = *g.engine().Find("B2");
  // This puts the marker 0.5 inside the spawn zone's left end, so the image really overlaps the
  // zone and staying put means something.
  b2.transform().SetLocalPosition({spawnLeft - marker + 0.5f, b2.transform().localPosition().y, 10});
  g.Frames(2);
  EXPECT_NEAR(b2.transform().localPosition().x, spawnLeft - marker + 0.5f, 1e-3f);
  // The count covers the whole run, so a total still at 1 also shows that B1 was not handed on a
  // second time from its new place.
  EXPECT_EQ(SwingRun::LogCount("Triggerd"), 1);
}

TEST(TotalScore, OnlyThisScenesOwnPointsAreAddedAndOnlyOnce) {
  GameplayRun g({.before = [] {
    SaveLoad::SetInt(keys::TotalScore, 100);
    SaveLoad::SetInt(keys::Score2Cont, 30);
  }});
  g.Frames(1);
  Manger& m = g.manger();
  TowerScript& t = *g.engine().Find("Tower2")->GetComponent<TowerScript>();
  // A hit filled in by hand stands in for a web that landed, so the score changes by one known
  // link and no swinging is needed.
  RayHit hit;
  hit.point = {t.transform().position().x, t.transform().position().y + 6.3f};
  hit.shape = t.gameObject().GetComponent<BoxShape>();
  LinkCheck(hit, &t, g.player());  // Tower1 passed: 4 points
  // The run starts from the carried 30, and the link's 4 points make 34.
  ASSERT_EQ(m.Score, 34);
  m.EndGame();
  // Only 34 - 30 = 4 is added to the stored 100. Adding the whole score would give 134 and count
  // the carried points twice.
  EXPECT_EQ(SaveLoad::GetInt(keys::TotalScore), 104) << "the carried 30 counted in the run before";
  // EndGame() has already added the points, so this direct call must change nothing; adding them
  // again would give 108.
  m.AddRunToTotalScore();
  EXPECT_EQ(SaveLoad::GetInt(keys::TotalScore), 104);
}

}  // namespace
}  // namespace sky::test
