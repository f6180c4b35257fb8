// The human-timed bot sees what the shot would meet, touches with a person's
// timing, replays exactly from its script, and gets well into a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bot/BotRun.h"
#include "bot/HumanBot.h"
#include "game/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/host/HeadlessRunner.h"
#include "platform/physics/Body.h"
#include "play/SwingView.h"
#include "play/ThePlayer.h"
#include "play/TowerScript.h"

namespace sky {
namespace {

class BotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogSink(LogSink::None);
    RegisterGameTypes(registry);
    options.assets = std::string(SKYSWING_SOURCE_DIR) + "/assets";
    options.scene = "Gameplay";
  }
  TypeRegistry registry;
  BotRunOptions options;
};

// The tower the game's own shot would link from where the character stands.
const GameObject* ShotWouldLink(Engine& engine, const ThePlayer& p) {
  std::vector<RayHit> hits;
  engine.physics().RayCastAll(p.transform().position().xy(), {1, 1}, p.Maxlong, hits);
  for (const RayHit& h : hits) {
    if (h.object().GetComponent<ThePlayer>() || h.shape->isTrigger) continue;
    return h.object().GetComponent<TowerScript>() ? &h.object() : nullptr;
  }
  return nullptr;
}

// The bot judges reach from the ledges it sees; the game decides by its ray.
// Over a grid of places under the first towers they must agree, or the bot
// would touch when a person could see the shot miss (or wait when it hits).
TEST_F(BotTest, TheLedgeTheBotSeesInReachIsTheOneTheShotLinks) {
  std::filesystem::path data = std::filesystem::temp_directory_path() / ("bot-view-" + std::to_string(::getpid()));
  RunOptions ro;
  ro.scene = "Gameplay";
  ro.assets = options.assets;
  ro.dataDir = data.string();
  HeadlessRunner runner(registry, ro);
  runner.Start();
  runner.RunFrame();
  ThePlayer& p = *runner.engine().FindWithTag("Player")->GetComponent<ThePlayer>();
  int agreed = 0, inReach = 0;
  SwingView view;
  for (float gx = -2; gx <= 16; gx += 0.45f) {
    for (float gy = -7.5f; gy <= -0.5f; gy += 0.35f) {
      float x = gx, y = gy;
      // A frame brings the camera along, as play does; the character hangs.
      p.transform().SetPosition({x, y, 0});
      p.Body->SetVelocity({});
      runner.RunFrame();
      x = p.transform().position().x, y = p.transform().position().y;
      view.Look(runner.engine());
      const LedgeView* seen = view.LedgeInReach();
      const GameObject* shot = ShotWouldLink(runner.engine(), p);
      // A ledge touching the ray's very end or corner may go either way.
      bool borderline = false;
      if (seen) {
        float run = std::max(seen->left() - x, seen->bottom() - y);
        borderline = run > p.Maxlong * 0.7071f - 0.05f;
      }
      if (!borderline) {
        EXPECT_EQ(seen ? seen->tower : nullptr, shot) << "at " << x << ", " << y;
        ++agreed;
      }
      if (shot) ++inReach;
    }
  }
  EXPECT_GT(inReach, 50);  // the grid does reach ledges
  EXPECT_GT(agreed, 800);
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}

// What a person does: a touch 0.1-0.3 s (+-0.05) after the next ledge comes
// into reach, a hold of 0.3-0.8 s (+-0.05).
TEST_F(BotTest, ItTouchesAndHoldsWithAPersonsTiming) {
  options.stopAfterLinks = 8;
  int touches = 0;
  for (std::uint64_t seed : {3u, 11u}) {
    BotRunResult r = PlayOneSeed(registry, seed, options);
    for (const TouchRecord& t : r.touches) {
      if (t.upFrame <= t.downFrame) continue;  // still down when the run stopped
      float reaction = (t.downFrame - t.seenFrame) * options.frameTime;
      float hold = (t.upFrame - t.downFrame) * options.frameTime;
      EXPECT_GE(reaction, 0.05f - 1e-4f) << "seed " << seed;
      EXPECT_LE(reaction, 0.35f + options.frameTime) << "seed " << seed;
      EXPECT_GE(hold, 0.25f - 1e-4f) << "seed " << seed;
      EXPECT_LE(hold, 0.85f + options.frameTime) << "seed " << seed;
      ++touches;
    }
  }
  EXPECT_GE(touches, 8);
}

// Its script is all there is to a run: played again on the same seed, the
// same towers are linked and the run ends in the same frame the same way.
TEST_F(BotTest, ItsScriptReplaysTheRunExactly) {
  options.maxFrames = 3000;
  for (std::uint64_t seed : {2u, 5u}) {
    BotRunResult played = PlayOneSeed(registry, seed, options);
    BotRunResult again = Replay(registry, seed, InputScript::Parse(played.script), played.frames, options);
    EXPECT_EQ(again.links, played.links) << "seed " << seed;
    EXPECT_EQ(again.frames, played.frames) << "seed " << seed;
    EXPECT_EQ(again.end == RunEnd::Alive, played.end == RunEnd::Alive) << "seed " << seed;
  }
}

// The guard against a change that makes the game unplayable again: players
// of human timing get well into a run, seed after seed. The tuning reaches a
// median of about 32 links over 50 seeds (docs/tuning.md; these nine: 31,
// none under 18); the one before it 15, the first 1.
TEST_F(BotTest, HumanTimedPlayersGetWellIntoTheRun) {
  options.stopAfterLinks = 40;
  std::vector<BotRunResult> runs;
  for (std::uint64_t seed = 1; seed <= 9; ++seed) runs.push_back(PlayOneSeed(registry, seed, options));
  LinkDistribution d = Summarise(runs);
  std::string links;
  for (int l : d.links) links += std::to_string(l) + " ";
  EXPECT_GE(d.median, 25) << "links before the first death: " << links;
  EXPECT_GE(d.min, 12) << "links before the first death: " << links;
}

}  // namespace
}  // namespace sky
