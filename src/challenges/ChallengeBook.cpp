// The run manager's books of the three current challenges: progress,
// completion, the rows of the challenge panel, the coin reward of each
// completed row, skipping by video and the level check.
#include <string>

#include "challenges/DailyChalenge.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "run/Manger.h"
#include "shell/AdsManger.h"
#include "text/ArabicShaper.h"
#include "tutorial/RewardFx.h"

namespace sky {
namespace {

int GroupOf(int challenge) { return (challenge - 1) % 3 + 1; }

void ReplaceAll(std::string& s, std::string_view what, const std::string& with) {
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
}

// The target in place of "XX". English names are written for many ("XX
// towers", "XX times"); a target of one reads "1 tower" and "once".
std::string WithTarget(std::string name, int target, bool arabic) {
  if (!arabic && target == 1) {
    ReplaceAll(name, "XX times", "once");
    for (std::size_t at = name.find("XX "); at != std::string::npos; at = name.find("XX ", at + 2)) {
      std::size_t end = name.find(' ', at + 3);
      if (end == std::string::npos) end = name.size();
      if (end > at + 4 && name[end - 1] == 's') name.erase(end - 1, 1);
    }
  }
  ReplaceAll(name, "XX", std::to_string(target));
  return name;
}

}  // namespace

int Manger::Group() const { return DailyChalenge ? DailyChalenge->ChalengGroup : 0; }

void Manger::ChallengeSetUp() {
  for (int i = 0; i < 9; ++i) {
    if (SaveLoad::GetInt(PersistedKeys::ChalengDone(i)) == 1) {
      ChalengDone[i] = true;
    } else if (Score == 0 && i >= 2 && i <= 4) {
      // The one-run challenges start every fresh run from nothing.
      SaveLoad::SetInt(PersistedKeys::ChallengeProgress(i + 1), 0);
    }
  }
  CheckLevelUp();
}

bool Manger::ChalengDoned(int ChalengNum) const {
  return ChalengNum >= 1 && ChalengNum <= 9 && ChalengDone[ChalengNum - 1];
}

void Manger::CheckDailyChalenge(int ChalengNum, int Prog) {
  // Only the current group counts, and a done challenge counts no more: the
  // death credit asks without looking, and after a level-up the finished
  // level's flags stay set until the next scene.
  if (!DailyChalenge || ChalengNum < 1 || ChalengNum > 9) return;
  if (ChalengDoned(ChalengNum) || GroupOf(ChalengNum) != DailyChalenge->ChalengGroup) return;
  SaveLoad::Batch batch;
  int p = DailyChalenge->HowMuch(ChalengNum, true);
  int t = DailyChalenge->HowMuch(ChalengNum, false);
  if (p + Prog >= t) {
    ChalengDone[ChalengNum - 1] = true;
    SaveLoad::SetInt(PersistedKeys::ChalengDone(ChalengNum - 1), 1);
  }
  SaveLoad::SetInt(PersistedKeys::ChallengeProgress(ChalengNum), p + Prog);
  CheckLevelUp();
}

void Manger::CheckLevelUp() {
  int g = Group();
  bool raised = false;
  if (g >= 1 && g <= 3 && !levelledUp_ && ChalengDone[g - 1] && ChalengDone[g + 2] && ChalengDone[g + 5]) {
    LevelUp();
    raised = levelledUp_;
  }
  UpdateUi();
  if (raised) SaveLoad::SetString(keys::ChalengeComplited, "123");
}

void Manger::RefreshRows() {
  for (GameObject* mark : Done)
    if (mark) mark->SetActive(false);
  if (!DailyChalenge) return;
  bool arabic = SaveLoad::GetInt(keys::IsArabic) == 1;
  for (int r = 0; r < 3; ++r) {
    int c = DailyChalenge->ChalengGroup + 3 * r;
    int target = DailyChalenge->HowMuch(c, false);
    if (Text* name = r < static_cast<int>(ChalengName.size()) ? ChalengName[r] : nullptr) {
      std::string shown = DailyChalenge->Name(c, arabic);
      if (arabic) {
        name->font = ArFont;
        // Arabic reads from the right: the name starts at the row's right edge.
        name->alignment = static_cast<TextAnchor>(static_cast<int>(VerticalOf(name->alignment)) * 3 + 2);
        shown = ArabicShaper::Shape(shown, false, true);
      }
      // After the shaping, so the target keeps its Western digits.
      name->text = WithTarget(std::move(shown), target, arabic);
    }
    if (UiImage* bar = r < static_cast<int>(ChalengValue.size()) ? ChalengValue[r] : nullptr) {
      int progress = DailyChalenge->HowMuch(c, true);
      bar->fillAmount = target > 0 && progress <= target ? static_cast<float>(progress) / static_cast<float>(target) : 1.0f;
    }
  }
}

void Manger::PayCompletedRows() {
  for (int r = 0; r < 3; ++r) {
    if (!ChalengDone[3 * r] && !ChalengDone[3 * r + 1] && !ChalengDone[3 * r + 2]) continue;
    if (GameObject* mark = r < static_cast<int>(Done.size()) ? Done[r] : nullptr) mark->SetActive(true);
    if (UiImage* bar = r < static_cast<int>(ChalengValue.size()) ? ChalengValue[r] : nullptr) bar->fillAmount = 1;
    if (ChalengeComplited[r]) continue;
    std::string marks = SaveLoad::GetString(keys::ChalengeComplited);
    while (marks.size() < 3) marks += static_cast<char>('1' + marks.size());
    marks[r] = 'T';
    SaveLoad::SetString(keys::ChalengeComplited, marks);
    GetCoins();
    ChalengeComplitedUi();
    ChalengeComplited[r] = true;
  }
}

void Manger::ChalengeComplitedUi() {
  if (CompliteChalengeAnimator) CompliteChalengeAnimator->SetTrigger("Complite");
  if (auto* fx = engine().FindObjectOfType<RewardFx>()) fx->FlyCoins();
}

void Manger::PassTheChalenge(int Num) {
  if (!VideoCached()) return;
  SaveLoad::Batch batch;
  // The skip does not wait for the video's end.
  Ads()->showRewardedVideo();
  SaveLoad::SetInt(keys::AdsCounter, 0);
  ChalengeComplitedUi();
  if (Num >= 1 && Num <= 3 && DailyChalenge) {
    int index = (Num - 1) * 3 + (DailyChalenge->ChalengGroup - 1);
    SaveLoad::SetInt(PersistedKeys::ChalengDone(index), 1);
    ChalengDone[index] = true;
  }
  CheckLevelUp();
  SetSkipButtons();
}

}  // namespace sky
