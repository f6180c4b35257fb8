#pragma once
// The register of every value the game keeps between runs: its key, the
// store it lives in and what it reads before it was ever written. Keys are
// exact, case-sensitive texts; use the constants below rather than retyping
// them ("Setps", "Contined" and "Traning" are spelled as the saves have them).

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "persistence/StoreKind.h"

namespace sky {

namespace keys {
// Whole-number store ("IntData").
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view Gems = "Gems";
inline constexpr std::string_view BestScore = "BestScore";
inline constexpr std::string_view TotalScore = "TotalScore";
inline constexpr std::string_view Level = "Level";
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Audio = "Audio";
inline constexpr std::string_view IsArabic = "IsArabic";
inline constexpr std::string_view firstStart = "firstStart";
inline constexpr std::string_view Traning = "Traning";
inline constexpr std::string_view Days = "Days";
inline constexpr std::string_view NumRewardedAd = "NumRewardedAd";
inline constexpr std::string_view Contined = "Contined";
inline constexpr std::string_view Score2Cont = "Score2Cont";
inline constexpr std::string_view CityChanger = "CityChanger";
inline constexpr std::string_view Setps = "Setps";
inline constexpr std::string_view TryNum = "TryNum";
inline constexpr std::string_view AdsCounter = "AdsCounter";
inline constexpr std::string_view RateScore = "RateScore";
inline constexpr std::string_view Rated = "Rated";
inline constexpr std::string_view Jumper = "Jumper";
inline constexpr std::string_view BlackUnlock = "BlackUnlock";
// Challenge progress, challenges 1 to 9.
inline constexpr std::string_view GetTotalScore = "GetTotalScore";
inline constexpr std::string_view linkToTheSameTower3Time = "linkToTheSameTower3Time";
inline constexpr std::string_view GetScoreIn1Try = "GetScoreIn1Try";
inline constexpr std::string_view Skip2Tower = "Skip2Tower";
inline constexpr std::string_view Skip3Tower = "Skip3Tower";
inline constexpr std::string_view JumpOverTheTower = "JumpOverTheTower";
inline constexpr std::string_view LinkToCenter = "LinkToCenter";
inline constexpr std::string_view OutOfTheScreen = "OutOfTheScreen";
inline constexpr std::string_view LinkToEdge = "LinkToEdge";
// Flag store ("BoolData").
inline constexpr std::string_view GDPR = "GDPR";
inline constexpr std::string_view AdAsked = "AdAsked";
// Text store ("StringData").
inline constexpr std::string_view LastGiftDate = "LastGiftDate";
inline constexpr std::string_view Chr = "Chr";
inline constexpr std::string_view ChalengeComplited = "ChalengeComplited";
}  // namespace keys

// What a key reads before it was ever written. The alternative says the
// store: a whole number, a flag or a text.
using PersistedValue = std::variant<std::int32_t, bool, std::string_view>;

struct PersistedKey {
  std::string_view name;
  StoreKind store;
  PersistedValue whenNeverWritten;
  std::string_view meaning;
};

class PersistedKeys {
 public:
  // Every key, whole numbers first, then flags, then texts.
  static std::span<const PersistedKey> All();
  // The key with exactly this name, or null.
  static const PersistedKey* Find(std::string_view name);

  // "ChalengDone0" to "ChalengDone8": the done flag of challenge index + 1.
  static std::string_view ChalengDone(int index);
  // The progress key of challenge 1 to 9.
  static std::string_view ChallengeProgress(int challenge);
};

}  // namespace sky
