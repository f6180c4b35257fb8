// The daily gift of the home screen: a coin gift every 18 hours on an
// eight-day scale, doubled by a rewarded video.

#include <array>
#include <cstdint>
#include <limits>

#include "home/GiftDate.h"
#include "home/HomeManger.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sky {
namespace {

constexpr std::array<int, 8> kGiftByDay{50, 100, 200, 300, 400, 500, 600, 1000};
constexpr int kGiftAnyOtherDay = 700;
constexpr double kHoursBetweenGifts = 18;

// The image of a day mark's parent tile: the tile shows its own picture
// until the day is reached, then the mark instead.
UiImage* TileOf(UiImage* mark) {
  if (!mark) return nullptr;
  Transform* parent = mark->transform().parent();
  return parent ? parent->gameObject().GetComponent<UiImage>() : nullptr;
}

// Coins plus a gift, held at the largest balance the store can keep.
std::int32_t AddCoins(std::int32_t coins, std::int64_t gift) {
  const std::int64_t sum = std::int64_t{coins} + gift;
  if (sum > std::numeric_limits<std::int32_t>::max()) {
    Log("Coins ", coins, " + ", gift, " is over the largest balance: held at ",
        std::numeric_limits<std::int32_t>::max());
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(sum);
}

}  // namespace

int HomeManger::GiftV() const {
  const std::int32_t day = SaveLoad::GetInt(keys::Days);
  return day >= 0 && day < static_cast<std::int32_t>(kGiftByDay.size()) ? kGiftByDay[day] : kGiftAnyOtherDay;
}

void HomeManger::ReadGiftDateAtStart() {
  const std::string stored = SaveLoad::GetString(keys::LastGiftDate);
  if (stored.empty()) {
    // The first home screen ever: a gift is due at once.
    if (HowToPlayPanel) HowToPlayPanel->SetActive(true);
    const std::string yesterday = WriteGiftDate(currentTime - std::chrono::days{1});
    SaveLoad::SetString(keys::LastGiftDate, yesterday);
    Log("LastGiftDate = ", yesterday);
    Date = yesterday;
  } else {
    Date = stored;
    Log("LastGiftDate = ", Date);
  }
}

void HomeManger::UpdateFreeUi() {
  UpdateCoins();
  for (UiImage* mark : Days) {
    if (mark) mark->gameObject().SetActive(false);
    // A wrapped cycle starts again from bare tiles.
    if (UiImage* tile = TileOf(mark)) tile->SetEnabled(true);
  }
  GameObject& panel = Require(GiftPanel, "GiftPanel");
  panel.SetActive(true);

  double elapsed;
  if (const auto from = ReadGiftDate(Date, currentTime)) {
    elapsed = std::chrono::duration<double, std::ratio<3600>>(currentTime - *from).count();
  } else {
    // A text no reader understands: the gift is due, and offering it
    // writes a readable date over the old one.
    Log("LastGiftDate unreadable, gift due: \"", Date, "\"");
    elapsed = std::numeric_limits<double>::infinity();
  }
  Log("ts", elapsed);
  if (elapsed <= kHoursBetweenGifts) {
    Log("ComeBack Later");
    panel.SetActive(false);
  } else {
    Log("Welcome back, here's a prize for you!");
    SaveLoad::SetString(keys::LastGiftDate, WriteGiftDate(LocalNow()));
  }

  std::int32_t day = SaveLoad::GetInt(keys::Days);
  if (day >= static_cast<std::int32_t>(kGiftByDay.size())) {
    day = 0;
    SaveLoad::SetInt(keys::Days, 0);
  } else if (day < 0) {
    Log("Days ", day, " is below the first day: set to 0");
    day = 0;
    SaveLoad::SetInt(keys::Days, 0);
  }
  for (std::int32_t i = 0; i <= day && i < static_cast<std::int32_t>(Days.size()); ++i) {
    if (!Days[i]) continue;
    Days[i]->gameObject().SetActive(true);
    if (UiImage* tile = TileOf(Days[i])) tile->SetEnabled(false);
  }
  if (GiftVualeTxt) GiftVualeTxt->text = std::to_string(GiftV());
}

void HomeManger::GetGift() { Claim(1); }

void HomeManger::X2() {
  // The video is asked for and the double gift granted at once: closing
  // the video early still pays.
  ShowRewardedVideo();
  Claim(2);
}

void HomeManger::Claim(int times) {
  std::int32_t next = 0;
  {
    // The press waits for one durable write per store file, not one per key;
    // all three are on the disk when the batch ends, before the panel closes.
    SaveLoad::Batch batch;
    SaveLoad::SetString(keys::LastGiftDate, WriteGiftDate(LocalNow()));
    const std::int64_t gift = std::int64_t{GiftV()} * times;
    SaveLoad::SetInt(keys::Coins, AddCoins(SaveLoad::GetInt(keys::Coins), gift));
    const std::int32_t day = SaveLoad::GetInt(keys::Days);
    next = day < std::numeric_limits<std::int32_t>::max() ? day + 1 : day;
    SaveLoad::SetInt(keys::Days, next);
  }
  if (GiftPanel) GiftPanel->SetActive(false);
  Log("dayadd", next);
  ShowCounters();
}

void HomeManger::CheckRewarded() {
  if (VideoReady()) {
    if (RewardedPrize) RewardedPrize->SetInteractable(true);
    return;
  }
  Invoke("CheckRewarded", 1);
}

void HomeManger::AddHours() { ShiftTime(std::chrono::hours{6}); }
void HomeManger::AddDay() { ShiftTime(std::chrono::days{1}); }
void HomeManger::AddDays() { ShiftTime(std::chrono::days{2}); }

void HomeManger::ShiftTime(std::chrono::seconds by) {
  currentTime = LocalNow() + by;
  UpdateFreeUi();
}

void HomeManger::CloseGiftPanel() {
  if (GiftPanel) GiftPanel->SetActive(false);
}

}  // namespace sky
