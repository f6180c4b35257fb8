// The end of a run over the real Gameplay scene, with the house ads set to
// fill and to no fill: the continue offer and its countdown, continuing by
// video or gem, the end panel and the best score, the interstitial rhythm,
// retry, the rating request, sharing and analytics.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameplayRun.h"
#include "game/BuildSettings.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/HouseAds.h"
#include "platform/services/Platform.h"
#include "platform/services/SdlServices.h"
#include "platform/host/OffscreenRenderer.h"
#include <cstdlib>
#include <iterator>
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/AdsManger.h"

namespace sky::test {
namespace {

using nlohmann::json;

// Finds an object by a path such as "Canvas/ContPanel/Timer": the first name is looked up in the
// whole scene, each later one among the children of the object found so far. Gives null at the
// first name that is missing.
GameObject* At(Engine& engine, std::string_view path) {
  GameObject* o = nullptr;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    // For "Canvas/EndPanel" the slash is at 6, so the first round takes "Canvas" and the next
    // starts at 7. With no slash left the rest of the path is the name, and the loop ends after
    // it.
    std::string_view name = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    o = o ? o->transform().Find(name) : engine.Find(name);
    if (!o) return nullptr;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return o;
}

// A path that leads nowhere counts as not shown, the same as an object that is there but hidden.
bool Shown(Engine& engine, std::string_view path) {
  GameObject* o = At(engine, path);
  return o && o->activeInHierarchy();
}

int Stored(std::string_view key) { return SaveLoad::GetInt(key); }

// Reads one JSON object from each line. Without the file the list is empty, and a line that is not
// JSON throws and so fails the test.
std::vector<json> AnalyticsLines() {
  std::vector<json> out;
  std::ifstream in(sky::DataFolder() + "/analytics.jsonl");
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
  return out;
}

// Each test its own analytics services, so one that logged a failure in an
// earlier test logs it again.
void FreshAnalytics() {
  SetAppAnalytics(std::make_unique<JsonLinesAnalytics>("app"));
  SetEngineAnalytics(std::make_unique<JsonLinesAnalytics>("engine"));
}

// The scene started and the ads loaded (or failed).
void Settle(GameplayRun& g) { g.Frames(10); }
// Kills the character directly and runs no frame, so a check right after it sees the offer as it
// opens, with no game time gone.
void Die(GameplayRun& g) { g.player().Killed(); }
// Dies and lets the offer run out.
void DieAndEnd(GameplayRun& g) {
  // The offer ends after 1.815 s of game time, and 1.9 s goes safely past that. At a third of the
  // speed this takes well over five seconds' worth of frames.
  Die(g);
  g.run().GameSeconds(1.9f);
  // An ASSERT in a helper leaves only the helper. The calling test goes on after a failure here.
  ASSERT_TRUE(g.manger().GmaeEnd);
}

// Runs each test twice, once with house ads that load and once with ads that fail to. What differs
// between the two is checked against fill().
class EndOfRun : public ::testing::TestWithParam<bool> {
 protected:
  bool fill() const { return GetParam(); }
  GameplayOptions Options(std::function<void()> before = {}) const {
    GameplayOptions o;
    o.before = std::move(before);
    // The delay of 0.1 s is 5 frames of 0.02 s, so the 10 frames of Settle are enough for the ads
    // to load or fail. A longer delay needs a longer Settle.
    o.ads = {.fill = fill(), .loadDelay = 0.1f};
    return o;
  }
  void SetUp() override { FreshAnalytics(); }
};

INSTANTIATE_TEST_SUITE_P(Ads, EndOfRun, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Fill" : "NoFill"; });

TEST_P(EndOfRun, APlainDeathEndsTheRunAfterTheOfferWithTheStoredKeys) {
  // Starting from 100 tells adding from overwriting: 100 + 57 gives the 157 checked below.
  GameplayRun g(Options([] { SaveLoad::SetInt(keys::RateScore, 100); }));
  Settle(g);
  g.manger().Score = 57;
  Die(g);
  Engine& e = g.engine();
  EXPECT_FLOAT_EQ(e.time().timeScale(), 0.33f);
  EXPECT_TRUE(Shown(e, "Canvas/ContPanel"));
  // The offer opens either way; only its video button depends on a loaded ad.
  EXPECT_EQ(Shown(e, "Canvas/ContPanel/WatchButton"), fill());
  // 1.79 s is just short of the end at 1.815 s, and the further 0.04 s makes 1.83 s, just past it.
  // Both are game time, so the slowed speed does not shift them.
  g.run().GameSeconds(1.79f);
  EXPECT_FALSE(g.manger().GmaeEnd) << "ended before 1.815 s of game time";
  g.run().GameSeconds(0.04f);
  Manger& m = g.manger();
  ASSERT_TRUE(m.GmaeEnd);
  // A carried score of 0 and a count of 1 mean that the next load starts a fresh run.
  EXPECT_EQ(Stored(keys::Score2Cont), 0);
  EXPECT_EQ(Stored(keys::Contined), 1);
  EXPECT_EQ(Stored(keys::RateScore), 157);
  EXPECT_EQ(Stored(keys::AdsCounter), 1);
  EXPECT_EQ(Stored(keys::BestScore), 57);
  EXPECT_FALSE(Shown(e, "Canvas/ContPanel"));
  EXPECT_TRUE(Shown(e, "Canvas/EndPanel"));
  EXPECT_TRUE(Shown(e, "Canvas/RankChalenge"));
  for (Button* b : m.ChalengRewarded) EXPECT_EQ(b->interactable, fill());
  EXPECT_EQ(m.EndScore->text, "57");
  EXPECT_EQ(m.EndBest->text, "57");
  // The two new-best widgets and the plain score label exclude each other. Here the earlier best
  // was 0, so 57 is a new one.
  EXPECT_TRUE(Shown(e, "Canvas/EndPanel/HighScore"));
  EXPECT_TRUE(Shown(e, "Canvas/EndPanel/HighScoreTXT"));
  EXPECT_FALSE(Shown(e, "Canvas/EndPanel/ScoreTXT"));
  EXPECT_THAT(AnalyticsLines(),
              testing::Contains(json::parse(R"({"service": "engine", "event": "gameOver", "params": {"HighScore": 57}})")));
}

TEST_P(EndOfRun, TheCountdownShowsEachNumberAtItsTime) {
  GameplayRun g(Options());
  Settle(g);
  Die(g);
  Text* timer = At(g.engine(), "Canvas/ContPanel/Timer")->GetComponent<Text>();
  // Game seconds since the offer opened, and what shows then.
  const std::pair<float, const char*> steps[] = {{0.2f, "5"}, {0.5f, "4"}, {0.8f, "3"},
                                                 {1.1f, "2"}, {1.45f, "1"}, {1.75f, "0"}};
  float elapsed = 0;
  for (auto [at, shown] : steps) {
    // The table holds times since the offer opened, but GameSeconds takes a span, so only the
    // difference is run: 0.2, then 0.3 to reach 0.5, and so on up to 1.75, still before the offer
    // ends.
    g.run().GameSeconds(at - elapsed);
    elapsed = at;
    EXPECT_EQ(timer->text, shown) << "at " << at << " s";
  }
}

TEST_P(EndOfRun, TheBackKeyOnTheOfferEndsTheRunOnce) {
  GameplayRun g(Options());
  Settle(g);
  g.manger().Score = 12;
  Die(g);
  g.Frames(5);
  g.engine().input().BackKey();
  g.Frames(1);
  EXPECT_TRUE(g.manger().GmaeEnd);
  EXPECT_TRUE(Shown(g.engine(), "Canvas/EndPanel"));
  g.run().GameSeconds(2.5f);  // the end still scheduled comes and goes
  // If the end ran a second time, the sum would be 24 and the counter below 2.
  EXPECT_EQ(Stored(keys::RateScore), 12);
  EXPECT_EQ(Stored(keys::AdsCounter), 1);
}

TEST_P(EndOfRun, AScoreEqualToTheBestIsNoNewBest) {
  GameplayRun g(Options([] { SaveLoad::SetInt(keys::BestScore, 57); }));
  Settle(g);
  g.manger().Score = 57;
  DieAndEnd(g);
  Engine& e = g.engine();
  EXPECT_FALSE(Shown(e, "Canvas/EndPanel/HighScore"));
  EXPECT_FALSE(Shown(e, "Canvas/EndPanel/HighScoreTXT"));
  EXPECT_TRUE(Shown(e, "Canvas/EndPanel/ScoreTXT"));
  EXPECT_EQ(g.manger().EndBest->text, "57");
  EXPECT_EQ(Stored(keys::BestScore), 57);
  // The event is sent only for a new best. Lines of other events are allowed.
  for (const json& line : AnalyticsLines()) EXPECT_NE(line["event"], "gameOver");
}

TEST_P(EndOfRun, OneInterstitialInFourEndedRuns) {
  GameplayRun g(Options());
  std::vector<int> opened;
  for (int run = 1; run <= 4; ++run) {
    Settle(g);
    // Cleared in each round, so the entry pushed below counts only the interstitials of this one
    // run.
    ClearLog();
    DieAndEnd(g);
    g.run().GameSeconds(0.1f);  // behind an interstitial this waits for it to close
    opened.push_back(SwingRun::LogCount("Interstitial opened"));
    g.manger().Retry();
    g.Frames(1);
  }
  if (fill()) {
    // The counter goes 1, 2, 3, and the fourth end opens the ad and sets it back to 0. Without an
    // ad nothing opens and the counter stays at 4.
    EXPECT_THAT(opened, testing::ElementsAre(0, 0, 0, 1));
    EXPECT_EQ(Stored(keys::AdsCounter), 0);
  } else {
    EXPECT_THAT(opened, testing::ElementsAre(0, 0, 0, 0));
    EXPECT_EQ(Stored(keys::AdsCounter), 4);
  }
}

TEST_P(EndOfRun, SixRetriesInARowReloadFiveTimesThenResetThenReloadAgain) {
  GameplayRun g(Options());
  std::vector<bool> reloaded;
  std::vector<int> tryNum;
  for (int press = 1; press <= 7; ++press) {
    Settle(g);
    // The sixth press does not reload, so at the seventh the same ended manager is still there and
    // must not die again.
    if (!g.manger().GmaeEnd) DieAndEnd(g);
    g.manger().Retry();
    g.Frames(1);
    reloaded.push_back(!g.manger().GmaeEnd);  // a fresh manager has not ended
    tryNum.push_back(Stored(keys::TryNum));
  }
  // Presses one to five raise the stored count to 5 and reload. The sixth only sets it to 0, and
  // the seventh counts from 1 again.
  EXPECT_THAT(reloaded, testing::ElementsAre(true, true, true, true, true, false, true));
  EXPECT_THAT(tryNum, testing::ElementsAre(1, 2, 3, 4, 5, 0, 1));
}

TEST_P(EndOfRun, TheRatingRequestComesAbove2600AndEndsForGoodWhenAnswered) {
  struct Case {
    int rateScore;
    bool asked;
  };
  // The two sides of the limit: a sum of 2600 does not ask yet, 2601 does.
  for (Case c : {Case{2600, false}, Case{2601, true}}) {
    SCOPED_TRACE(c.rateScore);
    GameplayRun g(Options([&] { SaveLoad::SetInt(keys::RateScore, c.rateScore); }));
    Settle(g);
    DieAndEnd(g);  // the score is 0: the sum stays where it was
    g.manger().Retry();
    g.Frames(1);
    if (!c.asked) {
      EXPECT_FALSE(g.manger().GmaeEnd) << "reloaded";
      continue;
    }
    EXPECT_TRUE(g.manger().GmaeEnd) << "no reload under the request";
    EXPECT_TRUE(Shown(g.engine(), "Canvas/RatePanel"));
    EXPECT_EQ(Stored(keys::RateScore), 0);
    g.manger().NotRate();
    EXPECT_EQ(Stored(keys::Rated), 1);
    EXPECT_FALSE(Shown(g.engine(), "Canvas/RatePanel"));
    // Far above the limit again, so only the stored answer can keep the request away at the next
    // retry.
    SaveLoad::SetInt(keys::RateScore, 5000);
    g.manger().Retry();
    g.Frames(1);
    EXPECT_FALSE(g.manger().GmaeEnd) << "answered: the next retry reloads";
  }
}

TEST_P(EndOfRun, RatingOpensTheStorePageOfThePlatform) {
  for (bool ios : {false, true}) {
    GameplayRun g(Options());
    Settle(g);
    // Set by hand, so both store pages are tested whatever platform the test runs on.
    g.manger().OnIOS = ios;
    ClearLog();
    g.manger().RateTheGame();
    EXPECT_EQ(Stored(keys::Rated), 1);
    const auto page = ios ? BuildSettings::StorePageIOS() : BuildSettings::StorePageAndroid();
    EXPECT_EQ(SwingRun::LogCount("Open URL " + std::string(page)), 1);
  }
}

TEST_P(EndOfRun, ARatingRequestDuringAContinueWaitsAndTheContinueGoesOn) {
  // Declared before the run and so destroyed after it: the data folder must outlive the run that
  // uses it.
  DataFolder folder;
  GameplayRun g(folder, Options([] {
    // The sum is above 2600 from the start, so the request is due at once, and one gem pays for
    // exactly one continue.
    SaveLoad::SetInt(keys::RateScore, 3000);
    SaveLoad::SetInt(keys::Gems, 1);
  }));
  Settle(g);
  g.manger().Score = 30;
  Die(g);
  g.Frames(5);
  g.manger().BayGem();
  g.Frames(1);
  EXPECT_EQ(g.manger().Score, 30) << "reloaded as a continued run";
  EXPECT_FALSE(Shown(g.engine(), "Canvas/RatePanel"));
  // This death is not continued. The sum only grows, so the request is still due at the retry
  // after it.
  DieAndEnd(g);
  g.manger().Retry();
  g.Frames(1);
  EXPECT_TRUE(Shown(g.engine(), "Canvas/RatePanel")) << "asked at the next retry instead";
}

TEST_P(EndOfRun, ShareSendsTheBestScoreInTheLanguageOfThePlayer) {
  const std::string link(BuildSettings::ShareLink());
  EXPECT_EQ(Manger::ShareText(57, false), "I've Scored 57 in #Skyswing \n " + link);
  EXPECT_EQ(Manger::ShareText(57, true), "حصلت على 57 في #Skyswing \n " + link);
  for (int arabic : {0, 1}) {
    GameplayRun g(Options([arabic] {
      // The best score is 57 while this run's score is 0, so the message shows which of the two is
      // shared.
      SaveLoad::SetInt(keys::BestScore, 57);
      SaveLoad::SetInt(keys::IsArabic, arabic);
    }));
    Settle(g);
    ClearLog();
    g.manger().Share();
    EXPECT_EQ(g.manger().message, Manger::ShareText(57, arabic == 1));
    EXPECT_EQ(SwingRun::LogCount("Share " + g.manger().message), 1);
  }
}

TEST_P(EndOfRun, AFailedAnalyticsWriteDoesNotBreakTheEnd) {
  GameplayRun g(Options());
  // A folder under the log's name makes opening the file for writing fail. It is made once the run
  // exists, because DataFolder then points to this run's folder.
  std::filesystem::create_directories(sky::DataFolder() + "/analytics.jsonl");
  Settle(g);
  // The stored best is 0, so 9 is a new best and the end tries to write its event.
  g.manger().Score = 9;
  DieAndEnd(g);
  EXPECT_EQ(Stored(keys::BestScore), 9);
  EXPECT_TRUE(Shown(g.engine(), "Canvas/EndPanel"));
  EXPECT_EQ(SwingRun::LogCountStartingWith("Analytics: cannot write"), 1);
}

TEST_P(EndOfRun, AMissingWidgetLeavesNothingHalfDone) {
  GameplayRun g(Options());
  Settle(g);
  Manger& m = g.manger();
  m.Score = 8;
  // Only the manager's pointers are cleared; the objects stay in the scene. The panel is therefore
  // never shown, though the text of EndBest inside it is still written.
  m.EndPanel = nullptr;
  m.EndScore = nullptr;
  DieAndEnd(g);
  EXPECT_EQ(Stored(keys::BestScore), 8);
  EXPECT_EQ(Stored(keys::Contined), 1);
  EXPECT_EQ(Stored(keys::RateScore), 8);
  EXPECT_TRUE(Shown(g.engine(), "Canvas/EndPanel/EndBest") == false);
  EXPECT_EQ(SwingRun::LogCount("missing object: EndPanel"), 1);
  EXPECT_EQ(m.EndBest->text, "8") << "the rest of the end still shows";
}

TEST_P(EndOfRun, AnOfferWithoutItsPanelStillEndsTheRun) {
  GameplayRun g(Options());
  Settle(g);
  // The end is scheduled apart from showing the panel, so losing the panel must not stop it.
  g.manger().ContPanel = nullptr;
  g.manger().WatchButton = nullptr;
  Die(g);
  g.run().GameSeconds(1.9f);
  EXPECT_TRUE(g.manger().GmaeEnd) << "the game would stay at a third of its speed";
  EXPECT_TRUE(Shown(g.engine(), "Canvas/EndPanel"));
}

TEST_P(EndOfRun, WithoutAFacadeTheOfferStillEnds) {
  GameplayRun g(Options());
  Settle(g);
  g.engine().Destroy(g.run().object("AdsManger"));
  // The frame lets the destruction take effect, after which the static instance is null.
  g.Frames(1);
  ASSERT_EQ(AdsManger::instance, nullptr);
  // The manager holds its own pointer as well. It is cleared too, so that neither way leads to the
  // destroyed object.
  g.manger().AdsManger = nullptr;
  Die(g);
  EXPECT_FALSE(Shown(g.engine(), "Canvas/ContPanel/WatchButton"));
  g.run().GameSeconds(1.9f);
  EXPECT_TRUE(g.manger().GmaeEnd);
  g.manger().VideoAd();  // nothing loaded: nothing happens
  g.Frames(1);
  EXPECT_TRUE(g.manger().GmaeEnd);
}

// --- continuing ---

struct ContinueCase {
  // Becomes part of the test's name, for which GoogleTest takes only letters, digits and
  // underscores.
  const char* name;
  bool byVideo;
};

class Continuing : public ::testing::TestWithParam<ContinueCase> {
 protected:
  void SetUp() override { FreshAnalytics(); }
};

INSTANTIATE_TEST_SUITE_P(Ways, Continuing,
                         ::testing::Values(ContinueCase{"ByVideo", true}, ContinueCase{"ByGem", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(Continuing, CarriesScoreThemeAndStepIntoTheReloadedScene) {
  GameplayOptions o;
  o.ads = {.fill = true, .loadDelay = 0.1f};
  // Neither value starts at 0, so a change shows: a video leaves the 2 gems and sets the ad
  // counter to 0, a gem leaves the counter at 2 and takes the gems to 1.
  o.before = [] {
    SaveLoad::SetInt(keys::Gems, 2);
    SaveLoad::SetInt(keys::AdsCounter, 2);
  };
  GameplayRun g(o);
  Settle(g);
  Manger& m = g.manger();
  m.Score = 42;
  // Theme and step are copied before the death. The continue reloads the scene and replaces the
  // manager, so m must not be used after it.
  const int theme = m.CityChanger;
  const int step = SaveLoad::GetInt(keys::Setps);
  Die(g);
  g.Frames(5);
  if (GetParam().byVideo) g.manger().VideoAd();
  else g.manger().BayGem();
  g.Frames(1);
  Manger& next = g.manger();
  EXPECT_FALSE(next.GmaeEnd);
  EXPECT_EQ(next.Score, 42);
  EXPECT_EQ(next.CityChanger, theme);
  EXPECT_EQ(next.Step, step);
  EXPECT_EQ(Stored(keys::Contined), 2);
  EXPECT_EQ(Stored(keys::Score2Cont), 0) << "read back at set-up";
  EXPECT_EQ(Stored(keys::Gems), GetParam().byVideo ? 2 : 1);
  EXPECT_EQ(Stored(keys::AdsCounter), GetParam().byVideo ? 0 : 2);
  auto& ads = static_cast<HouseAds&>(g.engine().ads());
  // The video is still on screen over the reloaded scene; a gem opens nothing.
  EXPECT_EQ(ads.fullScreen() == HouseAds::FullScreen::RewardedVideo, GetParam().byVideo);
  EXPECT_FLOAT_EQ(g.engine().time().timeScale(), 1.0f);
}

// A plain TEST that shares only the fixture's name: it runs once, without the fixture's SetUp, and
// sets its own ads.
TEST(Continuing, NoVideoIsOfferedAtTheThirdDeath) {
  GameplayOptions o;
  o.ads = {.fill = true, .loadDelay = 0.1f};
  GameplayRun g(o);
  std::vector<bool> offered;
  for (int death = 1; death <= 3; ++death) {
    Settle(g);
    g.run().GameSeconds(0.5f);  // past the video of the last continue, and its reload
    g.manger().Score += 5;       // a carried score of 0 would start a fresh run
    Die(g);
    offered.push_back(Shown(g.engine(), "Canvas/ContPanel/WatchButton"));
    // The stored count is 1 at the first death, 2 after one video and 3 after two. At the third
    // death no button is shown, so nothing reloads and the count stays at 3.
    if (offered.back()) g.manger().VideoAd();  // as the player can: through the button
    g.Frames(1);
  }
  EXPECT_THAT(offered, testing::ElementsAre(true, true, false));
  EXPECT_EQ(Stored(keys::Contined), 3);
}

TEST(Continuing, WithNoGemNothingHappens) {
  GameplayOptions o;
  o.ads = {.fill = false, .loadDelay = 0.1f};
  GameplayRun g(o);
  Settle(g);
  Die(g);
  // Neither way can pay, as there is no gem and no video. The offer stays open, the count stays at
  // 1, and the countdown runs on to the end.
  g.manger().BayGem();
  g.manger().VideoAd();
  g.Frames(1);
  EXPECT_TRUE(Shown(g.engine(), "Canvas/ContPanel"));
  EXPECT_EQ(Stored(keys::Contined), 1);
  g.run().GameSeconds(1.9f);
  EXPECT_TRUE(g.manger().GmaeEnd);
}

// The gem button says what the player can do: the gems owned under it, and
// dimmed (not pressable) with none, since a press could not continue.
TEST(Continuing, TheGemButtonShowsTheGemsOwnedAndIsDimmedWithoutOne) {
  // None, exactly the one that a continue costs, and more than needed.
  for (int gems : {0, 1, 3}) {
    GameplayOptions o;
    o.ads = {.fill = false, .loadDelay = 0.1f};
    o.before = [gems] { SaveLoad::SetInt(keys::Gems, gems); };
    GameplayRun g(o);
    Settle(g);
    Die(g);
    g.Frames(1);
    GameObject* button = At(g.engine(), "Canvas/ContPanel/GemButton");
    GameObject* count = At(g.engine(), "Canvas/ContPanel/Owned/Count");
    // Both objects are used through their pointers below, so a missing one must end the test here.
    ASSERT_TRUE(button && count);
    EXPECT_EQ(button->GetComponent<Button>()->interactable, gems >= 1) << gems << " gems";
    EXPECT_EQ(count->GetComponent<Text>()->text, std::to_string(gems));
  }
}

}  // namespace
}  // namespace sky::test

namespace sky::test {
namespace {

// The share facility the window uses: a fresh screenshot of the end panel
// beside the text, in the data folder.
TEST(Sharing, SavesAScreenshotOfTheEndPanelBesideTheText) {
  GameplayOptions o;
  o.before = [] { SaveLoad::SetInt(keys::BestScore, 57); };
  GameplayRun g(o);
  Settle(g);
  DieAndEnd(g);
  // Drawn from here on only: the share draws the frame afresh.
  OffscreenRenderer renderer(1920, 1080, std::filesystem::path(SKYSWING_SOURCE_DIR) / "assets");
  // The engine keeps a plain pointer to this local object. The renderer is declared after the run
  // and is destroyed first, so the pointer is taken back at the end of the test.
  g.engine().SetRenderer(&renderer);
  // Replaced only now, so the run up to the end panel uses the usual test services, and only the
  // share goes through the ones that write files.
  g.engine().SetServices(std::make_unique<SdlServices>(g.engine()));
  g.manger().Share();
  g.Frames(1);
  const std::filesystem::path shares = std::filesystem::path(sky::DataFolder()) / "shares";
  std::vector<std::filesystem::path> pngs, texts;
  // Whatever is not a PNG counts as a text, so one of each below also means that the share left no
  // other file behind.
  for (const auto& e : std::filesystem::directory_iterator(shares))
    (e.path().extension() == ".png" ? pngs : texts).push_back(e.path());
  ASSERT_EQ(pngs.size(), 1u);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_GT(std::filesystem::file_size(pngs[0]), 10000u) << "a real picture";
  std::ifstream in(texts[0]);
  // The extra parentheses around the first iterator keep this from being read as the declaration
  // of a function.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, Manger::ShareText(57, false));
  // For looking at: SKYSWING_SHOTS_DIR=/some/folder keeps a copy.
  if (const char* keep = std::getenv("SKYSWING_SHOTS_DIR"))
    std::filesystem::copy_file(pngs[0], std::filesystem::path(keep) / "shared-1920x1080.png",
                               std::filesystem::copy_options::overwrite_existing);
  g.engine().SetRenderer(nullptr);
}

}  // namespace
}  // namespace sky::test
