/*
 * Sets up one run from stored values, fills its display and switches it between running and
 * paused. Creation restores or resets the course; the opening then sets the speed, schedules a
 * timed call and draws the rows. A stored carried score ties one scene to the next: it decides
 * whether theme and step are kept, then becomes the starting score and is cleared. The engine's
 * time scale doubles as the paused state, which both the frame check and the pause toggle read.
 */
#include "run/Manger.h"

#include <string>

#include "challenges/DailyChalenge.h"
#include "persistence/PersistedKeys.h"
#include "persistence/SaveLoad.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioEvents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/AdsManger.h"

namespace sky {
namespace {

// Accepts null, so a scene may leave a panel unset.
void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

// A panel under a hidden parent counts as not showing, even if it is active itself.
bool Showing(const GameObject* o) { return o && o->activeInHierarchy(); }

void SetNumber(Text* t, int value) {
  if (t) t->text = std::to_string(value);
}

}  // namespace

// --- set-up ---

void Manger::OnCreate() {
  // A dozen values read and written: one write per store file when set-up ends.
  SaveLoad::Batch batch;
  // 1. The ads facade, by type; a run without one sees no ad loaded.
  AdsManger = engine().FindObjectOfType<sky::AdsManger>();
  Gems = SaveLoad::GetInt(keys::Gems);
  Coins = SaveLoad::GetInt(keys::Coins);
  ReadRewardMarks();
  if (engine().activeSceneName() == "Tranning") {
    Tranning = true;
  } else if (!Tranning) {
    CreateCharacter();
  }
  if (SaveLoad::GetInt(keys::Contined) == 0) SaveLoad::SetInt(keys::Contined, 1);
  // Course state: a carried score of 1 or more continues the run before.
  if (SaveLoad::GetInt(keys::Score2Cont) <= 0) {
    CityChanger = engine().random().Range(1, 3);
    SaveLoad::SetInt(keys::Setps, 0);
    Step = 0;
    SaveLoad::SetInt(keys::Contined, 1);
  } else {
    CityChanger = SaveLoad::GetInt(keys::CityChanger);
    if (CityChanger < 1 || CityChanger > 3) {
      Log("CityChanger ", CityChanger, " out of range, using 1");
      CityChanger = 1;
    }
    Step = SaveLoad::GetInt(keys::Setps);
    if (Step < 0) {
      Log("Setps ", Step, " out of range, using 0");
      Step = 0;
    }
  }
  if (!Tranning) {
    // Looked up after CreateCharacter, so the character just made can be found by its tag.
    Player = engine().FindWithTag("Player");
    if (BounsesTxt) BounseAnim = BounsesTxt->gameObject().GetComponent<Animator>();
    TotalScore = SaveLoad::GetInt(keys::TotalScore);
  }
  if (engine().activeSceneName() == "Gameplay") {
    engine().audio().Post("GameMusic", AudioAction::Play);
    if (GameObject* catalogue = engine().Find("DailyChalenge")) DailyChalenge = catalogue->GetComponent<sky::DailyChalenge>();
    // Its own creation may come later in the scene file: set it up now.
    if (DailyChalenge) DailyChalenge->SetUp();
    TryNum = SaveLoad::GetInt(keys::TryNum);
    Score = SaveLoad::GetInt(keys::Score2Cont);
    if (Score < 0) Score = 0;
    // Kept apart from Score so that the end of the run can tell its own points from those brought
    // in.
    carriedScore_ = Score;
    // The carried score is used once. If 12 was stored, this scene starts at 12, and the next load
    // starts a fresh course unless a score is stored again. The course branch above reads the same
    // key, so clearing must come after it.
    SaveLoad::SetInt(keys::Score2Cont, 0);
    SetNumber(ScoreText, Score);
    ChallengeSetUp();
  }
  BestScore = SaveLoad::GetInt(keys::BestScore);
  SetNumber(BestScoreText, BestScore);
}

void Manger::ReadRewardMarks() {
  // The default holds three characters, none of them 'T', so every row starts unpaid.
  if (SaveLoad::GetString(keys::ChalengeComplited).empty()) SaveLoad::SetString(keys::ChalengeComplited, "123");
  std::string marks = SaveLoad::GetString(keys::ChalengeComplited);
  if (marks.size() != 3) Log("ChalengeComplited \"", marks, "\" is not three marks, reading the missing ones as unpaid");
  // "T2T" reads as paid, unpaid, paid; a mark beyond the end of a short string reads as unpaid.
  for (int r = 0; r < 3; ++r) ChalengeComplited[r] = r < static_cast<int>(marks.size()) && marks[r] == 'T';
}

void Manger::CreateCharacter() {
  if (AllCharacters.empty()) {
    Log("No character templates, no character");
    return;
  }
  int index = SaveLoad::GetInt(keys::Player);
  if (index < 0 || index >= static_cast<int>(AllCharacters.size())) {
    Log("Player ", index, " is not a character, using 0");
    // Only this run falls back to the first template; the stored choice is left as it is.
    index = 0;
  }
  engine().Instantiate(AllCharacters[index]);
}

// --- opening ---

void Manger::OnSceneStart() {
  // A stored value other than 0 or 1 leaves the master volume untouched.
  int audio = SaveLoad::GetInt(keys::Audio);
  if (audio == 1) engine().audio().SetMasterVolume(1);
  else if (audio == 0) engine().audio().SetMasterVolume(0);
  // OnFrame and Pause compare the scale with exactly 1, so the run has to begin at that value.
  engine().time().SetTimeScale(1);
  Invoke("SmallReading", 20);
  UpdateUi();
  Setps();
}

// --- the display ---

void Manger::UpdateUi() {
  Log("UpdateUi");
  if (!Tranning) {
    SetNumber(CoinsTxt, Coins);
    SetNumber(GemsTxt, Gems);
    RefreshRows();
  }
  PayCompletedRows();
}

// --- pause and the back key ---

void Manger::OnFrame() {
  // Leaving the game mid-run stops it behind the pause panel, as the pause
  // button would; a run already paused, slowed at a death or over stays so.
  if (engine().input().appLeft() && engine().time().timeScale() == 1.0f && !Showing(PausePanel) &&
      !Showing(EndPanel) && !Showing(ContPanel))
    Pause();
  if (!engine().input().backKeyDown()) return;
  // The end panel is tested before the offer, and the pause toggle is reached only when neither
  // shows. Back on the offer declines it: the panel is hidden and the run ends.
  if (Showing(EndPanel)) {
    engine().LoadScene(engine().activeSceneName());
  } else if (Showing(ContPanel)) {
    Show(ContPanel, false);
    EndGame();
  } else {
    Pause();
  }
}

void Manger::Pause() {
  Time& time = engine().time();
  // Any scale but 1 counts as stopped and returns to 1, so one call serves for both pausing and
  // resuming.
  if (time.timeScale() != 1.0f) {
    time.SetTimeScale(1);
    Show(PausePanel, false);
    Show(RankChalenge, false);
  } else {
    time.SetTimeScale(0);
    Show(PausePanel, true);
    Show(RankChalenge, true);
    SetSkipButtons();
  }
}

void Manger::RankCloser() {
  Show(RankChalenge, false);
  Show(ChalengPanel, false);
  engine().time().SetTimeScale(1);
}

void Manger::SetSkipButtons() {
  // Asked once per pause, so all rows agree; the buttons do not follow a video that loads while
  // the panel is open.
  bool cached = VideoCached();
  for (Button* b : ChalengRewarded)
    if (b) b->interactable = cached;
}

// --- the end of the run ---

void Manger::AddRunToTotalScore() {
  if (totalAdded_ || Tranning) return;
  // Set before the points are checked, so a first call with nothing to add still uses up the
  // scene's one addition.
  totalAdded_ = true;
  // With 12 carried in and a final score of 20, only 8 are added.
  int own = Score - carriedScore_;
  if (own <= 0) return;
  // The stored total is read afresh rather than taken from the field filled at set-up.
  TotalScore = SaveLoad::GetInt(keys::TotalScore) + own;
  SaveLoad::SetInt(keys::TotalScore, TotalScore);
}


}  // namespace sky
