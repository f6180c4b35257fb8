#include "bot/Tour.h"

#include <system_error>
#include <unistd.h>

#include "bot/GameBot.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/host/HeadlessRunner.h"
#include "platform/services/Clock.h"
#include "platform/services/Platform.h"
#include "run/Manger.h"

namespace sky {

const LocalSeconds kTourNow = *ParseLocalIso("2026-06-01T12:00:00");

namespace {

class Session {
 public:
  Session(GameBot& bot, TourResult& r) : bot_(bot), r_(r) {}

  bool Do(const std::string& what, bool ok) {
    (ok ? r_.steps : r_.failures).push_back(what);
    return ok;
  }
  bool Tap(std::string_view path, float seconds = 10) {
    return Do("tap " + std::string(path), bot_.Tap(path, seconds));
  }
  bool Scene(std::string_view scene, float seconds = 10) {
    return Do("scene " + std::string(scene), bot_.WaitScene(scene, seconds));
  }
  // Waits for `scene` loaded afresh: its manager is a new object (the old
  // one went with the scene it belonged to).
  bool Reloaded(std::string_view scene, const GameObject* before, const std::string& what, float seconds = 15) {
    return Do(what, bot_.WaitFor(
                        [&] {
                          return bot_.engine().activeSceneName() == scene && bot_.engine().Find("Manger") &&
                                 bot_.engine().Find("Manger") != before;
                        },
                        seconds));
  }
  bool HomeReloaded(const GameObject* before) { return Reloaded("Home", before, "home reloaded", 10); }
  void Pause(float seconds) { bot_.WaitFor([] { return false; }, seconds); }

  // A home screen just loaded: a person answers what pops up over it
  // (the language question, a due gift, the how-to-play card) before
  // reaching for anything beneath.
  void SettleHome(bool arabic) {
    Pause(0.6f);
    for (int round = 0; round < 8; ++round) {
      if (bot_.Shows("LangCanvas/LangPop")) {
        Tap(arabic ? "LangCanvas/LangPop/Card/Arabic" : "LangCanvas/LangPop/Card/English", 3);
      } else if (bot_.Pressable("Canvas/GiftPanel/Card/Claim")) {
        Tap("Canvas/GiftPanel/Card/Claim", 3);
      } else if (bot_.Shows("Canvas/GiftPanel")) {
        Tap("Canvas/GiftPanel/Card/Close", 3);
      } else if (bot_.Shows("Canvas/HowToPlayPanel")) {
        Tap("Canvas/HowToPlayPanel/Card/Ok", 3);
      } else {
        break;
      }
      Pause(0.4f);
    }
  }

  // Plays the run now loaded to its death.
  int Run(float limit) {
    ++r_.runs;
    Pause(0.3f);
    int links = bot_.SwingUntilDeath(limit);
    if (r_.runs == 1) {
      r_.firstLinks = links;
      if (Manger* m = bot_.engine().FindObjectOfType<Manger>()) r_.firstScore = m->Score;
    }
    Do("run of " + std::to_string(links) + " links", true);
    return links;
  }

  // After a death: continue by video or gem, or let the offer run out and
  // retry from the end panel.
  void AfterDeath(const char* how) {
    const GameObject* before = bot_.engine().Find("Manger");
    if (how && Tap(how, 2.5f)) {
      // A video plays first, then the run reloads.
      Reloaded("Gameplay", before, "continued");
      return;
    }
    // The end panel shows once the offer ran out.
    if (Tap("Canvas/EndPanel/Retry", 12)) {
      // A rating request may answer the press before the run reloads.
      bot_.WaitFor([&] { return bot_.Pressable("Canvas/RatePanel/NotRate") || bot_.engine().Find("Manger") != before; }, 3);
      if (bot_.Pressable("Canvas/RatePanel/NotRate")) {
        Tap("Canvas/RatePanel/NotRate");
        if (bot_.engine().Find("Manger") == before && bot_.Pressable("Canvas/EndPanel/Retry")) Tap("Canvas/EndPanel/Retry");
      }
      Reloaded("Gameplay", before, "retried");
    }
  }

