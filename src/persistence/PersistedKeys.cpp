/*
 * Holds one constant table with a row per saved value, and answers lookups in it by name or by
 * challenge number. The rows and both name arrays are compile-time constants, so there is no
 * set-up order to respect and the returned pointers, spans and views stay valid for the whole run.
 * Nothing here touches a store file; a caller takes the name, store kind and default from a row
 * and does the reading itself.
 */
#include "persistence/PersistedKeys.h"

namespace sky {
namespace {

// Indexed from 0, so the digit in the name is one less than the challenge number: "ChalengDone0"
// belongs to challenge 1. The table below takes its names from here, which keeps the two spellings
// identical.
constexpr std::string_view kChalengDone[] = {
    "ChalengDone0", "ChalengDone1", "ChalengDone2", "ChalengDone3", "ChalengDone4",
    "ChalengDone5", "ChalengDone6", "ChalengDone7", "ChalengDone8",
};

// Position is the challenge number minus one, and these names carry no digit to show it.
// Reordering them would make ChallengeProgress return another challenge's counter and disagree
// with the "progress of challenge" rows below.
constexpr std::string_view kProgress[] = {
    keys::GetTotalScore, keys::linkToTheSameTower3Time, keys::GetScoreIn1Try,
    keys::Skip2Tower,    keys::Skip3Tower,              keys::JumpOverTheTower,
    keys::LinkToCenter,  keys::OutOfTheScreen,          keys::LinkToEdge,
};

// The type inside each default selects the variant's alternative, and it has to agree with the
// store kind of the row: kInt goes with kZero, kBool with kFalse, kText with kEmpty. With a
// mismatched pair, std::get for the type the store implies would throw.
constexpr PersistedValue kZero = std::int32_t{0};
constexpr PersistedValue kFalse = false;
constexpr PersistedValue kEmpty = std::string_view();

constexpr StoreKind kInt = StoreKind::Int;
constexpr StoreKind kBool = StoreKind::Bool;
constexpr StoreKind kText = StoreKind::String;

// Rows stay grouped by store, whole numbers, then flags, then texts, because All() hands out this
// array as it stands. Names must be unique: Find stops at the first match, so a second row with
// the same name would never be reached through it.
constexpr PersistedKey kKeys[] = {
    {keys::Coins, kInt, kZero, "coin balance"},
    {keys::Gems, kInt, kZero, "gem balance; one gem continues a run"},
    {keys::BestScore, kInt, kZero, "best score of any run"},
    {keys::TotalScore, kInt, kZero, "total score over all runs"},
    {keys::Level, kInt, kZero, "player level 1 to 31; the challenge set-up turns 0 into 1"},
    {keys::Player, kInt, kZero, "chosen character slot 0 to 9"},
    {keys::Audio, kInt, kZero, "sound: 1 on, 0 muted; the first start writes 1"},
    {keys::IsArabic, kInt, kZero, "interface language: 1 Arabic, 0 English"},
    {keys::firstStart, kInt, kZero, "1 once the first-start defaults are written"},
    {keys::Traning, kInt, kZero, "1 once the tutorial started or after a data reset; never read"},
    {keys::Days, kInt, kZero, "daily-gift day 0 to 7"},
    {keys::NumRewardedAd, kInt, kZero, "set to 0 by the splash scene; never read"},
    {keys::Contined, kInt, kZero, "continue counter of the current run; set-up turns 0 into 1"},
    {keys::Score2Cont, kInt, kZero, "score carried into a continued run; above 0 continues"},
    {keys::CityChanger, kInt, kZero, "city theme 1 to 3 of the run being continued"},
    {keys::Setps, kInt, kZero, "difficulty step of the tower field"},
    {keys::TryNum, kInt, kZero, "consecutive retries 0 to 5"},
    {keys::AdsCounter, kInt, kZero, "runs ended since the last full-screen advertisement"},
    {keys::RateScore, kInt, kZero, "score summed since the last rating request"},
    {keys::Rated, kInt, kZero, "1 once the rating request was answered"},
    {keys::Jumper, kInt, kZero, "objects that left through the out-of-screen trigger; never read"},
    {keys::BlackUnlock, kInt, kZero, "1 lets the character toggle offer slot 1; never written"},
    {kChalengDone[0], kInt, kZero, "challenge 1 done at the current level"},
    {kChalengDone[1], kInt, kZero, "challenge 2 done at the current level"},
    {kChalengDone[2], kInt, kZero, "challenge 3 done at the current level"},
    {kChalengDone[3], kInt, kZero, "challenge 4 done at the current level"},
    {kChalengDone[4], kInt, kZero, "challenge 5 done at the current level"},
    {kChalengDone[5], kInt, kZero, "challenge 6 done at the current level"},
    {kChalengDone[6], kInt, kZero, "challenge 7 done at the current level"},
    {kChalengDone[7], kInt, kZero, "challenge 8 done at the current level"},
    {kChalengDone[8], kInt, kZero, "challenge 9 done at the current level"},
    {keys::GetTotalScore, kInt, kZero, "progress of challenge 1"},
    {keys::linkToTheSameTower3Time, kInt, kZero, "progress of challenge 2"},
    {keys::GetScoreIn1Try, kInt, kZero, "progress of challenge 3"},
    {keys::Skip2Tower, kInt, kZero, "progress of challenge 4"},
    {keys::Skip3Tower, kInt, kZero, "progress of challenge 5"},
    {keys::JumpOverTheTower, kInt, kZero, "progress of challenge 6"},
    {keys::LinkToCenter, kInt, kZero, "progress of challenge 7"},
    {keys::OutOfTheScreen, kInt, kZero, "progress of challenge 8"},
    {keys::LinkToEdge, kInt, kZero, "progress of challenge 9"},
    {keys::GDPR, kBool, kFalse, "personalised advertisements allowed"},
    {keys::AdAsked, kBool, kFalse, "the advertising question was answered"},
    {keys::LastGiftDate, kText, kEmpty, "local date and time of the last daily gift"},
    {keys::Chr, kText, kEmpty, "character unlock string, one character per slot"},
    {keys::ChalengeComplited, kText, kEmpty, "challenge rows paid at this level; set-up turns \"\" into \"123\""},
};

}  // namespace

std::span<const PersistedKey> PersistedKeys::All() { return kKeys; }

// A linear scan, comparing whole names. The result points into the constant table, so callers may
// keep it but must test it for null first.
const PersistedKey* PersistedKeys::Find(std::string_view name) {
  for (const PersistedKey& key : kKeys) {
    if (key.name == name) return &key;
  }
  return nullptr;
}

// Takes a zero-based index, unlike ChallengeProgress: 0 gives the flag of challenge 1 and 8 that
// of challenge 9. Any other index, negative ones included, gives an empty view, which Find answers
// with null.
std::string_view PersistedKeys::ChalengDone(int index) {
  return index >= 0 && index < 9 ? kChalengDone[index] : std::string_view();
}

// Takes the challenge number itself, so 1 reads kProgress[0] and 9 reads kProgress[8]. 0 and 10
// give an empty view instead of reading outside the array.
std::string_view PersistedKeys::ChallengeProgress(int challenge) {
  return challenge >= 1 && challenge <= 9 ? kProgress[challenge - 1] : std::string_view();
}

}  // namespace sky
