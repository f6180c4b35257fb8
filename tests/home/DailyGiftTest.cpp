// The daily gift: when it is offered, what each day pays, the wrap of the
// cycle, the time shifts and dates that cannot be read.

#include <gmock/gmock.h>

#include <cstdint>
#include <limits>

#include "HomeRun.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

namespace sky::test {
namespace {

using namespace std::chrono_literals;

// A returning player whose last gift was offered `ago` before Noon().
void ReturningPlayer(std::chrono::seconds ago) {
  SaveLoad::SetInt("firstStart", 1);
  SaveLoad::SetString("LastGiftDate", GiftText(Noon() - ago));
}

bool TileImageOn(HomeRun& run, int day) {
  return run.At("Canvas/GiftPanel/Card/Day" + std::to_string(day)).GetComponent<UiImage>()->enabled();
}

TEST(DailyGift, OfferedOnlyAfterMoreThanEighteenHours) {
  struct Case {
    std::chrono::seconds ago;
    bool offered;
  };
  for (Case c : {Case{17h, false}, Case{18h, false}, Case{18h + 1s, true}, Case{-2h, false}}) {
    HomeRun run;
    ReturningPlayer(c.ago);
    run.Open();
    EXPECT_EQ(run.Shown("Canvas/GiftPanel"), c.offered) << c.ago.count();
    EXPECT_EQ(run.LogCount("ComeBack Later"), c.offered ? 0 : 1) << c.ago.count();
    EXPECT_EQ(run.LogCount("Welcome back, here's a prize for you!"), c.offered ? 1 : 0) << c.ago.count();
    // The offer itself restarts the wait; no offer leaves the date alone.
    EXPECT_EQ(SaveLoad::GetString("LastGiftDate"), GiftText(c.offered ? Noon() : Noon() - c.ago)) << c.ago.count();
  }
}

TEST(DailyGift, EightClaimsClimbTheScaleAndTheNinthStartsAgain) {
  HomeRun run;
  const int expected[] = {50, 100, 200, 300, 400, 500, 600, 1000, 50};
  std::int32_t coins = 0;
  for (int claim = 0; claim < 9; ++claim) {
    ReturningPlayer(19h);
    run.Open();
    ASSERT_TRUE(run.Shown("Canvas/GiftPanel")) << claim;
    EXPECT_EQ(run.TextAt("Canvas/GiftPanel/Card/GiftVualeTxt"), std::to_string(expected[claim])) << claim;
    run.Press("Canvas/GiftPanel/Card/Claim");
    coins += expected[claim];
    EXPECT_EQ(SaveLoad::GetInt("Coins"), coins) << claim;
    EXPECT_EQ(run.TextAt("Canvas/Coins/CoinsTxt"), std::to_string(coins)) << claim;
    EXPECT_FALSE(run.Shown("Canvas/GiftPanel")) << claim;
  }
  EXPECT_EQ(SaveLoad::GetInt("Days"), 1);
  EXPECT_EQ(run.LogCount("dayadd8"), 1);
}

TEST(DailyGift, AGiftOfferedAndNotClaimedIsGone) {
  HomeRun run;
  ReturningPlayer(30h);
  SaveLoad::SetInt("Days", 3);
  run.Open();
  run.Press("Canvas/GiftPanel/Card/Close");
  EXPECT_FALSE(run.Shown("Canvas/GiftPanel"));
  run.Open(Noon() + 1h);
  EXPECT_FALSE(run.Shown("Canvas/GiftPanel"));
  EXPECT_EQ(SaveLoad::GetInt("Days"), 3);
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 0);
}

TEST(DailyGift, ReachedDaysShowTheirMarkInsteadOfTheTile) {
  HomeRun run;
  ReturningPlayer(20h);
  SaveLoad::SetInt("Days", 3);
  run.Open();
  for (int day = 0; day < 8; ++day) {
    EXPECT_EQ(run.Shown("Canvas/GiftPanel/Card/Day" + std::to_string(day) + "/Mark"), day <= 3) << day;
    EXPECT_EQ(TileImageOn(run, day), day > 3) << day;
  }
  EXPECT_EQ(run.TextAt("Canvas/GiftPanel/Card/GiftVualeTxt"), "300");
}

TEST(DailyGift, AddDayAfterAClaimOffersTheNextDay) {
  HomeRun run;
  ReturningPlayer(20h);
  run.Open();
  run.Press("Canvas/GiftPanel/Card/Claim");
  ASSERT_EQ(SaveLoad::GetInt("Coins"), 50);
  run.Press("Canvas/DeveloperPanel/AddDay");
  EXPECT_TRUE(run.Shown("Canvas/GiftPanel"));
  EXPECT_EQ(run.TextAt("Canvas/GiftPanel/Card/GiftVualeTxt"), "100");
  EXPECT_TRUE(run.Shown("Canvas/GiftPanel/Card/Day1/Mark"));
  // Six hours on from the gift date read at start (20 h ago) is still a gift;
  // the shift is measured from that date, not from the claim.
  run.Press("Canvas/GiftPanel/Card/Claim");
  run.home().AddHours();
  EXPECT_TRUE(run.Shown("Canvas/GiftPanel"));
}

TEST(DailyGift, AfterTheCycleWrapsWithinOneVisitTheTilesShowAgain) {
  HomeRun run;
  ReturningPlayer(20h);
  SaveLoad::SetInt("Days", 7);
  run.Open();
  EXPECT_EQ(run.TextAt("Canvas/GiftPanel/Card/GiftVualeTxt"), "1000");
  run.Press("Canvas/GiftPanel/Card/Claim");
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 1000);
  run.home().AddDay();
  EXPECT_EQ(SaveLoad::GetInt("Days"), 0);
  EXPECT_EQ(run.TextAt("Canvas/GiftPanel/Card/GiftVualeTxt"), "50");
  for (int day = 0; day < 8; ++day) {
    EXPECT_EQ(run.Shown("Canvas/GiftPanel/Card/Day" + std::to_string(day) + "/Mark"), day == 0) << day;
    EXPECT_EQ(TileImageOn(run, day), day != 0) << day;
  }
}