 private:
  GameBot& bot_;
  TourResult& r_;
};

class TourFolder {
 public:
  explicit TourFolder(const std::optional<std::filesystem::path>& given, std::uint64_t seed) {
    if (given) {
      path_ = *given;
    } else {
      path_ = std::filesystem::temp_directory_path() /
              ("skyswing-tour-" + std::to_string(::getpid()) + "-" + std::to_string(seed) + "-" +
               std::to_string(counter_++)) / "files";
      owned_ = true;
    }
    std::error_code ec;
    std::filesystem::create_directories(path_, ec);
  }
  ~TourFolder() {
    std::error_code ec;
    if (owned_) std::filesystem::remove_all(path_.parent_path(), ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool owned_ = false;
  static inline int counter_ = 0;
};

}  // namespace

TourResult PlayTour(TypeRegistry& registry, std::uint64_t seed, const TourOptions& options) {
  TourFolder folder(options.dataDir, seed);
  // The gift reads the local clock: a fixed start keeps a replay the same session.
  SetLocalNow(kTourNow);
  SetDataFolder(folder.path().string());
  if (options.gems) SaveLoad::SetInt("Gems", options.gems);
  if (options.coins) SaveLoad::SetInt("Coins", options.coins);

  RunOptions h;
  h.scene = "Splash";
  h.assets = options.assets;
  h.width = options.width;
  h.height = options.height;
  h.frameTime = options.frameTime;
  h.seed = seed;
  h.dataDir = folder.path().string();
  HeadlessRunner runner(registry, std::move(h));
  runner.SetAfterFrame([&](long frame, Engine&) {
    SetLocalNow(kTourNow + std::chrono::seconds(static_cast<long>(frame * options.frameTime)));
    if (options.afterFrame) options.afterFrame(frame);
  });
  runner.Start();
  GameBot bot(runner, seed, options.timing, options.frameTime, options.width, options.height);
  Random choice(seed * 2862933555777941757ull + 3037000493ull);
  TourResult r;
  r.seed = seed;
  Session s(bot, r);
  bool arabic = choice.Range(0, 3) == 0;

  // The opening: the story is skipped a moment in, the question answered.
  if (s.Scene("Story", 5)) {
    s.Pause(choice.Range(0.5f, 3.0f));
    bot.TapScreen();
  }
  if (s.Scene("Loading", 20)) {
    bool yes = choice.Range(0, 1) == 1;
    const char* lang = bot.WaitFor([&] { return bot.Pressable("QuestionCanvas/AskAds/Dialog/Eng/Yes") ||
                                                bot.Pressable("QuestionCanvas/AskAds/Dialog/Ar/Yes"); },
                                   25) && bot.Pressable("QuestionCanvas/AskAds/Dialog/Ar/Yes")
                           ? "Ar"
                           : "Eng";
    s.Tap(std::string("QuestionCanvas/AskAds/Dialog/") + lang + (yes ? "/Yes" : "/No"));
  }
  if (!s.Scene("Home", 10)) {
    r.frames = runner.frame();
    r.script = bot.script();
    ClearLocalNow();
    return r;
  }
  s.SettleHome(arabic);

  // Runs: a continue by video (when one is loaded), one by gem, then the offer runs out.
  if (s.Tap("Canvas/Play") && s.Scene("Gameplay")) {
    s.Run(options.runLimit);
    s.AfterDeath("Canvas/ContPanel/WatchButton");
    s.Run(options.runLimit);
    s.AfterDeath("Canvas/ContPanel/GemButton");
    s.Run(options.runLimit);
    s.AfterDeath(nullptr);  // retry
    s.Run(options.runLimit);
    // This time home from the end panel, or now and then the back key there.
    if (bot.WaitFor([&] { return bot.Pressable("Canvas/EndPanel/Home") != nullptr; }, 12)) {
      if (choice.Range(0, 4) == 0) {
        const GameObject* before = bot.engine().Find("Manger");
        s.Pause(0.3f);
        bot.Back();
        s.Reloaded("Gameplay", before, "back key on the end panel");
        s.Run(options.runLimit);
        if (!bot.WaitFor([&] { return bot.Pressable("Canvas/EndPanel/Home") != nullptr; }, 12)) s.Do("end panel", false);
      }
      s.Tap("Canvas/EndPanel/Home", 12);
    }
  }
  if (s.Scene("Home", 15)) {
    s.SettleHome(arabic);
    // The language switch reloads the home screen.
    const GameObject* manager = bot.engine().Find("Manger");
    if (s.Tap("Canvas/SettingsButton")) {
      s.Tap(arabic ? "Canvas/SettingPanel/Card/English" : "Canvas/SettingPanel/Card/Arabic");
      s.HomeReloaded(manager);
    }
    s.SettleHome(!arabic);
    // A gift brought due by the developer panel's clock (not in release builds).
    if (bot.Pressable("Canvas/DeveloperPanel/AddDay")) {
      s.Tap("Canvas/DeveloperPanel/AddDay");
      s.Pause(0.5f);
      if (bot.Pressable("Canvas/GiftPanel/Card/Claim")) s.Tap("Canvas/GiftPanel/Card/Claim");
      s.Pause(0.3f);
      if (bot.Pressable("Canvas/GiftPanel/Card/Close")) s.Tap("Canvas/GiftPanel/Card/Close");
    }
    // A character bought.
    if (s.Tap("Canvas/CharactersButton")) {
      for (int i = choice.Range(1, 3); i > 0; --i) s.Tap("Canvas/CharacterPanel/Card/Right");
      s.Tap("Canvas/CharacterPanel/Card/Get");
      s.Pause(0.4f);
      if (bot.Pressable("Canvas/CharacterPanel/Card/Close")) s.Tap("Canvas/CharacterPanel/Card/Close");
    }
    // And, every other session, the data reset (the others leave their files for a look).
    manager = bot.engine().Find("Manger");
    if (choice.Range(0, 1) == 0 && s.Tap("Canvas/SettingsButton") && s.Tap("Canvas/SettingPanel/Card/Reset") &&
        s.Tap("Canvas/ResetPanel/Card/Yes")) {
      s.HomeReloaded(manager);
      s.Pause(0.5f);
    }
  }
  r.frames = runner.frame();
  r.script = bot.script();
  ClearLocalNow();
  return r;
}

}  // namespace sky
