/*
 * Turns the stored player level into a challenge group with its three targets, and reads and
 * writes the saved progress of each challenge. SetUp loads the level once and hands it to
 * LevelRequare, which fills the target fields through Entry; Target and HowMuch answer from those
 * fields. Progress is not cached here: it is read from SaveLoad on every request.
 */
#include "challenges/DailyChalenge.h"

#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/core/Log.h"

namespace sky {

void DailyChalenge::SetUp() {
  if (setUp_) return;
  setUp_ = true;
  Level = SaveLoad::GetInt(keys::Level);
  if (Level == 0) {
    SaveLoad::SetInt(keys::Level, 1);
    Level = SaveLoad::GetInt(keys::Level);
  }
  if (Level < 1 || Level > kMaxLevel) {
    // A damaged store: play the nearest real level rather than read past the tables.
    int clamped = Level < 1 ? 1 : kMaxLevel;
    Log("Level ", Level, " out of range, playing level ", clamped);
    // Only the field is corrected. The store keeps its value, so a stored 40 plays as level 31 and
    // is logged again at the next set-up.
    Level = clamped;
  }
  LevelRequare(Level);
}

// The index must not be negative, as only the upper end is checked; LevelRequare passes 0 to 10.
int DailyChalenge::Entry(const std::vector<int>& table, int index, const char* tableName) const {
  int value;
  if (index < static_cast<int>(table.size())) {
    value = table[index];
  } else {
    value = table.empty() ? 1 : table.back();
    Log("Challenge table ", tableName, " has no entry ", index, ", using ", value);
  }
  if (value < 1) {
    // A target of 0 would be done before it starts and divide the progress bar by zero.
    Log("Challenge table ", tableName, " entry ", index, " is ", value, ", using 1");
    value = 1;
  }
  return value;
}

void DailyChalenge::LevelRequare(int levelNum) {
  // Cleared first because the switch fills only three of the nine, and the previous group's
  // targets would otherwise remain.
  TotalScore = SameTower3 = Score1Try = Skp2Tower = Skp3Tower = jumpTower = center = outscreen = edge = 0;
  int l = levelNum - 1;
  if (l < 0 || l > kMaxLevel - 1) return;  // the group stays as it was, every target 0
  // The group changes with each level and the table index grows every third one. Level 5 gives l =
  // 4, so i = 1 with remainder 1: the second entries of group 2. Level 31 gives i = 10 with
  // remainder 0, which is why only group 1 needs an eleventh entry.
  int i = l / 3;
  switch (l % 3) {
    case 0:
      ChalengGroup = 1;
      TotalScore = Entry(GetTotalScore, i, "GetTotalScore");
      Skp2Tower = Entry(Skip2Tower, i, "Skip2Tower");
      center = Entry(LinkToCenter, i, "LinkToCenter");
      break;
    case 1:
      ChalengGroup = 2;
      SameTower3 = Entry(linkToTheSameTower3Time, i, "linkToTheSameTower3Time");
      Skp3Tower = Entry(Skip3Tower, i, "Skip3Tower");
      outscreen = Entry(OutOfTheScreen, i, "OutOfTheScreen");
      break;
    default:
      ChalengGroup = 3;
      Score1Try = Entry(GetScoreIn1Try, i, "GetScoreIn1Try");
      jumpTower = Entry(JumpOverTheTower, i, "JumpOverTheTower");
      edge = Entry(LinkToEdge, i, "LinkToEdge");
      break;
  }
}

int DailyChalenge::Target(int ChalengNum) const {
  switch (ChalengNum) {
    case 1: return TotalScore;
    case 2: return SameTower3;
    case 3: return Score1Try;
    case 4: return Skp2Tower;
    case 5: return Skp3Tower;
    case 6: return jumpTower;
    case 7: return center;
    case 8: return outscreen;
    case 9: return edge;
    default: return 0;
  }
}

// A challenge outside the current group has target 0, which any progress reaches, so callers check
// the group before comparing the two.
int DailyChalenge::HowMuch(int ChalengNum, bool saved) const {
  if (ChalengNum < 1 || ChalengNum > 9) return 0;
  int progress = SaveLoad::GetInt(PersistedKeys::ChallengeProgress(ChalengNum));
  return saved ? progress : Target(ChalengNum);
}

std::string DailyChalenge::GetTheChalengeName(int ChalengNum) const {
  if (ChalengNum < 1 || ChalengNum > 9) return {};
  return std::string(PersistedKeys::ChallengeProgress(ChalengNum));
}

int DailyChalenge::GetProg(int ChalengNum) const {
  if (ChalengNum < 1 || ChalengNum > 9) return 0;
  return SaveLoad::GetInt(PersistedKeys::ChallengeProgress(ChalengNum));
}

// Save replaces the stored progress and is not added to it.
void DailyChalenge::SaveProg(int ChalengNum, int Save) {
  if (ChalengNum < 1 || ChalengNum > 9) return;
  SaveLoad::SetInt(PersistedKeys::ChallengeProgress(ChalengNum), Save);
}

const std::string& DailyChalenge::Name(int ChalengNum, bool arabic) const {
  // Static, so the reference returned for a number without a name stays valid after the call.
  static const std::string kNone;
  const std::vector<std::string>& names = arabic ? ChalengeNameAr : ChalengeNameEng;
  if (ChalengNum < 1 || ChalengNum > static_cast<int>(names.size())) return kNone;
  return names[ChalengNum - 1];
}

}  // namespace sky
