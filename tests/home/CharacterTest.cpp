// The character panel (browse, buy, choose) and the ten characters' looks in
// the run.

#include <gmock/gmock.h>

#include <set>
#include <tuple>

#include "HomeRun.h"
#include "home/charcterSelector.h"
#include "home/chracterSwiper.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Trail.h"
#include "platform/ui/UiImage.h"
#include "play/ThePlayer.h"
#include "tutorial/Tutor.h"
#include "text/ArabicShaper.h"

namespace sky::test {
namespace {

constexpr const char* kPanel = "Canvas/CharacterPanel";
constexpr const char* kPrice = "Canvas/CharacterPanel/Card/Get/ThePriceTxt";
constexpr const char* kPicture = "Canvas/CharacterPanel/Card/Selected";
// Shown only for a locked slot: the lock on the figure, the coin before the price.
constexpr const char* kLock = "Canvas/CharacterPanel/Card/Selected/Lock";
constexpr const char* kCoin = "Canvas/CharacterPanel/Card/Get/Coin";

// A returning player with no gift due, on the character panel.
void OpenPanel(HomeRun& run, std::int32_t coins, int isArabic = 0) {
  // All of this is stored before Open, so the home scene starts from the saved state and not from
  // a first launch.
  SaveLoad::SetInt("firstStart", 1);
  SaveLoad::SetString("LastGiftDate", GiftText(Noon()));
  SaveLoad::SetInt("Coins", coins);
  SaveLoad::SetInt("IsArabic", isArabic);
  // Ownership is filled in only when none is stored, so a test can save its own string first. In
  // this string "r" marks slot 0 as owned and each digit stands for a slot still locked.
  if (SaveLoad::GetString("Chr").empty()) SaveLoad::SetString("Chr", "r123456789");
  run.Open();
  run.Press("Canvas/CharactersButton");
  run.Frames(1);  // the panel's start
  // A failed ASSERT leaves only this helper; the calling test carries on.
  ASSERT_TRUE(run.Shown(kPanel));
}

// The figure's tint tells ownership: the selector's White for an owned slot, its Black for a
// locked one.
Color Tint(HomeRun& run) { return run.At(kPicture).GetComponent<UiImage>()->color; }

TEST(Characters, FirstUnlocksOwnSlotZeroAndPriceTheRest) {
  // Each language gets a fresh HomeRun, because the label and the coin's side both depend on the
  // stored "IsArabic".
  for (int arabic : {0, 1}) {
    HomeRun run;
    OpenPanel(run, 0, arabic);
    auto& s = run.selector();
    // The Text holds the shaped string, so the expected Arabic word goes through the same shaping
    // before the comparison.
    EXPECT_EQ(run.TextAt(kPrice), arabic ? ArabicShaper::Shape("اختر", true, true) : "Select");
    EXPECT_EQ(Tint(run), s.White);
    EXPECT_EQ(run.At(kPicture).GetComponent<UiImage>()->overridePicture.name, "Character0");
    EXPECT_FALSE(run.Shown(kLock));
    EXPECT_FALSE(run.Shown(kCoin));
    // Nine presses walk from slot 0 to slot 9. The tenth, after the loop, wraps back to slot 0.
    for (int k = 1; k < 10; ++k) {
      run.Press("Canvas/CharacterPanel/Card/Right");
      EXPECT_EQ(run.TextAt(kPrice), std::to_string(s.CharacterPrice[k])) << k;
      EXPECT_EQ(Tint(run), s.Black) << k;
      EXPECT_EQ(run.At(kPicture).GetComponent<UiImage>()->overridePicture.name, "Character" + std::to_string(k));
      EXPECT_TRUE(run.Shown(kLock)) << k;
      EXPECT_TRUE(run.Shown(kCoin)) << k;
      // The coin leads on the reader's side: left in English, right in Arabic.
      EXPECT_EQ(run.Shown(std::string(kCoin) + "/Ar"), arabic == 1) << k;
    }
    // Back on the owned slot: no lock, and "Select" in the middle of its button again.
    run.Press("Canvas/CharacterPanel/Card/Right");
    EXPECT_FALSE(run.Shown(kLock));
    EXPECT_FALSE(run.Shown(kCoin));
    EXPECT_EQ(run.At(kPrice).GetComponent<Text>()->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(run.At(kPrice).GetComponent<RectTransform>()->anchoredPosition, Vec2{});
  }
}

// RightLeft is called directly to try steps larger than one; the real arrow buttons are pressed at
// the end to check their wiring. For example, 7 + 5 = 12 gives 0 where a modulo would give 2, and
// 2 - 5 = -3 gives 9 where it would give 7.
TEST(Characters, ArrowsWrapAtBothEnds) {
  struct Case {
    int from, step, to;
  };
  HomeRun run;
  OpenPanel(run, 0);
  auto& s = run.selector();
  // A step that leaves 0..9 lands on the far end, not where a modulo would.
  for (Case c : {Case{0, -1, 9}, Case{9, 1, 0}, Case{4, 1, 5}, Case{4, -1, 3}, Case{7, 5, 0}, Case{2, -5, 9}}) {
    s.SelectedCharacter = c.from;
    s.RightLeft(c.step);
    EXPECT_EQ(s.SelectedCharacter, c.to) << c.from << " " << c.step;
  }
  s.SelectedCharacter = 0;
  run.Press("Canvas/CharacterPanel/Card/Left");
  EXPECT_EQ(s.SelectedCharacter, 9);
  run.Press("Canvas/CharacterPanel/Card/Right");
  EXPECT_EQ(s.SelectedCharacter, 0);
}

TEST(Characters, BuyingNeedsMoreCoinsThanThePrice) {
  // The price and the ownership letter of slot 4 are read from the component, so changing either
  // in the data does not break this test.
  HomeRun probe;
  OpenPanel(probe, 0);
  const int price = probe.selector().CharacterPrice[4];
  const std::string letter = probe.selector().CharacterFirstLatter[4];

  struct Case {
    int coins;
    bool bought;
  };
  // These two cases sit on either side of the limit: coins equal to the price are refused, and one
  // more coin buys the character and leaves a balance of 1.
  for (Case c : {Case{price, false}, Case{price + 1, true}}) {
    HomeRun run;
    OpenPanel(run, c.coins);
    // The slot is written directly instead of by four arrow presses, so UpdateCharacter is called
    // to bring the card in line with it before the button is pressed.
    run.selector().SelectedCharacter = 4;
    run.selector().UpdateCharacter();
    run.Press("Canvas/CharacterPanel/Card/Get");
    EXPECT_EQ(run.Shown("Canvas/CharacterPanel/NoCoinPop"), !c.bought) << c.coins;
    EXPECT_TRUE(run.Shown(kPanel)) << "the panel stays open";
    if (c.bought) {
      EXPECT_EQ(SaveLoad::GetInt("Coins"), 1);
      // Buying replaces just the character at the slot's own index: in "r123456789" the '4' at
      // index 4 becomes the slot's letter and the rest stays as it was.
      EXPECT_EQ(SaveLoad::GetString("Chr"), "r123" + letter + "56789");
      // A purchase also selects the character, which is why the home figure changes below without
      // a second press.
      EXPECT_EQ(SaveLoad::GetInt("Player"), 4);
      EXPECT_EQ(run.TextAt(kPrice), "Select");
      EXPECT_EQ(Tint(run), run.selector().White);
      EXPECT_FALSE(run.Shown(kLock)) << "bought: the lock goes at once";
      EXPECT_FALSE(run.Shown(kCoin));
      EXPECT_EQ(run.TextAt("Canvas/Coins/CoinsTxt"), "1");
      EXPECT_TRUE(run.Shown("Canvas/Figures/Figure4"));
      EXPECT_EQ(run.LogCount("Unlocked r123" + letter + "56789"), 1);
    } else {
      // A refusal must leave coins, ownership and the chosen player untouched, and the card must
      // still show the price and the lock.
      EXPECT_EQ(SaveLoad::GetInt("Coins"), price);
      EXPECT_EQ(SaveLoad::GetString("Chr"), "r123456789");
      EXPECT_EQ(SaveLoad::GetInt("Player"), 0);
      EXPECT_EQ(run.TextAt(kPrice), std::to_string(price));
      EXPECT_TRUE(run.Shown(kLock));
    }
  }
}

TEST(Characters, ChoosingAnOwnedCharacterStoresItAndClosesThePanel) {
  HomeRun run;
  // Slots 0, 1 and 3 are owned here and slot 2 is locked. The string is stored before OpenPanel,
  // which keeps one that is not empty.
  SaveLoad::SetString("Chr", "rb2y456789");
  OpenPanel(run, 0);
  // Three presses go from slot 0 to slot 3, passing over the locked slot 2 without choosing it.
  run.Press("Canvas/CharacterPanel/Card/Right");
  run.Press("Canvas/CharacterPanel/Card/Right");
  run.Press("Canvas/CharacterPanel/Card/Right");
  run.Press("Canvas/CharacterPanel/Card/Get");
  // Pressing the button on an owned slot stores the choice and closes the panel, whereas a
  // purchase leaves the panel open.
  EXPECT_EQ(SaveLoad::GetInt("Player"), 3);
  EXPECT_FALSE(run.Shown(kPanel));
  EXPECT_TRUE(run.Shown("Canvas/Figures/Figure3"));
  // Opened again, it shows the slot as it was left.
  run.Press("Canvas/CharactersButton");
  EXPECT_EQ(run.selector().SelectedCharacter, 3);
  EXPECT_EQ(run.TextAt(kPrice), "Select");
}

TEST(Characters, EachFailedPurchaseKeepsThePopUpForTwoSecondsFromTheLatest) {
  HomeRun run;
  OpenPanel(run, 10);
  run.selector().SelectedCharacter = 9;
  run.selector().GetCharacter();
  run.Frames(75);  // 1.5 s
  run.selector().GetCharacter();
  run.Frames(90);  // 1.8 s after the second
  EXPECT_TRUE(run.Shown("Canvas/CharacterPanel/NoCoinPop"));
  run.Frames(15);  // 2.1 s after the second
  EXPECT_FALSE(run.Shown("Canvas/CharacterPanel/NoCoinPop"));
  EXPECT_EQ(SaveLoad::GetInt("Coins"), 10);
}

TEST(Characters, DamagedOwnershipAndChoiceAreRepaired) {
  struct Case {
    const char* chr;
    int player;
    int shownSlot;
    const char* label;
  };
  // An empty or short ownership string is filled up to ten slots. A player number outside 0..9,
  // such as 40 or -1, falls back to slot 0, while 5 is in range and stays, showing its price
  // because the slot is locked.
  for (Case c : {Case{"", 0, 0, "Select"}, Case{"r12", 5, 5, "2000"}, Case{"r123456789", 40, 0, "Select"},
                 Case{"r123456789", -1, 0, "Select"}}) {
    // The setup is written out here because OpenPanel would replace the empty ownership string
    // with a good one and defeat the first case.
    HomeRun run;
    SaveLoad::SetInt("firstStart", 1);
    SaveLoad::SetString("LastGiftDate", GiftText(Noon()));
    SaveLoad::SetString("Chr", c.chr);
    SaveLoad::SetInt("Player", c.player);
    run.Open();
    run.Press("Canvas/CharactersButton");
    run.Frames(1);
    EXPECT_EQ(run.selector().SelectedCharacter, c.shownSlot) << c.chr << " " << c.player;
    EXPECT_EQ(run.selector().Unlocked.size(), 10u) << c.chr;
    EXPECT_EQ(run.TextAt(kPrice), c.label) << c.chr << " " << c.player;
  }
}

// Every character template in a run: the first character's handling, its
// own look, web and trail.
TEST(Characters, TenTemplatesShareTheHandlingEachWithItsOwnLook) {
  HomeRun run;
  SaveLoad::SetInt("firstStart", 1);
  run.Open();
  std::set<std::tuple<float, float, float, float, float, float>> looks;
  const ThePlayer* first = nullptr;
  float maxlong = 0, maxSpeed = 0;
  for (int k = 0; k < 10; ++k) {
    GameObject& c = run.engine().Instantiate(TemplateRef{"Character" + std::to_string(k)}, {0, 0, 0});
    EXPECT_EQ(c.tag(), "Player") << k;
    auto* player = c.GetComponent<ThePlayer>();
    ASSERT_NE(player, nullptr) << k;
    // The first template supplies the reference reach and speed, so the test demands equal
    // handling without fixing the numbers themselves.
    if (!first) {
      first = player;
      maxlong = player->Maxlong;
      maxSpeed = player->MaxSpeed;
    }
    EXPECT_EQ(player->Maxlong, maxlong) << k;
    EXPECT_EQ(player->MaxSpeed, maxSpeed) << k;
    const Color body = c.GetComponent<SpriteRenderer>()->color;
    const Color web = c.transform().Find("Web")->GetComponent<LineRenderer>()->startColor;
    // The key is the body colour together with the web colour, without alpha. Two characters may
    // share one of them, but a repeat of both would leave fewer than ten entries in the set.
    looks.insert({body.r, body.g, body.b, web.r, web.g, web.b});
    // Character 0 is the only one without a Trail.
    EXPECT_EQ(c.GetComponent<Trail>() != nullptr, k != 0) << k;
  }
  EXPECT_EQ(looks.size(), 10u) << "every character looks and swings its own way";
  EXPECT_EQ(run.LogCountStartingWith("CharacterLook"), 0);
}

// The figure is drawn the same at every size, its hand where the tutorial's
// web starts at size 1: each run character's web starts at that hand times
// the size the template draws it at (the web would leave the chest else).
TEST(Characters, EveryWebStartsAtTheDrawnHand) {
  HomeRun run;
  SaveLoad::SetInt("firstStart", 1);
  run.Open();
  for (int k = 0; k < 10; ++k) {
    GameObject& c = run.engine().Instantiate(TemplateRef{"Character" + std::to_string(k)}, {0, 0, 0});
    const Vec3 adds = c.GetComponent<ThePlayer>()->Adds;
    const Vec2 scale = c.transform().lossyScale();
    // A size above 1 makes the next two checks meaningful, since an offset left unscaled would
    // then fail. At size 2, for example, the web would have to start at (1.31, 1.036).
    EXPECT_GT(scale.x, 1) << "the run's characters are drawn larger than the tutorial's";
    EXPECT_NEAR(adds.x / scale.x, Tutor::kHand.x, 1e-4f) << k;
    EXPECT_NEAR(adds.y / scale.y, Tutor::kHand.y, 1e-4f) << k;
  }
}

TEST(Characters, TheRunCreatesTheChosenCharacter) {
  HomeRun run;
  SaveLoad::SetInt("firstStart", 1);
  SaveLoad::SetString("LastGiftDate", GiftText(Noon()));
  run.Open();
  // The choice is written straight to the save after the home scene has opened, so the run has to
  // pick it up from storage without any help from the panel.
  SaveLoad::SetInt("Player", 5);
  run.engine().LoadScene("Gameplay");
  run.Frames(2);
  GameObject* character = run.engine().FindWithTag("Player");
  ASSERT_NE(character, nullptr);
  // A Trail rules out character 0, which has none, so a fallback to the default character would
  // fail here.
  EXPECT_NE(character->GetComponent<Trail>(), nullptr);
  EXPECT_EQ(character->GetComponent<SpriteRenderer>()->picture.name, "Figure5") << "the fifth look's own pictures";
}

}  // namespace
}  // namespace sky::test

namespace sky::test {
namespace {

// The cases tell cutting from rounding: 101 of 15000 is 0.673 percent and gives 0.6, not 0.7, and
// 7499 gives 49.9, not 50. Totals above 15000 are not capped, so 30000 gives 200.
TEST(CharacterToggle, ProgressIsAPercentOfFifteenThousandCutAtOneDecimal) {
  struct Case {
    int total;
    float percent;
  };
  for (Case c : {Case{0, 0}, Case{101, 0.6f}, Case{7499, 49.9f}, Case{15000, 100}, Case{30000, 200}})
    EXPECT_FLOAT_EQ(chracterSwiper::Progress(c.total), c.percent) << c.total;
}

// With "BlackUnlock" at 0 the toggle swaps players 0 and 3; at 1 it goes from 0 to 1 and back, and
// 3 returns to 0. An unexpected player such as 7 is treated like 0.
TEST(CharacterToggle, AlternatesBetweenTheFirstAndThirdSlotUnlessTheSecondIsUnlocked) {
  struct Case {
    int blackUnlock, player;
    const char* log;
    int next;
    const char* picture;
  };
  for (Case c : {Case{0, 0, "4", 3, "Locked"}, Case{0, 3, "3", 0, "RedLock"}, Case{1, 0, "1", 1, "BlackLock"},
                 Case{1, 1, "2", 0, "RedLock"}, Case{1, 3, "3", 0, "RedLock"}, Case{0, 7, "4", 3, "Locked"}}) {
    HomeRun run;
    SaveLoad::SetInt("firstStart", 1);
    SaveLoad::SetString("LastGiftDate", GiftText(Noon()));
    SaveLoad::SetInt("BlackUnlock", c.blackUnlock);
    SaveLoad::SetInt("TotalScore", 101);
    SaveLoad::SetInt("Player", c.player);
    run.Open();
    // The toggle is put together by hand on new objects, with its image on the same object and its
    // label on another.
    GameObject& button = run.engine().CreateObject("Toggle");
    auto& image = button.AddComponent<UiImage>();
    GameObject& label = run.engine().CreateObject("Progress");
    auto& text = label.AddComponent<Text>();
    auto& toggle = button.AddComponent<chracterSwiper>();
    toggle.BlackLock = {"BlackLock"};
    toggle.RedLock = {"RedLock"};
    toggle.Locked = {"Locked"};
    toggle.PrgrsTxt = &text;
    // This frame comes after the pictures and the label are assigned, so the component starts with
    // them in place.
    run.Frames(1);
    // Lines logged while the scene opened are dropped, because ElementsAre accepts exactly one
    // line, the one from the call below.
    ClearLog();
    toggle.Charcter();
    EXPECT_THAT(LogLines(), ::testing::ElementsAre(c.log)) << c.blackUnlock << " " << c.player;
    EXPECT_EQ(SaveLoad::GetInt("Player"), c.next) << c.blackUnlock << " " << c.player;
    EXPECT_EQ(image.picture.name, c.picture) << c.blackUnlock << " " << c.player;
    // The label carries the progress only when the toggle lands on player 3, where the stored
    // total of 101 reads as "0.6 %"; otherwise it is empty.
    EXPECT_EQ(text.text, c.next == 3 ? "0.6 %" : "") << c.blackUnlock << " " << c.player;
  }
}

}  // namespace
}  // namespace sky::test
