// The home screen: the first launch, the sound, the back key, the language,
// the data reset and damaged stored values.

#include <gmock/gmock.h>

#include <cstdint>

#include "HomeRun.h"
#include "home/GiftDate.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/UiImage.h"

namespace sky::test {
namespace {

using ::testing::Contains;

// With nothing stored, the start has to seed the store itself. One visit is followed to its end:
// the language question and the gift panel up together, the answer, then the claim of day 0.
TEST(HomeScreen, FirstLaunchAsksTheLanguageWithTimeFrozenThenOffersTheFirstGift) {
  HomeRun run;
  run.Open();
  // Seeded before anything read them.
  EXPECT_EQ(SaveLoad::GetInt("Audio"), 1);
  // The start sets this flag itself, so a second Open on the same folder would count as a later
  // launch; the other tests store 1 beforehand to skip the language question.
  EXPECT_EQ(SaveLoad::GetInt("firstStart"), 1);
  EXPECT_EQ(SaveLoad::GetString("Chr"), "r123456789");
  EXPECT_EQ(run.audio().volume, 1);
  EXPECT_TRUE(run.Shown("LangCanvas/LangPop"));
  EXPECT_FALSE(run.Shown("Canvas/TheName"));
  // The home screen's own start must not end the freeze.
  EXPECT_EQ(run.engine().time().timeScale(), 0);
  // The first home screen ever: how to play, and the day-0 gift due at once.
  EXPECT_TRUE(run.Shown("Canvas/HowToPlayPanel"));
  EXPECT_TRUE(run.Shown("Canvas/GiftPanel"));
  EXPECT_TRUE(run.Shown("Canvas/GiftPanel/Card/Day0/Mark"));
  EXPECT_FALSE(run.Shown("Canvas/GiftPanel/Card/Day1/Mark"));
  EXPECT_EQ(run.TextAt("Canvas/GiftPanel/Card/GiftVualeTxt"), "50");
  // The seeded date lies 24 hours back, more than the 18-hour wait, which makes the first gift
  // due. It is checked in the log because the offer has already written a new date over it in the
  // store.
  EXPECT_THAT(LogLines(), Contains("LastGiftDate = " + GiftText(Noon() - std::chrono::days{1})));
  // Offering the gift already restarted the wait: the stored date is now.
  EXPECT_EQ(SaveLoad::GetString("LastGiftDate"), GiftText(Noon()));

  run.Press("LangCanvas/LangPop/Card/Arabic");
  EXPECT_EQ(SaveLoad::GetInt("IsArabic"), 1);
  EXPECT_EQ(run.engine().time().timeScale(), 1);
  EXPECT_FALSE(run.Shown("LangCanvas/LangPop"));
  // The labels follow the answer at once.
  EXPECT_TRUE(run.Shown("Canvas/Play/Label/Ar"));
  EXPECT_FALSE(run.Shown("Canvas/Play/Label/Eng"));

  run.Press("Canvas/GiftPanel/Card/Claim");
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 50);
  EXPECT_EQ(run.TextAt("Canvas/Coins/CoinsTxt"), "50");
  EXPECT_FALSE(run.Shown("Canvas/GiftPanel"));
}

// The counters get different numbers, so a label wired to the wrong key would fail here. The gift
// date is one hour old at Open, under the 18-hour wait, so no gift is offered.
TEST(HomeScreen, LaterLaunchesShowTheNameAndLetTimeRun) {
  HomeRun run;
  SaveLoad::SetInt("firstStart", 1);
  SaveLoad::SetInt("Audio", 1);
  SaveLoad::SetString("LastGiftDate", GiftText(Noon()));
  SaveLoad::SetInt("Coins", 120);
  SaveLoad::SetInt("Gems", 3);
  SaveLoad::SetInt("Level", 4);
  SaveLoad::SetInt("BestScore", 987);
  SaveLoad::SetInt("Player", 2);
  run.Open(Noon() + std::chrono::hours{1});
  EXPECT_FALSE(run.Shown("LangCanvas/LangPop"));
  EXPECT_TRUE(run.Shown("Canvas/TheName"));
  EXPECT_EQ(run.engine().time().timeScale(), 1);
  EXPECT_EQ(run.TextAt("Canvas/Coins/CoinsTxt"), "120");
  EXPECT_EQ(run.TextAt("Canvas/Gems/GemsTxt"), "3");
  EXPECT_EQ(run.TextAt("Canvas/Rank/RankTXT"), "4");
  EXPECT_EQ(run.TextAt("Canvas/Best/HighScoreTXT"), "987");
  for (int k = 0; k < 10; ++k)
    EXPECT_EQ(run.Shown("Canvas/Figures/Figure" + std::to_string(k)), k == 2) << k;
  // No ads facade here (the home screen opened on its own): logged, and the
  // start went on to the end.
  EXPECT_EQ(run.LogCount("No ads facade: the home screen runs without ads"), 1);
  // Home music on, run music off.
  EXPECT_EQ(run.audio().Count("Main"), 1);
  EXPECT_EQ(run.audio().Count("GameMusic", AudioAction::Stop), 1);
}

TEST(HomeScreen, StoredSoundSettingDrivesVolumeAndButtonAndMuteToggles) {
  struct Case {
    std::int32_t audio;
    float volumeAfter;
    const char* picture;  // the sound button's override picture
  };
  // A value other than 0 or 1 touches neither the volume nor the picture.
  for (Case c : {Case{1, 1, "UiRoundBlue150SoundOn"}, Case{0, 0, "UiRoundBlue150SoundOff"}, Case{7, 0.5f, ""}}) {
    HomeRun run;
    SaveLoad::SetInt("firstStart", 1);
    SaveLoad::SetString("LastGiftDate", GiftText(Noon()));
    SaveLoad::SetInt("Audio", c.audio);
    // Half volume is neither of the values the setting leads to, so the result tells the cases
    // apart: 1 raises it to 1, 0 drops it to 0, and 7 leaves 0.5.
    run.startVolume = 0.5f;
    run.Open();
    EXPECT_EQ(run.audio().volume, c.volumeAfter) << c.audio;
    auto& sound = *run.At("Canvas/SettingPanel/Card/Sound").GetComponent<UiImage>();
    EXPECT_EQ(sound.overridePicture.name, c.picture) << c.audio;
  }

  HomeRun run;
  SaveLoad::SetInt("firstStart", 1);
  SaveLoad::SetString("LastGiftDate", GiftText(Noon()));
  SaveLoad::SetInt("Audio", 1);
  run.Open();
  // The settings panel is opened first because Press touches the screen where the sound button
  // lies, and that button sits inside the panel.
  run.Press("Canvas/SettingsButton");
  run.Press("Canvas/SettingPanel/Card/Sound");
  EXPECT_EQ(run.audio().volume, 0);
  EXPECT_EQ(SaveLoad::GetInt("Audio"), 0);
  EXPECT_EQ(run.At("Canvas/SettingPanel/Card/Sound").GetComponent<UiImage>()->overridePicture.name, "UiRoundBlue150SoundOff");
  run.Press("Canvas/SettingPanel/Card/Sound");
  EXPECT_EQ(run.audio().volume, 1);
  EXPECT_EQ(SaveLoad::GetInt("Audio"), 1);
  // Every press sounds its click.
  EXPECT_EQ(run.audio().Count("Click"), 3);
}

TEST(HomeScreen, BackKeyClosesTheInformationThenTheSettingsThenTogglesTheQuitPanel) {
  HomeRun run;
  SaveLoad::SetInt("firstStart", 1);
  SaveLoad::SetString("LastGiftDate", GiftText(Noon()));
  run.Open();
  // Opened directly and not through their buttons, so no click is recorded and the count of 4
  // further down belongs to the four back keys alone.
  run.At("Canvas/InfoBack").SetActive(true);
  run.At("Canvas/SettingPanel").SetActive(true);
  run.BackKey();
  EXPECT_FALSE(run.Shown("Canvas/InfoBack"));
  EXPECT_TRUE(run.Shown("Canvas/SettingPanel"));
  EXPECT_FALSE(run.Shown("Canvas/QuitPanel"));
  run.BackKey();
  EXPECT_FALSE(run.Shown("Canvas/SettingPanel"));
  EXPECT_FALSE(run.Shown("Canvas/QuitPanel"));
  run.BackKey();
  EXPECT_TRUE(run.Shown("Canvas/QuitPanel"));
  run.BackKey();
  EXPECT_FALSE(run.Shown("Canvas/QuitPanel"));
  EXPECT_EQ(run.audio().Count("Click"), 4);
  // The fourth key left the quit panel closed, so a fifth has to open it before Yes can be
  // pressed.
  run.BackKey();
  run.Press("Canvas/QuitPanel/Card/Yes");
  EXPECT_TRUE(run.engine().quitRequested());
}

TEST(HomeScreen, LanguageButtonsReloadHomeOnlyForTheOtherLanguage) {
  HomeRun run;
  SaveLoad::SetInt("firstStart", 1);
  SaveLoad::SetString("LastGiftDate", GiftText(Noon()));
  run.Open();
  // English is on: its icon is the dimmed one.
  EXPECT_FLOAT_EQ(run.At("Canvas/SettingPanel/Card/English").GetComponent<UiImage>()->color.a, 0.25f);
  EXPECT_FLOAT_EQ(run.At("Canvas/SettingPanel/Card/Arabic").GetComponent<UiImage>()->color.a, 1);
  // The home screen logs a line starting with "Date" once per start, so the count of these lines
  // tells how often Home was loaded: 1 now, 2 after a reload.
  EXPECT_EQ(run.LogCountStartingWith("Date"), 1);

  run.home().ChangeLanguge(false);
  run.Frames(1);
  EXPECT_EQ(run.LogCountStartingWith("Date"), 1) << "the same language reloads nothing";
  EXPECT_EQ(SaveLoad::GetInt("IsArabic"), 0);

  run.home().ChangeLanguge(true);
  run.Frames(2);
  EXPECT_EQ(SaveLoad::GetInt("IsArabic"), 1);
  EXPECT_EQ(run.LogCount("IsArabic = 1"), 1);
  EXPECT_EQ(run.LogCountStartingWith("Date"), 2) << "Home was loaded again";
  EXPECT_TRUE(run.Shown("Canvas/Play/Label/Ar"));
  EXPECT_FLOAT_EQ(run.At("Canvas/SettingPanel/Card/Arabic").GetComponent<UiImage>()->color.a, 0.25f);
  EXPECT_FLOAT_EQ(run.At("Canvas/SettingPanel/Card/English").GetComponent<UiImage>()->color.a, 1);
}

// A stored 5 is taken as English. Asking for Arabic therefore writes 1 and reloads, while asking
// for English asks for the language already on, so nothing reloads and the 5 stays in the store.
TEST(HomeScreen, ADamagedLanguageFlagCanStillBeChanged) {
  struct Case {
    bool askArabic;
    bool reloads;
  };
  for (Case c : {Case{true, true}, Case{false, false}}) {
    HomeRun run;
    SaveLoad::SetInt("firstStart", 1);
    SaveLoad::SetString("LastGiftDate", GiftText(Noon()));
    SaveLoad::SetInt("IsArabic", 5);
    run.Open();
    EXPECT_TRUE(run.Shown("Canvas/Play/Label/Eng")) << "5 shows English";
    run.home().ChangeLanguge(c.askArabic);
    run.Frames(2);
    EXPECT_EQ(SaveLoad::GetInt("IsArabic"), c.askArabic ? 1 : 5) << c.askArabic;
    EXPECT_EQ(run.LogCountStartingWith("Date"), c.reloads ? 2 : 1) << c.askArabic;
    // One warning in both cases: after the change to Arabic the second start reads 1 and has
    // nothing to warn of, and without a change there is no second start.
    EXPECT_EQ(run.LogCount("IsArabic 5 is neither language: read as English"), 1) << c.askArabic;
  }
}

TEST(HomeScreen, ResetKeepsSoundAndLanguageAndOffersNoGiftForEighteenHours) {
  HomeRun run;
  SaveLoad::SetInt("firstStart", 1);
  SaveLoad::SetString("LastGiftDate", GiftText(Noon() - std::chrono::days{3}));
  // Sound off and Arabic are the opposite of what an empty store gives (Audio seeded to 1,
  // IsArabic read as 0), so finding them after the reset shows they were kept and not seeded
  // again.
  SaveLoad::SetInt("Audio", 0);
  SaveLoad::SetInt("IsArabic", 1);
  SaveLoad::SetInt("Coins", 900);
  SaveLoad::SetInt("Gems", 2);
  SaveLoad::SetInt("Level", 6);
  SaveLoad::SetInt("Days", 5);
  SaveLoad::SetInt("Player", 3);
  SaveLoad::SetString("Chr", "r12y456789");
  SaveLoad::SetBool("AdAsked", true);
  run.Open();
  // Called directly and not through the buttons, as Press would run two frames and could let the
  // reloaded screen write to the store before the checks below.
  run.home().ResetData();
  // What the store holds right after, before the reloaded screen adds anything.
  EXPECT_EQ(SaveLoad::GetString("LastGiftDate"), GiftText(Noon()));
  EXPECT_EQ(SaveLoad::GetInt("Audio"), 0);
  EXPECT_EQ(SaveLoad::GetInt("IsArabic"), 1);
  EXPECT_EQ(SaveLoad::GetInt("firstStart"), 1);
  EXPECT_EQ(SaveLoad::GetInt("Traning"), 1);
  EXPECT_EQ(SaveLoad::GetString("Chr"), "r123456789");
  for (const char* gone : {"Coins", "Gems", "Level", "Days", "Player"}) EXPECT_EQ(SaveLoad::GetInt(gone), 0) << gone;
  EXPECT_FALSE(SaveLoad::GetBool("AdAsked"));

  run.Frames(2);  // Home again
  EXPECT_FALSE(run.Shown("LangCanvas/LangPop"));
  EXPECT_FALSE(run.Shown("Canvas/GiftPanel"));
  // The first start found a date three days old and offered a gift, so it logged no such line; the
  // one counted here comes from the reloaded screen, which reads the date the reset left.
  EXPECT_EQ(run.LogCount("ComeBack Later"), 1);
  EXPECT_EQ(run.TextAt("Canvas/Coins/CoinsTxt"), "0");
  EXPECT_EQ(run.TextAt("Canvas/Rank/RankTXT"), "0");
  EXPECT_TRUE(run.Shown("Canvas/Figures/Figure0"));
  EXPECT_TRUE(run.Shown("Canvas/Play/Label/Ar"));
  EXPECT_EQ(run.audio().volume, 0);
}

// The 900 coins show which way it went: they survive the Reset button and No, and drop to 0 after
// Yes. A gift date of now keeps the gift panel out of the way of the presses.
TEST(HomeScreen, ResetButtonAsksFirst) {
  HomeRun run;
  SaveLoad::SetInt("firstStart", 1);
  SaveLoad::SetString("LastGiftDate", GiftText(Noon()));
  SaveLoad::SetInt("Coins", 900);
  run.Open();
  run.Press("Canvas/SettingsButton");
  run.Press("Canvas/SettingPanel/Card/Reset");
  EXPECT_TRUE(run.Shown("Canvas/ResetPanel"));
  run.Press("Canvas/ResetPanel/Card/No");
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 900);
  run.Press("Canvas/SettingPanel/Card/Reset");
  run.Press("Canvas/ResetPanel/Card/Yes");
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 0);
}

TEST(HomeScreen, DamagedStoredValuesNeverBreakTheStart) {
  HomeRun run;
  SaveLoad::SetInt("firstStart", 1);
  SaveLoad::SetString("LastGiftDate", GiftText(Noon()));
  // The figures run from 0 to 9, so 12 names no slot, and -3 lies before day 0. Both are replaced
  // by 0 in the store as well as on the screen, so the next start reads values in range.
  SaveLoad::SetInt("Player", 12);
  SaveLoad::SetInt("Days", -3);
  run.Open();
  EXPECT_TRUE(run.Shown("Canvas/Figures/Figure0"));
  EXPECT_EQ(SaveLoad::GetInt("Player"), 0);
  EXPECT_EQ(run.LogCount("Player 12 is not a character slot: slot 0 chosen"), 1);
  EXPECT_EQ(SaveLoad::GetInt("Days"), 0);
  EXPECT_EQ(run.TextAt("Canvas/GiftPanel/Card/GiftVualeTxt"), "50");
  EXPECT_EQ(run.LogCount("Days -3 is below the first day: set to 0"), 1);
}

}  // namespace
}  // namespace sky::test
