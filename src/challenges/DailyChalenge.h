#pragma once
// The challenge catalogue, on the object "DailyChalenge" of the run scene:
// the player's level, the group of three challenges that level works on,
// the nine targets, the per-level target tables and the challenge names
// (English and Arabic, "XX" where the target goes). Challenge n (1 to 9)
// belongs to group ((n - 1) mod 3) + 1 and is shown in row (n - 1) div 3.
//
// The tables and names are scene data; docs/tuning.md says why they hold
// what they hold.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace sky {

class DailyChalenge : public Component {
 public:
  int Level = 0;         // the player's level, 1 to 31
  int ChalengGroup = 1;  // the current group, 1 to 3
  // The targets of challenges 1 to 9 at this level; 0 outside the current group.
  int TotalScore = 0;
  int SameTower3 = 0;
  int Score1Try = 0;
  int Skp2Tower = 0;
  int Skp3Tower = 0;
  int jumpTower = 0;
  int center = 0;
  int outscreen = 0;
  int edge = 0;
  // --- set in scene files: targets by level (group 1: 11 entries, the others 10) ---
  std::vector<int> GetTotalScore;
  std::vector<int> linkToTheSameTower3Time;
  std::vector<int> GetScoreIn1Try;
  std::vector<int> Skip2Tower;
  std::vector<int> Skip3Tower;
  std::vector<int> JumpOverTheTower;
  std::vector<int> LinkToCenter;
  std::vector<int> OutOfTheScreen;
  std::vector<int> LinkToEdge;
  std::vector<std::string> ChalengeNameEng;  // nine names, in challenge order
  std::vector<std::string> ChalengeNameAr;

  static constexpr int kMaxLevel = 31;

  // Reads the stored level (0 becomes 1) and sets up its group and targets.
  // Runs once; the run manager calls it too, so its set-up never depends on
  // which of the two objects the scene file lists first.
  void SetUp();
  // Sets the group and the targets for a level.
  void LevelRequare(int levelNum);
  // The stored progress (`saved`) or the target of a challenge; 0 outside 1..9.
  int HowMuch(int ChalengNum, bool saved) const;
  // The progress key of a challenge; "" outside 1..9.
  std::string GetTheChalengeName(int ChalengNum) const;
  int GetProg(int ChalengNum) const;
  void SaveProg(int ChalengNum, int Save);

  // The target field of a challenge (1..9), or 0.
  int Target(int ChalengNum) const;
  // The shown name of a challenge (1..9) in the language asked, "" when the
  // scene gives none.
  const std::string& Name(int ChalengNum, bool arabic) const;

  void OnCreate() override { SetUp(); }

 private:
  // The entry a level reads from a table; a short or empty table gives its
  // last entry or 1, with one log line.
  int Entry(const std::vector<int>& table, int index, const char* tableName) const;
  bool setUp_ = false;
};

}  // namespace sky