TEST(DailyGift, UnreadableDateCountsAsDueAndTheStartCompletes) {
  for (const char* stored : {"not a date", "31/31/2020 25:61", "9999-01-01T00:00:00x"}) {
    HomeRun run;
    SaveLoad::SetInt("firstStart", 1);
    SaveLoad::SetInt("Audio", 0);
    SaveLoad::SetString("LastGiftDate", stored);
    run.Open();
    EXPECT_EQ(run.LogCount(std::string("LastGiftDate unreadable, gift due: \"") + stored + "\""), 1) << stored;
    EXPECT_TRUE(run.Shown("Canvas/GiftPanel")) << stored;
    EXPECT_EQ(SaveLoad::GetString("LastGiftDate"), GiftText(Noon())) << stored;
    // The rest of the start ran: music and the stored sound setting.
    EXPECT_EQ(run.audio().Count("Main"), 1) << stored;
    EXPECT_EQ(run.audio().volume, 0) << stored;
  }
}

TEST(DailyGift, CoinsNearTheLimitAreHeldAtTheLargestBalance) {
  HomeRun run;
  ReturningPlayer(20h);
  SaveLoad::SetInt("Coins", std::numeric_limits<std::int32_t>::max() - 10);
  run.Open();
  run.Press("Canvas/GiftPanel/Card/Claim");
  EXPECT_EQ(SaveLoad::GetInt("Coins"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(run.LogCountStartingWith("Coins 2147483637 + 50 is over the largest balance"), 1);
}

TEST(DailyGift, DoubleButtonStartsDisabledWithoutALoadedVideo) {
  HomeRun run;
  ReturningPlayer(20h);
  run.Open();
  run.Frames(150);  // three seconds of checks
  EXPECT_FALSE(run.At("Canvas/GiftPanel/Card/RewardedPrize").GetComponent<Button>()->interactable);
  run.Press("Canvas/GiftPanel/Card/RewardedPrize");
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 0);
  EXPECT_TRUE(run.Shown("Canvas/GiftPanel"));
}

}  // namespace
}  // namespace sky::test

namespace sky::test {
namespace {

using namespace std::chrono_literals;

TEST(DailyGiftWithAds, DoubleButtonWaitsForALoadedVideo) {
  HomeRun run;
  run.withAds = true;
  run.adLoadDelay = 2.5f;
  SaveLoad::SetInt("firstStart", 1);
  SaveLoad::SetString("LastGiftDate", GiftText(Noon() - 20h));
  run.Open();
  auto& button = *run.At("Canvas/GiftPanel/Card/RewardedPrize").GetComponent<Button>();
  EXPECT_FALSE(button.interactable);
  run.Frames(100);  // 2 s: not loaded yet
  EXPECT_FALSE(button.interactable);
  run.Frames(75);  // loaded at 2.5 s, seen by the next check a second later at most
  EXPECT_TRUE(button.interactable);
}

TEST(DailyGiftWithAds, DoubleClaimOnTheLastDayPaysTwoThousandAtOnce) {
  HomeRun run;
  run.withAds = true;
  SaveLoad::SetInt("firstStart", 1);
  SaveLoad::SetString("LastGiftDate", GiftText(Noon() - 20h));
  SaveLoad::SetInt("Days", 7);
  run.Open();
  run.Frames(120);
  SetLocalNow(Noon());  // the clock runs on in real time; the claim is stamped with it
  run.Press("Canvas/GiftPanel/Card/RewardedPrize");
  // Paid as the video is asked for, whatever happens to the video after.
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 2000);
  EXPECT_EQ(SaveLoad::GetInt("Days"), 8);
  EXPECT_EQ(SaveLoad::GetString("LastGiftDate"), GiftText(Noon()));
  EXPECT_FALSE(run.Shown("Canvas/GiftPanel"));
  run.Frames(1);  // the provider's callbacks come with the next frame
  EXPECT_EQ(run.LogCount("Rewarded Video opened"), 1);
}

TEST(DailyGiftWithAds, BannerAtTheStartHiddenByPlay) {
  HomeRun run;
  run.withAds = true;
  SaveLoad::SetInt("firstStart", 1);
  SaveLoad::SetString("LastGiftDate", GiftText(Noon()));
  run.Open();
  run.Frames(60);
  EXPECT_EQ(run.LogCount("No ads facade: the home screen runs without ads"), 0);
  EXPECT_EQ(run.LogCount("Banner opened"), 1);
  run.home().Play();
  run.Frames(1);
  EXPECT_EQ(run.engine().activeSceneName(), "Gameplay");
}

}  // namespace
}  // namespace sky::test
